// The machines of the gacha window: their players, draw buttons with prices and sale prices, badges, daily
// counters and gacha points, and the page turns between them by arrows and swipes.
#include <algorithm>

#include "Core/CommodityId.h"
#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Core/ResourcesManager.h"
#include "Core/TutorialManager.h"
#include "Core/UserDefaultKey.h"
#include "Data/Info/CommodityInfo.h"
#include "Data/Info/GachaInfo.h"
#include "Data/Info/GameInfo.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/PlayerData.h"
#include "Feature/Gacha/GachaDialogs.h"
#include "Feature/Gacha/GachaWnd.h"
#include "UI/NumberSpriteCell.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

constexpr const char* PICKUP = "anm_gacha_pickup:wait_1";
constexpr int GACHA_POINT_SALE_TARGET = 9;
// Caps only the drawn number: a balance of 1500 points shows as 999, the widest value the
// three-digit part can hold. The comparison that decides whether a point draw is affordable uses
// the uncapped balance.
constexpr int MAX_SHOWN_POINTS = 999;

GachaInfo* gachas() {
    return GameManager::getInstance()->getGachaInfo();
}

// The box machine comes from a separate animation pack, "anm_gacha_main_inside_box", and is
// reached through the default case. The flip motions split the same way, so a new machine type
// needs its own case here and matching flip motions.
const char* machineMotion(EGachaType type) {
    switch (type) {
        case EGachaType::POBBIN:
            return "anm_gacha_main_inside/main_pobbin";
        case EGachaType::MIPOGAMI:
            return "anm_gacha_main_inside/main_mipogami";
        default:
            return "anm_gacha_main_inside_box/main_box";
    }
}

// Yields 0 when the commodity isn't in the master data. A balance of 0 or more then counts as
// enough, so updateGachaSaleShowing would show the active point button instead of the "not" one.
int gachaPointPrice() {
    const CommodityMast* mast =
        GameManager::getInstance()->getCommodityInfo()->getCommodityMast(COMMODITY_GACHA_POINT_DRAW);
    return mast ? mast->price : 0;
}

// The digits already on a price button go before a new price is put on it.
void clearPrice(engine::AnimePlayer* button) {
    std::string part;
    // The width used by the last price isn't recorded, so both naming patterns are tried with 1 to
    // 6 digits, from "num_set_right:num_1digit_1" up to "num_shop_sale_6digit_1". Names the button
    // doesn't have are skipped.
    for (const char* pattern : {"num_set_right:num_%ddigit_1", "num_shop_sale_%ddigit_1"}) {
        for (int digits = 1; digits <= 6; ++digits) {
            part = printed(pattern, digits);
            if (!button->hasPart(part)) continue;
            if (engine::AnimePlayer* nested = button->getNestedPlayer(part))
                CommonUtil::RemoveNumberSpriteCells(nested);
        }
    }
}

// Finding a button also wipes its old digits, so callers can write the new price straight away.
// The result is null when the player or the part is missing, and callers must test for that.
engine::AnimePlayer* priceButton(UiAnime* player, const std::string& part) {
    engine::AnimePlayer* button = player ? player->getNestedPlayer(part) : nullptr;
    if (button) clearPrice(button);
    return button;
}

void showPointBadges(UiAnime* player) {
    // One lookup drives both badge pairs, so the plain and the "-double" badges are never switched
    // on together.
    const bool doubled = GameInfo::getInstance()->getOpenSaleEventData(GACHA_POINT_SALE_TARGET) != nullptr;
    player->setPartVisible("anm_badge_pointget_1", !doubled);
    player->setPartVisible("anm_badge_pointget_10", !doubled);
    player->setPartVisible("anm_badge_pointget_1-double", doubled);
    player->setPartVisible("anm_badge_pointget_10-double", doubled);
}

}  // namespace

// Chooses what a draw costs. Gacha points take precedence and ignore the draw history; otherwise
// the player's draw count for this gacha decides. Returns null for an unknown gacha id, so callers
// must check before reading a price.
CommodityMast* GachaWnd::pickGachaCommodity(int gachaId, bool useGachaPoints) {
    const GachaMast* gacha = gachas()->getGachaMast(gachaId);
    if (!gacha) return nullptr;
    CommodityInfo* commodities = GameManager::getInstance()->getCommodityInfo();
    if (useGachaPoints) return commodities->getCommodityMast(gacha->gachapoCommodityId);
    const auto& counts = GameManager::getInstance()->getMyPlayerData()->gachaCountMap;
    auto it = counts.find(gachaId);
    // A gacha missing from the map counts as 0 draws. With 0 draws the first-draw commodity
    // applies, and from 1 draw onward the normal one does. Using find rather than the index
    // operator avoids adding an entry to the player's data.
    const int drawn = it == counts.end() ? 0 : it->second;
    return commodities->getCommodityMast(drawn < 1 ? gacha->firstCommodityId : gacha->normalCommodityId);
}

