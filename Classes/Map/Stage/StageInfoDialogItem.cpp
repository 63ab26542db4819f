// The pre-stage items of the stage dialog: four slots that show a price or the stock, choose and drop units,
// and reserve coins or rubies for the units beyond the stock until the stage starts or the dialog closes.
#include "Core/CommodityId.h"
#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Core/TutorialManager.h"
#include "Data/Info/CommodityInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Mast/CommodityMast.h"
#include "Data/Mast/StageMast.h"
#include "Engine/Anime/AnimePlayer.h"
#include "Engine/Render/Sprite.h"
#include "Map/Stage/StageInfoDialog.h"
#include "UI/NumberSprite.h"
#include "Util/CommonUtil.h"

namespace {

constexpr ECommodityType TYPE_BEFORE_ITEM = ECommodityType::BEFORE_ITEM;
constexpr ECommodityType TYPE_BEFORE_ITEM_TUTORIAL = ECommodityType::BEFORE_ITEM_TUTORIAL;
constexpr int PRICE_IN_COINS = 10;
constexpr int PRICE_IN_RUBIES = 0;

constexpr const char* FIRST_BUTTON = "button_item:item_a-%zd_1";
constexpr const char* SECOND_BUTTON = "button_item:item_a-%zd_2";
constexpr const char* VIDEO_PART = "button_item:item_a-%zd_video_1";
constexpr const char* VIDEO_BUTTON = "button_item:item_a-%zd_video_2";
constexpr const char* BADGE = "badge_item_2:badge_item_%zd";
constexpr const char* FREE_MARK = "free_set_%zd";

bool tutorialOf(int64_t slot) {
    return TutorialManager::getInstance()->isPlayingStageInfoBeforeItem(long(slot));
}

// The slot's commodity master; the item tutorial of the slot gives its own free copy.
const CommodityMast* slotMast(int64_t slot) {
    // The lookup runs on each call, so the same slot can yield another commodity, price and id as
    // soon as its tutorial starts or ends. Callers therefore ask again by slot rather than keep an
    // id.
    CommodityInfo* info = GameManager::getInstance()->getCommodityInfo();
    std::vector<CommodityMast*> masts =
        info->getCommodityMastVec(tutorialOf(slot) ? TYPE_BEFORE_ITEM_TUTORIAL : TYPE_BEFORE_ITEM);
    // The slot number is also the index into the master list. A slot without an entry throws
    // instead of returning null, so callers use the result unchecked, and initItemButton needs an
    // entry for all of its slots, even those the stage does not allow.
    if (slot < 0 || size_t(slot) >= masts.size()) throw std::out_of_range("map::at");
    return masts[size_t(slot)];
}

PlayerData* player() {
    return GameManager::getInstance()->getMyPlayerData();
}

// Shows another price layout on an instance part, held on its first frame.
void switchInstance(UiAnime* layout, const std::string& part, const std::string& motion) {
    // A layout without this instance part is tolerated: the call then changes nothing.
    engine::AnimePlayer* nested = layout->getNestedPlayer(part);
    if (!nested) return;
    nested->play(motion, 1, 0);
    nested->pauseAnime();
}

void setLook(UiPart* button, bool active) {
    if (button) button->showLook(active ? "active" : "normal");
}

}  // namespace

// --- The slots' record ---------------------------------------------------------------------------------------

void StageInfoDialog::UseBeforeItemInfo::initWithStageMast(const StageMast* stage) {
    // This order fixes what each slot number means: 0 score-up, 1 rainbow, 2 drum set, 3 moves-up.
    // The master list and the numbered layout parts are read by the same index, so all of them
    // must change together. A null stage leaves every slot unusable.
    usable = {stage && stage->itemScoreup != 0, stage && stage->itemRainbow != 0, stage && stage->itemDrumset != 0,
              stage && stage->itemMovesup != 0};
}

void StageInfoDialog::UseBeforeItemInfo::initWithDojo() {
    // The dojo has no stage master to ask, so its set is fixed: every slot but the first.
    usable = {false, true, true, true};
}

int StageInfoDialog::UseBeforeItemInfo::getCmdId(int64_t slot) const {
    return slotMast(slot)->commodityId;
}

