// The in-stage item dialogs: the item's dialog under the board while its target is picked, which a touch
// beside the board cancels, and the offer to buy one, with the banner of the sale it was opened with.
#include "Game/Stage/PuzzleItemDialog.h"

#include <stdexcept>

#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Core/TutorialManager.h"
#include "Data/Info/CommodityInfo.h"
#include "Data/Info/GameInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Mast/CommodityMast.h"
#include "Engine/Base/Readied.h"
#include "Engine/Render/Label.h"
#include "UI/NumberSprite.h"
#include "UI/SaleEventChecker.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace {

// Builds the two item dialogs from master data and the player's own data. The use dialog is filled
// from one item's master and the held count, and both its close button and a touch go through
// cancelIfAllowed, which asks the tutorial and the disable flag each time. The purchase offer
// picks its item by index, shows the normal or the sale price, and keeps the sale state it was
// opened with, so that the OK button can set it against the state at the press. In both, the base
// init must succeed before player_ is used.
const engine::Color3B WHITE{255, 255, 255};
constexpr ECommodityType ITEM_TYPE = ECommodityType::PUZZLE_ITEM;
constexpr const char* CLOSE_BUTTON = "button_close_3:close_3_1";

bool freeItemTutorial() {
    return TutorialManager::getInstance()->isPlayingStageInfoAfterItem();
}

// An item with no entry in the map counts as 0, and the lookup adds no entry.
int heldCount(int commodityId) {
    const auto& items = GameManager::getInstance()->getMyPlayerData()->itemMap;
    const auto found = items.find(commodityId);
    return found == items.end() ? 0 : found->second;
}

}  // namespace

// --- The item dialog ---------------------------------------------------------------------------------------

PuzzleItemUseDialog* PuzzleItemUseDialog::createWithItem(CommodityMast* item) {
    return engine::readied(new PuzzleItemUseDialog(), &PuzzleItemUseDialog::initWithItem, item);
}

// Gives false for a null item or a failed base init, before anything touches the player_ layout.
bool PuzzleItemUseDialog::initWithItem(CommodityMast* item) {
    touchCancelDisable = false;
    if (!item || !BaseDialog::init()) return false;
    const int index = CommodityInfo::getInstance()->getCommodityIndexInType(item);

    player_->makeButton("button_puzzle_item:puzzle_i_1", nullptr);
    // Cell names count from 1 while the index counts from 0, so index 0 takes ui_button_item_b-1.
    const std::string cell = printed("ui_button_item_b-%d", index + 1);
    player_->playerOfPart("button_puzzle_item:puzzle_i_1")->setButtonCell("ui_puzzle", cell);

    // The title stands on the pink ribbon in bold white in the dark outline.
    player_->addChildNode("systemfont_title",
                          text_look::onPlate(CommonUtil::MakeLabel(item->name, {0.5f, 0.5f}, 28, WHITE)));
    const std::vector<std::string> lines = CommonUtil::SplitText(item->note, 28, player_, "systemfont_explain_1");
    const char* lineParts[] = {"systemfont_1", "systemfont_2"};
    // The layout is given two lines at most; if the note splits into three, the third is not
    // shown.
    for (size_t k = 0; k < lines.size() && k < 2; ++k)
        player_->addChildNode(lineParts[k], CommonUtil::MakeLabel(lines[k], {0, 0.5f}, 24, WHITE));

    const int held = heldCount(item->commodityId);
    // With none held the badge is hidden and its number is left unset.
    player_->setPartVisible("badge_item:badge_item_1", held > 0);
    if (held > 0)
        CommonUtil::SetNumberCellCenter(
            player_->playerOfPart("badge_item:badge_item_1")->playerOfPart("num_badge_item"), held,
            NumberSprite::TYPE_6);

    // The close button is made after this call, but its callback asks the tutorial again and so
    // does nothing during it either.
    if (freeItemTutorial()) setEnabledAllButtonAction(false);
    if (UiPart* close = player_->makeButton(CLOSE_BUTTON, [this](UiPart*) { cancelIfAllowed(); }))
        buttons_.push_back(close);
    setTapable(true);
    return true;
}

