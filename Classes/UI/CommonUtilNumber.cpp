// Numbers on digit parts: the table of number styles, displays that bring their own player on "ui_num_all",
// the price cells of shop buttons, which pick the price layout by the number of digits, and the removal of
// number widgets from a player.
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Data/Info/CommodityInfo.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Anime/AnimePlayer.h"
#include "UI/NumberSpriteCell.h"
#include "Util/CommonUtil.h"

namespace {

using NS = NumberSprite;
// The formats come in two kinds that must be paired with the right name mode. Those with one
// number take the digit's position and go with BY_POSITION. Those with two take the count of
// digits and then the position and go with BY_COUNT, as in ui_num_w_2digit_1.
constexpr const char* W = "ui_num_w_%d";
constexpr const char* B = "ui_num_b_%d";
constexpr const char* WD = "ui_num_w_%ddigit_%d";
constexpr const char* BD = "ui_num_b_%ddigit_%d";
constexpr const char* WT = "ui_num_w_time_%d";
constexpr const char* BT = "ui_num_b_time_%d";
constexpr int BY_POSITION = NumberSpriteCell::NAME_POSITION;
constexpr int BY_COUNT = NumberSpriteCell::NAME_COUNT_AND_POSITION;

// getNumberStyle uses the numeric value of the ENscType as index, so the rows must stand in the
// order of the enum, and a new style needs its row at the same place. Each row gives the animation
// pack and motion, the front and back digit formats, the number type and the name mode. An empty
// back format is used where the style names one layer only.
const CommonUtil::NumberStyle STYLES[CommonUtil::NSC_COUNT] = {
    {"num_set_right", "num_2digit", W, B, NS::TYPE_4, BY_POSITION},
    {"num_set_right", "num_3digit", W, B, NS::TYPE_4, BY_POSITION},
    {"num_set_right", "num_9digit", W, B, NS::TYPE_4, BY_POSITION},
    {"num_set_right", "num_header_coin", W, B, NS::TYPE_4, BY_POSITION},
    {"num_set_time", "num_time_clover", WT, BT, NS::TYPE_4, BY_POSITION},
    {"num_set_time", "num_time_mission", WT, BT, NS::TYPE_4, BY_POSITION},
    {"num_set_time", "num_time_daily", WT, BT, NS::TYPE_4, BY_POSITION},
    {"num_set_time", "num_flag", WT, BT, NS::TYPE_4, BY_POSITION},
    {"num_set_right", "num_login", W, B, NS::TYPE_4, BY_POSITION},
    {"num_set_right", "num_login_total", W, B, NS::TYPE_4, BY_POSITION},
    {"num_set_right", "num_login_gift", W, B, NS::TYPE_4, BY_POSITION},
    {"num_set_right", "num_gift", W, B, NS::TYPE_4, BY_POSITION},
    {"num_set_left", "num_area", W, B, NS::TYPE_4, BY_POSITION},
    {"num_set_center", "num_prepare_stage", WD, BD, NS::TYPE_5, BY_COUNT},
    {"num_set_right", "num_coin", W, B, NS::TYPE_4, BY_POSITION},
    {"num_set_center", "num_mission", WD, BD, NS::TYPE_4, BY_COUNT},
    {"num_set_center", "num_mission_header", WD, BD, NS::TYPE_4, BY_COUNT},
    {"num_set_right", "num_score_header", W, B, NS::TYPE_4, BY_POSITION},
    {"num_set_center", "num_move", WD, BD, NS::TYPE_5, BY_COUNT},
    {"num_set_center", "num_move_2", WD, BD, NS::TYPE_5, BY_COUNT},
    {"num_set_right", "num_page", B, "", NS::TYPE_4, BY_POSITION},
    {"num_set_left", "num_mipo_level_1", W, B, NS::TYPE_4, BY_POSITION},
    {"num_set_left", "num_mipo_level_mini", W, B, NS::TYPE_4, BY_POSITION},
    {"num_set_left", "num_mipo_level_after", W, B, NS::TYPE_4, BY_POSITION},
    {"num_set_left", "num_mipo_score", W, B, NS::TYPE_4, BY_POSITION},
    {"num_set_left", "num_mipo_score_mini", W, B, NS::TYPE_4, BY_POSITION},
    {"num_set_left", "num_mipo_score_after", W, B, NS::TYPE_4, BY_POSITION},
    {"num_set_left", "num_mipo_score_double", W, B, NS::TYPE_4, BY_POSITION},
    {"num_box", "num_box_left", B, "", NS::TYPE_4, BY_POSITION},
    {"num_box", "num_box_max", B, "", NS::TYPE_4, BY_POSITION},
    {"num_box_kuji", "num_box_kuji", WD, BD, NS::TYPE_5, BY_COUNT},
    {"num_time_fes", "num_time_fes", WT, BT, NS::TYPE_4, BY_POSITION},
};

// The common maker behind all widgets here. It does not add the widget to any node, which is left
// to the caller, and it returns null when no widget can be made on the player. The value is set
// last, after the fields that describe how it is shown.
NumberSpriteCell* makeCell(engine::AnimePlayer* player, const std::string& front, const std::string& back,
                           NumberSprite::TYPE type, int nameMode, int minDigits, bool setMinDigits, int value) {
    NumberSpriteCell* cell = NumberSpriteCell::createWithFormat(player, front, back);
    if (!cell) return nullptr;
    cell->nameMode = nameMode;
    cell->numberType = type;
    // Plain widgets pass false here and keep the minimum the widget was created with, while styled
    // ones always write it, even when it is 0.
    if (setMinDigits) cell->minDigits = minDigits;
    cell->setNumber(value);
    return cell;
}

// Turns a style into the arguments of makeCell. A style outside the table throws from the lookup
// before any widget is made.
NumberSpriteCell* makeStyled(engine::AnimePlayer* player, CommonUtil::ENscType style, int value, int minDigits) {
    const CommonUtil::NumberStyle& row = CommonUtil::getNumberStyle(style);
    return makeCell(player, row.frontFormat, row.backFormat, row.type, row.nameMode, minDigits, true, value);
}

// A widget with the plain right-aligned formats, added to the player.
NumberSpriteCell* addPlain(engine::AnimePlayer* player, const char* front, const char* back, NumberSprite::TYPE type,
                           int nameMode, int value) {
    // The 0 is only a filler, because the flag after it keeps the minimum from being written.
    NumberSpriteCell* cell = makeCell(player, front, back, type, nameMode, 0, false, value);
    if (cell) player->addChild(cell);
    return cell;
}

// Shows the price part for the price's digits and puts the price on its nested player.
void setPriceOn(engine::AnimePlayer* player, const std::string& pattern, int digits, int price) {
    // The number of digits picks the part: 250 has three digits and goes to
    // num_set_right:num_3digit_1 with the normal price pattern. The part is made visible even if
    // it turns out to have no nested player for the digits.
    std::string part = printed(pattern, digits);
    player->setPartVisible(part, true);
    engine::AnimePlayer* nested = player->getNestedPlayer(part);
    if (!nested) return;
    addPlain(nested, W, B, NumberSprite::TYPE_4, BY_POSITION, price);
}

}  // namespace