void GachaWnd::initGachaButton(UiAnime* player, const std::string& part, int gachaId) {
    // The id is stored before the price and the part are checked, so the tap handler can still
    // find its gacha when no price could be drawn. The other init methods keep the same order.
    buttonGachaIds[part] = gachaId;
    const CommodityMast* price = pickGachaCommodity(gachaId, false);
    engine::AnimePlayer* button = priceButton(player, part);
    if (!price || !button) return;
    const GachaMast* gacha = gachas()->getGachaMast(gachaId);
    // The digit count selects the number part on the button: four digits for the pobbin type, two
    // for the rest.
    const int digits = gacha && gacha->gachaType == int(EGachaType::POBBIN) ? 4 : 2;
    CommonUtil::SetNumberCellPriceButton(button, digits, price->price);
}

// Fills in both the regular and the discount price whether or not a sale is running.
// updateGachaSaleShowing later decides which of the two buttons is visible, so both must be
// prepared beforehand.
void GachaWnd::initSaleGachaButton(UiAnime* player, const std::string& part, int gachaId) {
    buttonGachaIds[part] = gachaId;
    const CommodityMast* price = pickGachaCommodity(gachaId, false);
    engine::AnimePlayer* button = priceButton(player, part);
    if (price && button) CommonUtil::SetNumberCellSalePriceButton(button, price->price, price->discountPrice);
}

void GachaWnd::initSerialGachaButton(UiAnime* player, const std::string& part, int gachaId) {
    buttonGachaIds[part] = gachaId;
    const CommodityMast* price = pickGachaCommodity(gachaId, false);
    engine::AnimePlayer* button = priceButton(player, part);
    // Ten draws cost ten times the unit price, with no separate bundle commodity: a unit price of
    // 5 gives 50, and 30 gives 300, which is why three digits are reserved here.
    if (price && button) CommonUtil::SetNumberCellPriceButton(button, 3, 10 * price->price);
}

void GachaWnd::initSaleSerialGachaButton(UiAnime* player, const std::string& part, int gachaId) {
    buttonGachaIds[part] = gachaId;
    const CommodityMast* price = pickGachaCommodity(gachaId, false);
    engine::AnimePlayer* button = priceButton(player, part);
    if (price && button) CommonUtil::SetNumberCellSalePriceButton(button, 10 * price->price, 10 * price->discountPrice);
}

void GachaWnd::initBoxGachaButton(UiAnime* player, const std::string& part, int gachaId) {
    // The box machine reuses the mipogami part names, so its id goes under a fixed key of its own
    // instead of the part name. Storing it under the part would overwrite the mipogami machine's
    // entry in the shared table.
    buttonGachaIds["button_box_gacha"] = gachaId;
    const CommodityMast* price = pickGachaCommodity(gachaId, false);
    engine::AnimePlayer* button = priceButton(player, part);
    if (price && button) CommonUtil::SetNumberCellPriceButton(button, 2, price->price);
}

void GachaWnd::initSaleBoxGachaButton(UiAnime* player, const std::string& part, int gachaId) {
    buttonGachaIds["button_box_gacha_sale"] = gachaId;
    const CommodityMast* price = pickGachaCommodity(gachaId, false);
    engine::AnimePlayer* button = priceButton(player, part);
    if (price && button) CommonUtil::SetNumberCellSalePriceButton(button, price->price, price->discountPrice);
}