void PuzzleItemUseDialog::cancelIfAllowed() {
    // Both conditions are read at the moment of the touch, so a change through
    // setTouchCancelDisable counts for the next touch on an open dialog.
    if (freeItemTutorial() || touchCancelDisable) return;
    closeIfTapable(RESULT_CANCEL);
}

// Gives true even when the cancel is refused.
bool PuzzleItemUseDialog::onTouchBegan(engine::Touch*, engine::Event*) {
    cancelIfAllowed();
    return true;
}

// --- The purchase offer ------------------------------------------------------------------------------------

PuzzleItemAskDialog* PuzzleItemAskDialog::createWithIndex(int index, bool sale) {
    return engine::readied(new PuzzleItemAskDialog(), &PuzzleItemAskDialog::initWithIndex, index, sale);
}

// Only the cancel button has a fixed result and fits a row; the OK button is made in
// initWithIndex, because its callback depends on the sale.
void PuzzleItemAskDialog::getButtonSettings(std::vector<ButtonResult>& rows) {
    rows.push_back({"dlg_puzzle_item:dlg_item_as", "button_common:cancel_1", RESULT_CANCEL});
}

bool PuzzleItemAskDialog::initWithIndex(int index, bool withSale) {
    sale = withSale;
    if (!BaseDialog::init()) return false;
    const std::vector<CommodityMast*> items = CommodityInfo::getInstance()->getCommodityMastVec(ITEM_TYPE);
    // The index counts within the puzzle items only. at() throws std::out_of_range for an index
    // past the end, and for a negative one too, since the cast turns -1 into the largest size_t.
    const CommodityMast* item = items.at(size_t(index));
    UiAnime* offer = player_->playerOfPart("dlg_puzzle_item:dlg_item_as");
    CommonUtil::changeItemIcon(offer, "ui_gifticon_item", item->commodityId, 0, false);
    CommonUtil::SetNumberCellRight(offer->playerOfPart("num_set_right:num_1digit_1"), item->number,
                                   NumberSprite::TYPE_4);
    const bool coins = item->priceType == int(CommodityInfo::EPriceType::COIN);
    // The layout holds both price sets: one is filled and the other hidden. The parts are named
    // for rubies, so a price in coins plays the coin motion on the same part.
    if (sale) {
        UiAnime* price = offer->playerOfPart("num_set:ruby_num_set_2_sale_1");
        if (coins) price->play("num_set/coin_num_set_2_sale_1", 0);
        CommonUtil::SetPriceCell(price, item->price);
        CommonUtil::SetSalePriceCell(price, item->discountPrice);
        offer->setPartVisible("num_set:ruby_num_set_2", false);
    } else {
        UiAnime* price = offer->playerOfPart("num_set:ruby_num_set_2");
        if (coins) price->play("num_set/coin_num_set_2", 0);
        CommonUtil::SetPriceCell(price, item->price);
        offer->setPartVisible("num_set:ruby_num_set_2_sale_1", false);
    }
    // The banner belongs to the sale the offer was opened with; without it the holder stays hidden.
    CommonUtil::setSaleShopBanner(player_, SALE_TARGET, !sale);
    UiPart* ok = offer->makeButton("button_common:ok_1", [this](UiPart*) {
        if (!isTapable()) return;
        // The sale is looked up again at the press. An offer opened in a sale that has since ended
        // passes true and false, so the checker can tell that the price shown is out of date.
        const bool saleNow = GameInfo::getInstance()->getOpenSaleEventData(SALE_TARGET) != nullptr;
        GachaSaleEventChecker::wndCloseWithEventCheck(this, sale, saleNow);
    });
    if (ok) buttons_.push_back(ok);
    return true;
}