// The list holds one entry per unit, not per slot. Counts of {2, 0, 0, 1} on usable slots give the
// id of slot 0 twice and then the id of slot 3. An empty result means nothing is chosen, which
// sendPlay uses to skip its sale check.
std::vector<int> StageInfoDialog::UseBeforeItemInfo::getCmdIdList() const {
    std::vector<int> ids;
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        if (!usable[size_t(slot)] || useCount[size_t(slot)] < 1) continue;
        ids.insert(ids.end(), size_t(useCount[size_t(slot)]), getCmdId(slot));
    }
    return ids;
}

// --- Parts ---------------------------------------------------------------------------------------------------

std::string StageInfoDialog::slotPart(const char* pattern, int64_t slot) {
    // Slots count from 0 but layout parts from 1, so slot 0 with FIRST_BUTTON becomes
    // "button_item:item_a-1_1".
    return printed(pattern, size_t(slot + 1));
}

std::string StageInfoDialog::getItemPricePart(int64_t slot) {
    // The part name follows the slot's position, not its master: slots 0 and 3 have coin parts, 1
    // and 2 ruby parts, so slot 3 gives "coin_num_set_4". When the master's currency differs,
    // initItemButton plays the right price layout on that same part.
    return slotPart(slot == 0 || slot == 3 ? "coin_num_set_%zd" : "ruby_num_set_%zd", slot);
}

std::string StageInfoDialog::getItemSalePricePart(int64_t slot) {
    return slotPart(slot == 0 || slot == 3 ? "coin_num_set_1_sale_%zd" : "ruby_num_set_1_sale_%zd", slot);
}

UiPart* StageInfoDialog::slotButton(const std::vector<UiPart*>& buttons, int64_t slot) const {
    // Null stands for a slot that is out of range, not usable, or whose layout lacks the button,
    // so callers must check the result.
    return slot >= 0 && size_t(slot) < buttons.size() ? buttons[size_t(slot)] : nullptr;
}

int StageInfoDialog::ownedCount(int64_t slot) const {
    // The stock is keyed by commodity id, and a commodity the player never had has no entry, which
    // counts as 0.
    const auto& stock = player()->itemMap;
    auto it = stock.find(slotMast(slot)->commodityId);
    return it == stock.end() ? 0 : it->second;
}

int StageInfoDialog::slotPrice(int64_t slot) const {
    const CommodityMast* mast = slotMast(slot);
    // The same price is added on choosing and subtracted on dropping, so isSaleOpen must not
    // change while something is reserved, or the two amounts would no longer cancel out.
    return isSaleOpen ? mast->discountPrice : mast->price;
}

bool StageInfoDialog::slotPaidInCoins(int64_t slot) const {
    // Any price type other than coins is reserved as rubies by selectItem and unselectItem.
    return slotMast(slot)->priceType == PRICE_IN_COINS;
}

// --- Building ------------------------------------------------------------------------------------------------