void GachaWnd::makeDrawButton(UiAnime* machine, const std::string& part, bool serial, bool gachaPoint) {
    // Mirrors the keys written by the box init methods: a box machine maps its two mipogami-named
    // parts to the box keys, and other machines use the part name itself. The choice reads the
    // machine's tag once, here, so the tag has to be set before this call.
    const std::string key =
        machine->getTag() == int(EGachaType::BOX)
            ? (part == "button_gacha_mipogami_1-sale" ? "button_box_gacha_sale" : "button_box_gacha")
            : part;
    if (UiPart* button = machine->makeButton(part, [this, key, serial, gachaPoint](UiPart*) {
            if (!isTapable()) return;
            // The gacha id is looked up at the tap, not captured when the button is made. Changing
            // the table entry therefore redirects an existing button, which is how the tutorial's
            // gacha replaces the active one.
            auto it = buttonGachaIds.find(key);
            if (it != buttonGachaIds.end()) doResourceCheck(it->second, serial, gachaPoint);
        }))
        buttons_.push_back(button);
}

void GachaWnd::makeArrowButton(UiAnime* machine, const std::string& part, const std::function<void()>& flip) {
    if (UiPart* button = machine->makeButton(part, [this, flip](UiPart*) {
            // An arrow is ignored while a page turn is running, since a second turn would start
            // its own flip players and change the current type halfway through the first.
            if (isTapable() && !isPageChanging) flip();
        }))
        buttons_.push_back(button);
}

// Builds all three machines up front, hidden, and then reveals the requested one. Page turns later
// switch between these same players instead of rebuilding them.
void GachaWnd::openGacha(const EGachaType& type) {
    UiPart* inside = player_->spriteOfPart("inside");
    for (EGachaType machineType : {EGachaType::POBBIN, EGachaType::MIPOGAMI, EGachaType::BOX}) {
        UiAnime* machine = UiAnime::create("ui_mplist");
        machine->setVisible(false);
        machine->play(machineMotion(machineType), 0, 0);
        // Jumps to the opened pose and freezes there. The lower bound of 0 falls back to the first
        // frame if the label lookup gives a negative result.
        machine->setFrame(std::max(0, machine->getLabelFrame("opened")));
        machine->pauseAnime();
        // makeDrawButton reads this tag to pick its table key, so it must be set before any button
        // is made below.
        machine->setTag(int(machineType));
        if (inside) inside->addChild(machine, 0);
        // Registration has to precede the update calls below: they pass null, which makes them
        // look the machine up in this map.
        machinePlayers[machineType] = machine;
        const int box = gachas()->getBoxGachaId();
        if (machineType == EGachaType::BOX) {
            // An id of -1 means there is no box gacha. The machine stays registered but hidden and
            // without buttons, and the rest of this loop pass is skipped for it.
            if (box == -1) continue;
            initSaleBoxGachaButton(machine, "button_gacha_mipogami_1-sale", box);
            initBoxGachaButton(machine, "button_gacha_mipogami_1", box);
            makeDrawButton(machine, "button_gacha_mipogami_1-sale", false, false);
            makeDrawButton(machine, "button_gacha_mipogami_1", false, false);
            makeArrowButton(machine, "button_left_mipogami", [this] { changeMipogamiLeftGacha(); });
            machine->setPartVisible("badge_icon_event_2", false);
            ResourcesManager* resources = ResourcesManager::getInstance();
            resources->loadBoxGachaTexture(box);
            if (engine::Texture2D* texture = resources->getBoxGachaTexture()) {
                machine->changeCellMapTexture("ui_dummy_bx", texture);
                // The placeholder cell map is replaced on the machine and again on its two nested
                // box players, as those are separate players with their own cell maps.
                for (const char* part : {"set_box:box_wait_1", "set_box:box_act_1"})
                    if (engine::AnimePlayer* nested = machine->getNestedPlayer(part))
                        nested->setCellMapTexture("ui_dummy_bx", texture);
            }
            updateBoxGacha(nullptr);
        } else if (machineType == EGachaType::POBBIN) {
            const int id = gachas()->getActiveGachaID(int(EGachaType::POBBIN));
            initSaleGachaButton(machine, "button_gacha_pobbin_1-sale", id);
            initGachaButton(machine, "button_gacha_pobbin_1", id);
            makeDrawButton(machine, "button_gacha_pobbin_1-sale", false, false);
            makeDrawButton(machine, "button_gacha_pobbin_1", false, false);
            makeArrowButton(machine, "button_right_mipogami", [this] { changeMipogamiRightGacha(); });
            machine->setPartVisible("badge_icon_event_2", false);
            updatePobbinGacha(nullptr);
        } else {
            const int id = gachas()->getActiveGachaID(int(EGachaType::MIPOGAMI));
            initSaleGachaButton(machine, "button_gacha_mipogami_1-sale", id);
            initGachaButton(machine, "button_gacha_mipogami_1", id);
            initSaleSerialGachaButton(machine, "button_gacha_mipogami_10-sale", id);
            initSerialGachaButton(machine, "button_gacha_mipogami_10", id);
            // The point button carries no price digits, so its id is entered directly rather than
            // through an init method. Without this entry a tap would find no gacha and do nothing.
            buttonGachaIds["button_gacha_gachapo_act_1"] = id;
            makeDrawButton(machine, "button_gacha_mipogami_1-sale", false, false);
            makeDrawButton(machine, "button_gacha_mipogami_1", false, false);
            makeDrawButton(machine, "button_gacha_mipogami_10-sale", true, false);
            makeDrawButton(machine, "button_gacha_mipogami_10", true, false);
            makeDrawButton(machine, "button_gacha_gachapo_act_1", false, true);
            // Stands in for the point draw when the balance is below the price: it opens a dialog
            // instead of drawing. updateGachaSaleShowing shows exactly one of this button and the
            // active one.
            if (UiPart* lack = machine->makeButton("button_gacha_gachapo_not_1", [this](UiPart*) {
                    if (isTapable()) openDialog(GachaPointLackDialog::create(), nullptr, 0);
                }))
                buttons_.push_back(lack);
            makeArrowButton(machine, "button_left_pobbin", [this] { changePobbinGacha(); });
            makeArrowButton(machine, "button_right_box", [this] { changeKujiGacha(); });
            machine->setPartVisible("badge_icon_event_1", false);
            machine->setPartVisible("badge_icon_event_3", false);
            if (box == -1) {
                machine->setPartVisible("button_right_box", false);
                machine->setPartVisible("badge_icon_new", false);
            } else {
                // Despite its name, a true result here means the box page has already been seen,
                // so the badge shows only while it is false. Finishing the first turn to the box
                // page records that.
                machine->setPartVisible("badge_icon_new", !UserDefaultKey::isNewlyDisplayBoxGacha(box));
            }
            showPointBadges(machine);
            updateMipogamiGacha(nullptr);
        }
        machine->setPartVisible(PICKUP, false);
        // Must follow the init calls above. During the tutorial it points the pobbin button at
        // gacha 0, and a later init with the active id would undo that.
        updateGachaSaleShowing(machine, machineType);
    }
    if (UiAnime* shown = getMachinePlayer(type)) shown->setVisible(true);
    bannerIndex = 0;
    GameManager::getInstance()->getNoticeInfo()->makeGachaBannerLoopData(int(type), getIsCoinGachaOpenSaleEvent(),
                                                                         getIsRubyGachaOpenSaleEvent());
    updateGachaSaleBanner();
}