// The returned reference points into the constant table and stays valid for the whole run.
// NSC_COUNT is a count and not a style, so it is refused like any other index out of range.
const CommonUtil::NumberStyle& CommonUtil::getNumberStyle(ENscType style) {
    int index = int(style);
    if (index < 0 || index >= NSC_COUNT) throw std::out_of_range("number style " + std::to_string(index));
    return STYLES[index];
}

// The widget becomes a child of the player whose parts it draws on. The returned pointer is for
// further changes and is null when no widget could be made.
NumberSpriteCell* CommonUtil::SetNumberSpriteCell(engine::AnimePlayer* player, ENscType style, int value) {
    NumberSpriteCell* cell = makeStyled(player, style, value, 0);
    if (cell) player->addChild(cell);
    return cell;
}

// Shows the price of a commodity from the master data. An unknown commodity, or a missing
// CommodityInfo, ends in std::out_of_range, the same exception type a bad style gives.
NumberSpriteCell* CommonUtil::SetNumberSpriteCell(engine::AnimePlayer* player, ENscType style, ECommodityId commodity) {
    CommodityInfo* info = GameManager::getInstance()->getCommodityInfo();
    CommodityMast* mast = info ? info->getCommodityMast(int(commodity)) : nullptr;
    if (!mast) throw std::out_of_range("map::at");
    return SetNumberSpriteCell(player, style, mast->price);
}

// Only makes the widget and does not add it, so the caller has to attach it. This is also the
// overload that lets the caller ask for a minimum number of digits.
NumberSpriteCell* CommonUtil::MakeNumberSpriteCell(engine::AnimePlayer* player, ENscType style, int value,
                                                   int minDigits) {
    return makeStyled(player, style, value, minDigits);
}

// Needs no layout from the caller: it creates a player of ui_num_all, plays the motion of the
// style and builds the widget on it. The style is looked up first, so a bad one throws before
// anything is loaded.
NumberSpriteCell* CommonUtil::MakeNumberSpriteCell(ENscType style, int value) {
    const NumberStyle& row = getNumberStyle(style);
    // The animation data has to be in the store before a player can be created from it by name.
    engine::AnimeDataStore::getInstance().addData("ui/ui_num_all.ssbp");
    engine::AnimePlayer* player = engine::AnimePlayer::create("ui_num_all");
    // The motion name is joined from the row, for example num_set_right/num_coin. It is started
    // before the widget is made because the widget works on the parts of that motion.
    player->play(std::string(row.pack) + "/" + row.motion, 0, 0);
    NumberSpriteCell* cell = makeStyled(player, style, value, 0);
    if (!cell) return nullptr;
    // The usual parentage is turned round here: the player hangs under the widget, so attaching
    // the widget anywhere brings its digits along.
    cell->addChild(player);
    return cell;
}