void StageInfoDialog::initItemButton(const StageMast* stage) {
    // The three lists are indexed by slot, so the loop below must push exactly one entry to each
    // of them for every slot, null where there is no button. Leaving one out would shift the
    // buttons of all later slots.
    itemButtons.clear();
    itemSecondButtons.clear();
    itemVideoButtons.clear();
    if (isDojoMode()) {
        useBeforeItemInfo.initWithDojo();
    } else {
        useBeforeItemInfo.initWithStageMast(stage);
    }
    for (int64_t i = 0; i < SLOT_COUNT; ++i) {
        const CommodityMast* c = slotMast(i);
        const std::string first = slotPart(FIRST_BUTTON, i);
        const std::string second = slotPart(SECOND_BUTTON, i);
        const std::string videoPart = slotPart(VIDEO_PART, i);
        const std::string videoButton = slotPart(VIDEO_BUTTON, i);
        if (!useBeforeItemInfo.usable[size_t(i)]) {
            // Only the look inside the part is hidden, not the part itself, because the cover
            // sprite is attached to this part below.
            if (UiAnime* looks = layout->playerOfPart(first)) looks->setVisible(false);
            for (const std::string& part : {second, videoPart, videoButton})
                if (layout->hasPart(part)) layout->setPartVisible(part, false);
            itemButtons.push_back(nullptr);
            itemSecondButtons.push_back(nullptr);
            itemVideoButtons.push_back(nullptr);
            if (engine::Sprite* cover =
                    engine::AnimePlayer::createCellSprite(getDataKey(), "ui_common", "ui_item_cover_1"))
                layout->addChildNode(first, cover, 0);
            if (engine::Sprite* cover =
                    engine::AnimePlayer::createCellSprite(getDataKey(), "ui_common", "ui_item_cover_2"))
                layout->addChildNode(getItemPricePart(i), cover, 0);
            layout->setPartVisible(getItemSalePricePart(i), false);
            layout->setPartVisible(slotPart(BADGE, i), false);
            layout->setPartVisible(slotPart(FREE_MARK, i), false);
            continue;
        }
        // The slot is captured by value, so each handler keeps its own number after the loop has
        // moved on.
        UiPart* button = layout->makeButton(first, [this, i](UiPart*) { puzzleItemProc1(i); });
        if (button) buttons_.push_back(button);
        itemButtons.push_back(button);
        UiPart* secondButton = nullptr;
        if (layout->hasPart(second)) {
            secondButton = layout->makeButton(second, [this, i](UiPart*) { puzzleItemProc2(i); });
            if (secondButton) buttons_.push_back(secondButton);
            // The second and video buttons start hidden; updateItemButton brings them up when the
            // slot's state calls for them.
            layout->setPartVisible(second, false);
        }
        itemSecondButtons.push_back(secondButton);
        if (layout->hasPart(videoPart)) layout->setPartVisible(videoPart, false);
        UiPart* video = nullptr;
        if (layout->hasPart(videoButton)) {
            video = layout->makeButton(videoButton, [this, i](UiPart*) { puzzleVideoItemProc2(i); });
            if (video) buttons_.push_back(video);
            layout->setPartVisible(videoButton, false);
        }
        itemVideoButtons.push_back(video);
        // This flag turns the slot into a two-step choice of up to two units, handled by the first
        // and second buttons. During the slot's item tutorial it is not set here, so a tap just
        // toggles between 0 and 1.
        if ((c->commodityId == COMMODITY_ITEM_MOVES_UP || c->commodityId == COMMODITY_ITEM_SCORE_UP) && !tutorialOf(i))
            useBeforeItemInfo.videoUsable[size_t(i)] = true;

        // Without stock the slot shows its price, either normal or sale, and no badge. With stock
        // it shows the badge and neither price.
        if (ownedCount(i) < 1) {
            const std::string price = getItemPricePart(i);
            const std::string sale = getItemSalePricePart(i);
            if (isSaleOpen) {
                if (c->priceType == PRICE_IN_COINS) switchInstance(layout, sale, "num_set/coin_num_set_1_sale");
                if (c->priceType == PRICE_IN_RUBIES) switchInstance(layout, sale, "num_set/ruby_num_set_1_sale");
                CommonUtil::SetSalePriceCell(layout->getNestedPlayer(sale), c->discountPrice);
                layout->setPartVisible(price, false);
            } else {
                if (c->priceType == PRICE_IN_COINS) switchInstance(layout, price, "num_set/coin_num_set_1");
                if (c->priceType == PRICE_IN_RUBIES) switchInstance(layout, price, "num_set/ruby_num_set_1");
                CommonUtil::SetPriceCell(layout->getNestedPlayer(price), c->price);
                layout->setPartVisible(sale, false);
            }
            layout->setPartVisible(slotPart(BADGE, i), false);
            layout->setPartVisible(slotPart(FREE_MARK, i), false);
        } else {
            updateItemNumber(i);
            layout->setPartVisible(getItemPricePart(i), false);
            layout->setPartVisible(getItemSalePricePart(i), false);
        }
        // A count carried into the build is displayed and reserved as if it had just been tapped.
        // Slots at 0 must be skipped: updateItemButton would treat them as just dropped, and
        // unselectItem would subtract a price that was never reserved when there is no stock.
        if (useBeforeItemInfo.useCount[size_t(i)] != 0) updateItemButton(i);
    }
}

// --- Taps ----------------------------------------------------------------------------------------------------

void StageInfoDialog::puzzleItemProc1(int64_t slot) {
    if (!isTapable()) return;
    UseBeforeItemInfo& info = useBeforeItemInfo;
    int& count = info.useCount[size_t(slot)];
    if (!info.videoUsable[size_t(slot)]) {
        count = count == 0 ? 1 : 0;
    } else if (info.secondSelectable[size_t(slot)]) {
        count = 1;
    } else {
        count = 0;
        info.secondSelectable[size_t(slot)] = true;
    }
    updateItemButton(slot);
}