// Refreshes the stored sale flags and then picks the visible buttons for one player, either a
// lasting machine or a temporary flip player. A null player still updates the flags and the
// tutorial binding.
void GachaWnd::updateGachaSaleShowing(UiAnime* player, const EGachaType& type) {
    isRubySaleShown = getIsRubyGachaOpenSaleEvent();
    isCoinSaleShown = getIsCoinGachaOpenSaleEvent();
    isBoxSaleShown = getIsBoxGachaOpenSaleEvent();
    const bool tutorialDone = getIsCompletedGachaTutorial();
    if (player) {
        if (type == EGachaType::BOX) {
            // When no box draws are left, both buttons are hidden, not just disabled; the sale
            // only matters while draws remain.
            const bool left = gachas()->isPlayBoxGacha();
            player->setPartVisible("button_gacha_mipogami_1", left && !isBoxSaleShown);
            player->setPartVisible("button_gacha_mipogami_1-sale", left && isBoxSaleShown);
        } else if (type == EGachaType::POBBIN) {
            // During the tutorial the regular button shows even if a coin sale is open, because
            // that is the button bound to the tutorial's gacha.
            player->setPartVisible("button_gacha_pobbin_1", !tutorialDone || !isCoinSaleShown);
            player->setPartVisible("button_gacha_pobbin_1-sale", tutorialDone && isCoinSaleShown);
        } else if (type == EGachaType::MIPOGAMI) {
            player->setPartVisible("button_gacha_mipogami_1", !isRubySaleShown);
            player->setPartVisible("button_gacha_mipogami_10", !isRubySaleShown);
            player->setPartVisible("button_gacha_mipogami_1-sale", isRubySaleShown);
            player->setPartVisible("button_gacha_mipogami_10-sale", isRubySaleShown);
            const bool enough = GameManager::getInstance()->getMyPlayerData()->GetGachaPoint() >= gachaPointPrice();
            player->setPartVisible("button_gacha_gachapo_not_1", !enough);
            player->setPartVisible("button_gacha_gachapo_act_1", enough);
            updateGachaPoint(player);
        }
    }
    // Until the gacha tutorial is done the pobbin button draws the tutorial's gacha.
    if (!tutorialDone)
        if (UiAnime* pobbin = getMachinePlayer(EGachaType::POBBIN)) initGachaButton(pobbin, "button_gacha_pobbin_1", 0);
}