// Swaps what was added to a nested player for a fresh number that brings its own player. Null
// comes back when the part has no nested player or the widget cannot be made, and in the second
// case the earlier displays are already gone.
NumberSpriteCell* CommonUtil::ReplacePlayerToNumberSpriteCell(engine::AnimePlayer* player, const std::string& part,
                                                              ENscType style, int value) {
    engine::AnimePlayer* nested = player->getNestedPlayer(part);
    if (!nested) return nullptr;
    // The earlier displays go; the player's own parts stay.
    // The part sprites hang under one root node, the parent of the first part.
    const engine::Node* partRoot = nested->getPartCount() > 0 ? nested->getPartAt(0)->getParent() : nullptr;
    // The children are gathered first and removed in a second loop, because removing one while
    // walking getChildren would change the list under the iterator.
    std::vector<engine::Node*> added;
    for (engine::Node* child : nested->getChildren())
        if (child != partRoot) added.push_back(child);
    for (engine::Node* child : added) child->removeFromParentAndCleanup(true);
    NumberSpriteCell* cell = MakeNumberSpriteCell(style, value);
    if (cell) nested->addChild(cell);
    return cell;
}

NumberSpriteCell* CommonUtil::SetNumberCellRight(engine::AnimePlayer* player, int value, NumberSprite::TYPE type) {
    return addPlain(player, W, B, type, BY_POSITION, value);
}

// Uses the same formats and name mode as SetNumberCellRight, so the two differ in name only and
// the layout of the given player decides where the digits stand.
NumberSpriteCell* CommonUtil::SetNumberCellLeft(engine::AnimePlayer* player, int value, NumberSprite::TYPE type) {
    return addPlain(player, W, B, type, BY_POSITION, value);
}

// Centred digits are named by the count of digits as well as the position, so this one needs the
// two-number formats together with BY_COUNT.
NumberSpriteCell* CommonUtil::SetNumberCellCenter(engine::AnimePlayer* player, int value, NumberSprite::TYPE type) {
    return addPlain(player, WD, BD, type, BY_COUNT, value);
}

// The caller gives the number of digits, and the price is put on that slot without hiding or
// showing any part. SetPriceCell is the one that works out the digits and switches the slots.
void CommonUtil::SetNumberCellPriceButton(engine::AnimePlayer* player, int digits, int price) {
    engine::AnimePlayer* nested = player->getNestedPlayer(printed("num_set_right:num_%ddigit_1", digits));
    if (!nested) return;
    addPlain(nested, W, B, NumberSprite::TYPE_4, BY_POSITION, price);
}

// For 980 the logarithm is about 2.99, cut to 2, which gives 3 digits. Zero and negative prices
// are caught first, since their logarithm is not a finite number, and count as one digit.
int CommonUtil::priceDigits(int price) {
    if (price < 1) return 1;
    return int(std::log10(double(price))) + 1;
}

void CommonUtil::SetPriceCell(engine::AnimePlayer* player, int price) {
    const std::string pattern = "num_set_right:num_%ddigit_1";
    // The slots for one to four digits are hidden first, so the slot of an earlier price with
    // another length does not stay on beside the new one.
    HideParts(player, pattern, 1, 4);
    setPriceOn(player, pattern, priceDigits(price), price);
}

void CommonUtil::SetSalePriceCell(engine::AnimePlayer* player, int price) {
    const std::string pattern = "num_shop_sale_%ddigit_1";
    HideParts(player, pattern, 1, 4);
    int digits = priceDigits(price);
    // Some sale layouts have no one-digit slot and show small prices in the two-digit one.
    if (digits == 1) digits = player->hasPart("num_shop_sale_1digit_1") ? 1 : 2;
    setPriceOn(player, pattern, digits, price);
}

// The two prices use different parts, so each call hides and shows only its own slots and neither
// disturbs the other.
void CommonUtil::SetNumberCellSalePriceButton(engine::AnimePlayer* player, int price, int salePrice) {
    SetPriceCell(player, price);
    SetSalePriceCell(player, salePrice);
}

// Takes away only number widgets that are direct children. Parts and other nodes stay, and so do
// widgets deeper in nested players. The matches are collected first because removal changes the
// child list.
void CommonUtil::RemoveNumberSpriteCells(engine::AnimePlayer* player) {
    std::vector<engine::Node*> numbers;
    for (engine::Node* child : player->getChildren())
        if (dynamic_cast<NumberSpriteCell*>(child)) numbers.push_back(child);
    for (engine::Node* number : numbers) number->removeFromParent();
}

// Both ends are included, so 1 and 3 hide three parts, and nothing happens when first is greater
// than last. The player must not be null here, unlike in the overload with a list of names.
void CommonUtil::HideParts(engine::AnimePlayer* player, const std::string& format, int first, int last) {
    for (int i = first; i <= last; ++i) player->setPartVisible(printed(format, i), false);
}

void CommonUtil::HideParts(engine::AnimePlayer* player, std::initializer_list<const char*> parts) {
    // This overload accepts a null player and skips names the layout does not have, so one list
    // can serve several layouts.
    if (!player) return;
    for (const char* part : parts)
        if (player->hasPart(part)) player->setPartVisible(part, false);
}