void StageInfoDialog::puzzleItemProc2(int64_t slot) {
    if (!isTapable()) return;
    UseBeforeItemInfo& info = useBeforeItemInfo;
    int& count = info.useCount[size_t(slot)];
    if (!info.videoUsable[size_t(slot)]) {
        count = count == 0 ? 1 : 0;
    } else if (info.secondSelectable[size_t(slot)]) {
        // Clearing secondSelectable marks the way down. When the count next reads 1,
        // updateItemButton can tell a unit dropped from 2 apart from a first unit just chosen.
        count = 2;
        info.secondSelectable[size_t(slot)] = false;
    } else {
        // Two units go back one at a time, so each releases what it reserved.
        count = 1;
        updateItemButton(slot);
        count = 0;
        info.secondSelectable[size_t(slot)] = true;
    }
    updateItemButton(slot);
}

void StageInfoDialog::puzzleVideoItemProc2(int64_t slot) {
    if (!isTapable()) return;
    int& count = useBeforeItemInfo.useCount[size_t(slot)];
    count = count == 0 ? 1 : 0;
    updateItemButton(slot);
}

// Redraws the slot's buttons and then books the change, so it must run exactly once after each
// one-unit change of the count. A second call with the same state would reserve or release another
// price.
void StageInfoDialog::updateItemButton(int64_t slot) {
    const UseBeforeItemInfo& info = useBeforeItemInfo;
    const size_t s = size_t(slot);
    const int count = info.useCount[s];
    const bool videoUsable = info.videoUsable[s];
    UiPart* first = slotButton(itemButtons, slot);
    UiPart* second = slotButton(itemSecondButtons, slot);
    UiPart* video = slotButton(itemVideoButtons, slot);
    const std::string firstPart = slotPart(FIRST_BUTTON, slot);
    const std::string secondPart = slotPart(SECOND_BUTTON, slot);
    const std::string videoPart = slotPart(VIDEO_PART, slot);
    const std::string videoButtonPart = slotPart(VIDEO_BUTTON, slot);
    auto show = [this](UiPart* button, const std::string& part, bool visible, bool active) {
        // A slot without this button keeps the part's visibility as it is.
        if (!button) return;
        layout->setPartVisible(part, visible);
        setLook(button, active);
    };
    // The first and second buttons, then the video ones of a slot that has them.
    auto apply = [&](bool firstShown, bool firstActive, bool secondShown, bool secondActive, bool videoShown,
                     bool videoActive) {
        show(first, firstPart, firstShown, firstActive);
        // Simple slots stop here, so their second and video buttons are left untouched.
        if (!videoUsable && !info.holdsVideoItem(slot)) return;
        show(second, secondPart, secondShown, secondActive);
        if (layout->hasPart(videoPart)) layout->setPartVisible(videoPart, false);
        show(video, videoButtonPart, videoShown, videoActive);
    };
    // True when the last change added a unit, false when it removed one. It is worked out from the
    // count and secondSelectable, since the previous count is not stored.
    bool choose = false;
    if (info.holdsVideoItem(slot)) {
        apply(false, false, false, false, true, count == 1);
        choose = count == 1;
    } else if (count == 1 && !videoUsable) {
        apply(true, true, false, false, false, false);
        choose = true;
    } else if (count == 1 && info.secondSelectable[s]) {
        apply(false, false, true, false, false, false);
        choose = true;
    } else if (count == 1) {
        // A count of 1 with secondSelectable false is the halfway step from 2 to 0, so choose
        // stays false and one unit is released.
        apply(true, true, false, false, false, false);
    } else if (count == 2) {
        apply(false, false, true, true, false, false);
        choose = true;
    } else {
        apply(true, false, false, false, false, false);
    }
    if (choose) {
        selectItem(slot);
    } else {
        unselectItem(slot);
    }
}

// --- Reservation ---------------------------------------------------------------------------------------------

void StageInfoDialog::selectItem(int64_t slot) {
    const int owned = ownedCount(slot);
    const int n = useBeforeItemInfo.useCount[size_t(slot)];
    setItemText(slot);
    // The count already includes the new unit, so this asks whether unit number n comes from
    // stock. With one owned, the first unit passes (1 >= 1) and the second does not (1 >= 2), so
    // just the second is reserved, at a single unit's price. Tutorial units cost nothing.
    if (owned >= n || tutorialOf(slot)) {
        updateItemNumber(slot);
        return;
    }
    PlayerData* me = player();
    if (slotPaidInCoins(slot)) {
        me->resurvedCoin += slotPrice(slot);
        EventManager::dispatch("event_UpdateCoin");
    } else {
        me->resurvedRuby += slotPrice(slot);
        EventManager::dispatch("event_UpdateRuby");
    }
}