void GachaWnd::showCounter(UiAnime* machine, int left, int most) {
    const struct {
        const char* part;
        CommonUtil::ENscType style;
        int value;
    } counters[] = {{"num_set_box:num_box_1", CommonUtil::NSC_BOX_LEFT, left},
                    {"num_set_box:num_box_2", CommonUtil::NSC_BOX_MAX, most}};
    for (const auto& counter : counters) {
        engine::AnimePlayer* nested = machine->getNestedPlayer(counter.part);
        if (!nested) continue;
        // Old digits are removed first so that the new count isn't drawn over them.
        CommonUtil::RemoveNumberSpriteCells(nested);
        CommonUtil::SetNumberSpriteCell(nested, counter.style, counter.value);
    }
}

void GachaWnd::updatePobbinGacha(UiAnime* player) {
    // Null means the lasting machine; setLayout passes a flip player instead so that the turning
    // page shows the same counts.
    if (!player) player = getMachinePlayer(EGachaType::POBBIN);
    if (!player) return;
    showCounter(player, pobbinCount, pobbinMax);
    // A playing tutorial keeps the button enabled even with a count of 0, so its steps can't be
    // blocked by a used-up daily count.
    const bool on = pobbinCount > 0 || TutorialManager::getInstance()->isPlaying();
    player->enabledButton("button_gacha_pobbin_1", on);
    player->enabledButton("button_gacha_pobbin_1-sale", on);
}

void GachaWnd::updateMipogamiGacha(UiAnime* player) {
    if (!player) player = getMachinePlayer(EGachaType::MIPOGAMI);
    if (!player) return;
    showCounter(player, mipogamiCount, mipogamiMax);
    const bool tutorial = TutorialManager::getInstance()->isPlaying();
    const bool single = mipogamiCount > 0 || tutorial;
    // A ten-draw needs all ten draws left: at 9 the single buttons work and the ten-draw ones
    // don't, while at 10 both do.
    const bool ten = mipogamiCount > 9 || tutorial;
    player->enabledButton("button_gacha_gachapo_act_1", single);
    player->enabledButton("button_gacha_mipogami_1", single);
    player->enabledButton("button_gacha_mipogami_1-sale", single);
    player->enabledButton("button_gacha_mipogami_10", ten);
    player->enabledButton("button_gacha_mipogami_10-sale", ten);
}

void GachaWnd::updateGachaPoint(UiAnime* player) {
    engine::AnimePlayer* layout = player ? player->getNestedPlayer("layout_gachapoint") : nullptr;
    if (!layout) return;
    const int points = std::min(GameManager::getInstance()->getMyPlayerData()->GetGachaPoint(), MAX_SHOWN_POINTS);
    for (auto [part, value] :
         {std::pair{"num_set_right:num_3digit_1", points}, {"num_set_right:num_2digit_1", gachaPointPrice()}}) {
        if (engine::AnimePlayer* nested = layout->getNestedPlayer(part)) {
            CommonUtil::RemoveNumberSpriteCells(nested);
            CommonUtil::SetNumberCellRight(nested, value, NumberSprite::TYPE_4);
        }
    }
}

// --- Page turns --------------------------------------------------------------------------------------------

bool GachaWnd::hasNextPage() const {
    // Pages run pobbin, mipogami, box. From pobbin there is always a next page; from mipogami it
    // depends on a valid box gacha, and box is the last.
    if (gachaType == EGachaType::POBBIN) return true;
    return gachaType == EGachaType::MIPOGAMI && gachas()->isGachaValid(gachas()->getBoxGachaId());
}

bool GachaWnd::hasPrevPage() const {
    return gachaType != EGachaType::POBBIN;
}

void GachaWnd::onSwipeMoved(float distance) {
    // One swipe turns at most one page: the branches below clear the armed flag before turning, so
    // further movement of the same swipe is ignored until the flag is set again.
    if (isPageChanging || !isFlickArmed) return;
    // A positive distance moves toward the box page and a negative one back toward pobbin. A
    // distance exactly at the threshold does nothing, and neither does a swipe past the first or
    // last page.
    if (distance > PAGE_FLIP_X_THRESHOLD) {
        if (gachaType == EGachaType::POBBIN) {
            isFlickArmed = false;
            changeMipogamiRightGacha();
        } else if (gachaType == EGachaType::MIPOGAMI && gachas()->isGachaValid(gachas()->getBoxGachaId())) {
            isFlickArmed = false;
            changeKujiGacha();
        }
    } else if (distance < -PAGE_FLIP_X_THRESHOLD) {
        if (gachaType == EGachaType::BOX) {
            isFlickArmed = false;
            changeMipogamiLeftGacha();
        } else if (gachaType == EGachaType::MIPOGAMI) {
            isFlickArmed = false;
            changePobbinGacha();
        }
    }
}

void GachaWnd::changeMipogamiRightGacha() {
    // Keeps the player on the pobbin page until the gacha tutorial is done. A swipe refused here
    // is still used up, because its flag was cleared before the call.
    if (!getIsCompletedGachaTutorial() || !isTapable()) return;
    changeGacha(EGachaType::MIPOGAMI, "anm_gacha_main_inside/flip_pobbin_left_out",
                "anm_gacha_main_inside/flip_mipogami_left_in");
}

void GachaWnd::changeKujiGacha() {
    // The two halves come from different animation packs: the leaving mipogami page from the main
    // one, the arriving page from the box one.
    changeGacha(EGachaType::BOX, "anm_gacha_main_inside/flip_mipogami_left_out",
                "anm_gacha_main_inside_box/flip_box_left_in");
}

void GachaWnd::changeMipogamiLeftGacha() {
    changeGacha(EGachaType::MIPOGAMI, "anm_gacha_main_inside_box/flip_box_right_out",
                "anm_gacha_main_inside/flip_mipogami_right_in");
}

void GachaWnd::changePobbinGacha() {
    changeGacha(EGachaType::POBBIN, "anm_gacha_main_inside/flip_mipogami_right_out",
                "anm_gacha_main_inside/flip_pobbin_right_in");
}

// Turns the page in two stages with temporary players: the old page flips out, its end callback
// starts the new page flipping in, and that one's end callback reveals the real machine. The
// current type changes at once, while isPageChanging stays set until the second stage ends.
void GachaWnd::changeGacha(const EGachaType& type, const std::string& outMotion, const std::string& inMotion) {
    // Saved before the type is overwritten, since the old machine must be hidden and the outgoing
    // flip laid out as the old page.
    const EGachaType old = gachaType;
    gachaType = type;
    isPageChanging = true;
    UiPart* inside = player_->spriteOfPart("inside");
    // Flip players are added at order 1, above the machines at order 0, and are removed once their
    // motion ends.
    UiAnime* out = UiAnime::create("ui_mplist");
    if (inside) inside->addChild(out, 1);
    showHeaderTexts(type);
    if (UiAnime* oldMachine = getMachinePlayer(old)) {
        oldMachine->setVisible(false);
        if (engine::AnimePlayer* pickup = oldMachine->getNestedPlayer(PICKUP)) pickup->pauseAnime();
    }
    // Both callbacks hold this reference, so the window stays alive even if it is closed while the
    // flip is still playing.
    engine::RefPtr<GachaWnd> self(this);
    out->setEndCallback([self, type, inMotion, inside](engine::AnimePlayer* ended) {
        UiAnime* in = UiAnime::create("ui_mplist");
        in->play(inMotion, 1, 0);
        if (inside) inside->addChild(in, 1);
        self->setLayout(in, type);
        in->setEndCallback([self, type](engine::AnimePlayer* done) {
            // The real machine is refreshed while still hidden, then shown just before the flip
            // player is removed, so the page doesn't blink out or appear with outdated buttons.
            self->updateGachaSaleShowing(self->getMachinePlayer(type), type);
            self->bannerIndex = 0;
            GameManager::getInstance()->getNoticeInfo()->makeGachaBannerLoopData(
                int(type), getIsCoinGachaOpenSaleEvent(), getIsRubyGachaOpenSaleEvent());
            self->updateGachaSaleBanner();
            EventManager::dispatch("event_UpdatePickup", engine::Value(int(type)));
            self->playPickupLoop();
            if (UiAnime* machine = self->getMachinePlayer(type)) machine->setVisible(true);
            done->setEndCallback(nullptr);
            done->removeFromParent();
            const int box = gachas()->getBoxGachaId();
            // Runs on the first arrival at this box gacha: it stores the visit and removes the
            // "new" badge from the mipogami machine, which was built with the badge showing.
            if (type == EGachaType::BOX && !UserDefaultKey::isNewlyDisplayBoxGacha(box)) {
                UserDefaultKey::displayNewlyDisplayBoxGacha(box);
                if (UiAnime* mipogami = self->getMachinePlayer(EGachaType::MIPOGAMI))
                    mipogami->setPartVisible("badge_icon_new", false);
            }
            // Cleared last, so arrows and swipes stay blocked until the new machine is in place.
            self->isPageChanging = false;
        });
        ended->setEndCallback(nullptr);
        ended->removeFromParent();
    });
    out->play(outMotion, 1, 0);
    // Laid out with the old type, because this player shows the page that is leaving.
    setLayout(out, old);
}