void StageInfoDialog::unselectItem(int64_t slot) {
    const int owned = ownedCount(slot);
    const int n = useBeforeItemInfo.useCount[size_t(slot)];
    // If the text belonged to this slot, it moves to the lowest slot that still has a count. With
    // none left, SLOT_COUNT is out of range and setItemText falls back to the general prompt.
    if (itemTextIndex == slot) {
        int64_t shown = SLOT_COUNT;
        for (int64_t i = 0; i < SLOT_COUNT; ++i) {
            if (useBeforeItemInfo.useCount[size_t(i)] != 0) {
                shown = i;
                break;
            }
        }
        setItemText(shown);
    }
    // The count is already lowered, so the unit dropped was number n + 1. With one owned, going
    // from 2 to 1 fails the test (1 < 1) and releases one price, while going from 1 to 0 passes (0
    // < 1) because that unit came from stock. This mirrors the test in selectItem.
    if (tutorialOf(slot) || n < owned) {
        updateItemNumber(slot);
        return;
    }
    PlayerData* me = player();
    if (slotPaidInCoins(slot)) {
        me->resurvedCoin -= slotPrice(slot);
        EventManager::dispatch("event_UpdateCoinAtItemCancel");
    } else {
        me->resurvedRuby -= slotPrice(slot);
        EventManager::dispatch("event_UpdateRubyAtItemCancel");
    }
}

void StageInfoDialog::resetItemChoices() {
    for (int64_t slot = 0; slot < SLOT_COUNT; ++slot) {
        UseBeforeItemInfo& info = useBeforeItemInfo;
        if (!info.usable[size_t(slot)]) continue;
        // Units are dropped singly because each updateItemButton call releases at most one price.
        // Setting a count of 2 straight to 0 would leave one unit's price reserved.
        while (info.useCount[size_t(slot)] > 0) {
            --info.useCount[size_t(slot)];
            // The flag goes back to true only at 0. At the halfway count of 1 it must still be
            // false, or the step would be taken for a new choice and reserve again.
            if (info.useCount[size_t(slot)] == 0) info.secondSelectable[size_t(slot)] = true;
            updateItemButton(slot);
        }
    }
}

void StageInfoDialog::updateItemNumber(int64_t slot) {
    int count = ownedCount(slot);
    if (tutorialOf(slot)) {
        layout->setPartVisible(slotPart(FREE_MARK, slot), true);
        layout->setPartVisible(slotPart(BADGE, slot), true);
        layout->setPartVisible(getItemPricePart(slot), false);
        layout->setPartVisible(getItemSalePricePart(slot), false);
        // The tutorial's free unit is counted on top of the stock: with none owned the badge shows
        // 1, and 0 once it is chosen.
        count += 1;
    }
    UiAnime* badge = layout->playerOfPart(slotPart(BADGE, slot));
    if (!badge) return;
    engine::AnimePlayer* number = badge->getNestedPlayer("num_badge_item");
    if (!number) return;
    // The old digits are removed before the new ones are set. The number is what remains after the
    // choice, so 3 owned with 2 chosen shows 1, and it never goes below 0.
    CommonUtil::RemoveNumberSpriteCells(number);
    CommonUtil::SetNumberCellCenter(number, std::max(count - useBeforeItemInfo.useCount[size_t(slot)], 0),
                                    NumberSprite::TYPE_6);
}

void StageInfoDialog::setItemText(int64_t slot) {
    std::string cell = "ui_txt_item_select";
    if (slot >= 0 && slot < SLOT_COUNT) {
        itemTextIndex = slot;
        // The text cell depends on slot and amount: slot 2 with two units gives
        // "ui_txt_item_a-3-2". A slot holding a video item counts one more, and 0 is raised to 1
        // so that the name has a valid number.
        int k = useBeforeItemInfo.useCount[size_t(slot)] + (useBeforeItemInfo.holdsVideoItem(slot) ? 1 : 0);
        if (k == 0) k = 1;
        const std::string name = printed("ui_txt_item_a-%d-%d", int(slot + 1), k);
        cell = name;
    }
    layout->setPartCell("ui_txt_item_select", "ui_common_txt", cell);
}