void GachaWnd::setLayout(UiAnime* player, const EGachaType& type) {
    // The flip player's prices are its own: the window's button table stays with the machine players.
    const auto ids = buttonGachaIds;
    if (type == EGachaType::BOX) {
        const int box = gachas()->getBoxGachaId();
        initSaleBoxGachaButton(player, "button_gacha_mipogami_1-sale", box);
        initBoxGachaButton(player, "button_gacha_mipogami_1", box);
        // The badge is set on the flip player and on the lasting machine, which openGacha built
        // with it hidden. Setting just the flip player would make the badge vanish when the flip
        // ends.
        player->setPartVisible("badge_icon_event_2", hasEventLineup);
        if (UiAnime* machine = getMachinePlayer(type)) machine->setPartVisible("badge_icon_event_2", hasEventLineup);
        if (engine::Texture2D* texture = ResourcesManager::getInstance()->getBoxGachaTexture()) {
            player->changeCellMapTexture("ui_dummy_bx", texture);
            for (const char* part : {"set_box:box_wait_1", "set_box:box_act_1"})
                if (auto* nested = dynamic_cast<UiAnime*>(player->getNestedPlayer(part)))
                    nested->changeCellMapTexture("ui_dummy_bx", texture);
        }
        updateBoxGacha(player);
    } else if (type == EGachaType::POBBIN) {
        updatePobbinGacha(player);
        const int id = gachas()->getActiveGachaID(int(EGachaType::POBBIN));
        initSaleGachaButton(player, "button_gacha_pobbin_1-sale", id);
        initGachaButton(player, "button_gacha_pobbin_1", id);
        player->setPartVisible("badge_icon_event_2", hasEventLineup);
        if (UiAnime* machine = getMachinePlayer(type)) machine->setPartVisible("badge_icon_event_2", hasEventLineup);
    } else {
        updateMipogamiGacha(player);
        const int id = gachas()->getActiveGachaID(int(EGachaType::MIPOGAMI));
        initSaleGachaButton(player, "button_gacha_mipogami_1-sale", id);
        initGachaButton(player, "button_gacha_mipogami_1", id);
        initSaleSerialGachaButton(player, "button_gacha_mipogami_10-sale", id);
        initSerialGachaButton(player, "button_gacha_mipogami_10", id);
        player->setPartVisible("badge_icon_event_1", false);
        player->setPartVisible("badge_icon_event_3", false);
        const int box = gachas()->getBoxGachaId();
        player->setPartVisible("button_right_box", box != -1);
        player->setPartVisible("badge_icon_new", box != -1 && !UserDefaultKey::isNewlyDisplayBoxGacha(box));
        showPointBadges(player);
    }
    player->setPartVisible(PICKUP, false);
    // Comes after the price setup because it chooses between buttons that must already carry their
    // digits, and for mipogami it also fills in the point display.
    updateGachaSaleShowing(player, type);
    // Undoes the table writes made by the init methods above, so taps on the lasting machines keep
    // the ids they had before the flip.
    buttonGachaIds = ids;
}
