// The footer's in-stage items: the hand bell, the snow drum and the rainbow drum. A tap opens the item dialog
// under the board and marks the pieces the item can take; the target tap sends the use to the server (or, when
// none is held, offers to buy one first) and the item acts on the board through the ordinary deletion chain.

#include "Core/AudioManager.h"
#include "Core/CommodityId.h"
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/GimmickId.h"
#include "Core/Printed.h"
#include "Core/ServerResultCode.h"
#include "Core/TutorialManager.h"
#include "Data/Info/CommodityInfo.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/GameLogData.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/StageInfo.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Gimmick/MipoGimmick.h"
#include "Game/Mipo/Piece/MipoBase.h"
#include "Game/Stage/MainWnd.h"
#include "Game/Stage/PuzzleItemDialog.h"
#include "Net/HttpData.h"
#include "Net/NetServices.h"
#include "UI/NumberSprite.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

// The name under which the open dialog is found again, both when the server answers a use and
// during a purchase.
constexpr const char* ITEM_DIALOG = "item_use_dialog";
constexpr const char* ITEM_PROMPT = "anm_item_select_txt/item_select_txt";
// The two commodity types list the same three slots: the ordinary items and the free ones handed
// out in the tutorial.
constexpr ECommodityType ITEM_TYPE = ECommodityType::PUZZLE_ITEM;
constexpr ECommodityType FREE_ITEM_TYPE = ECommodityType::PUZZLE_ITEM_TUTORIAL;

GameData* game() {
    return GameManager::getInstance()->getGameData();
}

PlayerData* player() {
    return GameManager::getInstance()->getMyPlayerData();
}

bool tutorialPlaying() {
    return TutorialManager::getInstance()->isPlaying();
}

void showEventEnded() {
    if (NetServices::get().showEventEnded) NetServices::get().showEventEnded();
}

}  // namespace

// An item missing from the map counts as none held, and the lookup adds no entry for it.
int MainWnd::itemCount(int commodityId) {
    const auto& items = player()->itemMap;
    const auto found = items.find(commodityId);
    return found == items.end() ? 0 : found->second;
}

// Slots count from 1. The dojo map allows every item. A ranking fest looks its event stage id up
// in StageInfo, while other events use EventStageInfo, so the fest test must come first within the
// event branch.
bool MainWnd::isItemSlotUsable(int slot) const {
    GameData* g = game();
    if (g->isDojoMap()) return true;
    if (g->isEventMap()) {
        if (EventInfo::getInstance()->isRankingFest(g->getLastEventId()))
            return StageInfo::getInstance()->isPuzzleItemUsable(g->getLastEventStageId(), slot);
        return EventStageInfo::getInstance()->isPuzzleItemUsable(g->getLastEventStageId(), slot);
    }
    return StageInfo::getInstance()->isPuzzleItemUsable(g->getLastNormalStageId(), slot);
}

void MainWnd::updatePuzzleItemButton() {
    // This method runs again when the sale changes, so the buttons of the earlier run are taken
    // out of the shared list first; otherwise they would be listed twice.
    for (UiPart* button : itemButtonList) std::erase(buttons_, button);
    itemButtonList.clear();
    for (int n = 1; n <= 3; ++n) {
        const std::string part = printed("button_puzzle_item:puzzle_i_%d", n);
        const std::string badgePart = printed("badge_item:badge_item_%d", n);
        const std::string salePart = printed("ui_badge_sale_%d", n);
        if (!footerPlayer->hasPart(part)) continue;
        if (UiPart* button = footerPlayer->makeButton(part, [this, n](UiPart*) { useItem(n); })) {
            buttons_.push_back(button);
            itemButtonList.push_back(button);
        }
        UiAnime* badge = footerPlayer->playerOfPart(badgePart);
        // A stage whose master does not allow the item hides its button and both its badges.
        const bool allowed = isItemSlotUsable(n);
        footerPlayer->setPartVisible(part, allowed);
        footerPlayer->setPartVisible(badgePart, allowed);
        if (!allowed) {
            // Leaving the loop here keeps the slot out of itemButtons, so updateItem finds no
            // badge for it and does not show it again.
            footerPlayer->setPartVisible(salePart, false);
            continue;
        }
        itemButtons.emplace(n, badge);
        footerPlayer->setPartVisible(salePart, itemSaleFlg);
    }
    EventManager::dispatch(GameEvent::UPDATE_ITEM);
}

// The index counts from 0 while itemButtons and the part names count from 1: index 0 is slot 1 and
// badge_item_1. With plusOne the badge shows one more than is held, so 2 held shows 3.
void MainWnd::updateItem(int index, bool plusOne) {
    const auto found = itemButtons.find(index + 1);
    if (found == itemButtons.end() || !found->second) return;
    UiAnime* badge = found->second;
    const std::vector<CommodityMast*> items = CommodityInfo::getInstance()->getCommodityMastVec(ITEM_TYPE);
    if (size_t(index) >= items.size()) return;
    const int count = itemCount(items[size_t(index)]->commodityId) + (plusOne ? 1 : 0);
    const std::string badgePart = printed("badge_item:badge_item_%d", index + 1);
    // A count of 0 hides the badge and leaves its digits alone. Otherwise the old digits are
    // removed first, or the new ones would be drawn over them.
    footerPlayer->setPartVisible(badgePart, count >= 1);
    if (count >= 1) {
        CommonUtil::RemoveNumberSpriteCells(badge->playerOfPart("num_badge_item"));
        CommonUtil::SetNumberCellCenter(badge->playerOfPart("num_badge_item"), count, NumberSprite::TYPE_6);
    }
}

// Starts the choice of a target, and only on an idle board. Slot 3 takes items[2], and a slot
// outside the list is ignored. All checks come before the first change of state, so an early
// return leaves nothing to undo.
void MainWnd::useItem(int slot) {
    if (!isMatrixIdle()) return;
    const bool free = TutorialManager::getInstance()->isPlayingStageInfoAfterItem();
    const std::vector<CommodityMast*> items =
        CommodityInfo::getInstance()->getCommodityMastVec(free ? FREE_ITEM_TYPE : ITEM_TYPE);
    if (slot < 1 || size_t(slot) > items.size()) return;
    // Without its dialog nothing could cancel the choice of a target, so the board is left as it is.
    PuzzleItemUseDialog* dialog = PuzzleItemUseDialog::createWithItem(items[size_t(slot - 1)]);
    if (!dialog) return;
    // Must be set before the guide starts, because checkItemTarget reads it and refuses every
    // piece while it is null.
    itemInUse = items[size_t(slot - 1)];
    matrix->setStatus(MipoMatrix::STATUS_ITEM_TARGET);
    // State 1 waits for a target, 2 for a purchase, 3 covers the use request and its effect, and 0
    // means no item is in use. Target taps count only in state 1.
    itemUseState = 1;
    playSelectableGuide([this](MipoBase* occupant) { return checkItemTarget(occupant); });
    dialog->setName(ITEM_DIALOG);
    openTextEffect(ITEM_PROMPT);
    // The dialog lies under the board, which stays above the footer and takes the target tap.
    setMatrixZOrderOnUI();
    showBoardGuideArrow(false);
    openDialog(
        dialog,
        [this](EResultCode code) {
            closeTextEffect(ITEM_PROMPT);
            // Only a cancel ends the use here. When reqUseItem closes the dialog with RESULT_OK,
            // the guide and the state are left to applyItem and its completion.
            if (code == RESULT_CANCEL) {
                stopSelectableGuide(nullptr);
                quitUseItem();
            }
            resetMatrixZOrder();
            showBoardGuideArrow(true);
        },
        getZOrderUnderMatrix(), layoutPlayer);
}

// Decides which pieces the guide marks. The hand bell, free or held, has its own wider rule; both
// drums need a deletable piece with the normal gimmick id.
bool MainWnd::checkItemTarget(MipoBase* occupant) const {
    if (!occupant || !itemInUse) return false;
    const int id = itemInUse->commodityId;
    if (id == COMMODITY_HANDBELL || id == COMMODITY_FREE_HANDBELL) return isHandbellTarget(occupant);
    return occupant->isDeletable(occupant->getMipoCell()) && occupant->getGimmickId() == GIMMICK_NORMAL;
}

// Looks from the piece outward: walls and the four listed gimmicks are refused, then a cell with a
// piece is accepted at once, then the inner gimmick decides, then the outer one. An empty cell
// without gimmicks is no target.
bool MainWnd::isHandbellTarget(MipoBase* occupant) {
    const int kind = occupant->getGimmickId();
    if (kind == GIMMICK_WALKING_1 || kind == GIMMICK_WALKING_2 || kind == GIMMICK_BOSS || kind == GIMMICK_HOLE ||
        occupant->isWall())
        return false;
    MipoCell* cell = occupant->getMipoCell();
    if (!cell) return false;
    if (cell->getMipo()) return true;
    if (MipoGimmick* inner = cell->getInnerGimmick()) {
        // A cream eclair takes the bell only while its cream is left.
        if (cell->hasCreamEclairGimmick()) return inner->isDeletableOnNeighborMipoDeletedNormal(0, cell);
        return !inner->isNeverDeletable();
    }
    // Reached only when the cell has neither a piece nor an inner gimmick, so an outer gimmick
    // never overrules those.
    if (MipoGimmick* outer = cell->getOuterGimmick()) return !outer->isNeverDeletable();
    return false;
}

// Darkened pieces are the ones the guide rules out, so a tap on them is ignored. A held item is
// used at once; with none held, the tapped piece is remembered and the purchase offered.
void MainWnd::matrixMipoTappedAtUsingItemCallback(MipoBase* occupant) {
    if (itemUseState != 1 || !occupant || occupant->getAnimeType() == MipoBase::ANIME_DARK || !itemInUse) return;
    if (itemCount(itemInUse->commodityId) >= 1) {
        reqUseItem(occupant);
        return;
    }
    heldTarget = occupant;
    showPuzzleItemAskDialog();
}

void MainWnd::reqUseItem(MipoBase* occupant) {
    // Leaving state 1 before the request makes further target taps fall through, so one choice
    // sends one use.
    itemUseState = 3;
    engine::RefPtr<MainWnd> self(this);
    // Holds the piece until the answer arrives, as it is needed again in applyItem.
    engine::RefPtr<MipoBase> target(occupant);
    GameManager::getInstance()->reqUseCommodity(
        [this, self, target](HttpData* answer) {
            if (!answer) return;
            if (answer->_systemResultCode == SERVER_EVENT_ENDED) {
                showEventEnded();
                return;
            }
            if (auto* dialog = dynamic_cast<BaseWnd*>(layoutPlayer->getChildByName(ITEM_DIALOG)))
                dialog->close(RESULT_OK);
            applyItem(target.get());
        },
        itemInUse->commodityId);
}

// Plays the item's effect and then lets the board act. Each drum or bell call receives the same
// completion, which the board runs when it is done, and that frees the item state and announces
// the end of the use.
void MainWnd::applyItem(MipoBase* occupant) {
    itemUseState = 3;
    stopSelectableGuide(nullptr);
    const int id = itemInUse->commodityId;
    GameManager::getInstance()->getGameLogData()->addItemUseLog(id);
    matrix->initPerTurn();
    Fn completion = [this] {
        quitUseItem();
        EventManager::dispatch(GameEvent::AFTER_ITEM_END);
        updateSkillBadge();
    };
    AudioManager* audio = AudioManager::getInstance();
    engine::RefPtr<MipoBase> target(occupant);
    switch (id) {
        case COMMODITY_HANDBELL:
        case COMMODITY_FREE_HANDBELL:
            playMipoEffect(
                occupant, "ef_puzzle_item", "ef_item_b1/item_b1",
                [this, target, completion](engine::AnimePlayer*) {
                    matrix->applyItemHandbell(target.get(), completion);
                },
                1, "mipo_effect");
            // The sound has its own delay of 20 frames; the board acts separately, at the end of
            // the effect.
            CommonUtil::DelayFrame(
                this, [audio] { audio->playSE(AudioManager::SE_ONEHANDBELL); }, 20);
            break;
        case COMMODITY_SNOW_DRUM:
        case COMMODITY_FREE_SNOW_DRUM:
            playMipoEffect(occupant, "ef_puzzle_item", "ef_item_b2/item_b2", nullptr, 1, "mipo_effect");
            // Unlike the bell, the snow drum does not wait for its effect to end: sound and board
            // change come together after 28 frames.
            CommonUtil::DelayFrame(
                this,
                [this, target, completion, audio] {
                    audio->playSE(AudioManager::SE_SONWTAMBOURINE);
                    matrix->applyItemSnowDrum(target.get(), completion);
                },
                28);
            break;
        case COMMODITY_RAINBOW_DRUM:
        case COMMODITY_FREE_RAINBOW_DRUM:
            // The effect is played in two parts. The first stops at 21, where the callback applies
            // the item, and the second goes on from 22. The callback is removed in between, since
            // the end of the second part would otherwise apply the item again.
            playEffect(
                "ef_puzzle_item", "ef_item_b3-all/item_b3-all",
                [this, target, completion, audio](engine::AnimePlayer* p) {
                    audio->playSE(AudioManager::SE_RAINBOWMOKKIN);
                    matrix->applyItemRainbowDrum(target.get(), completion);
                    // The drum's wave plays on over the board while the colour goes.
                    p->setEndCallback(nullptr);
                    p->playRange("ef_item_b3-all/item_b3-all", 22, -1, 1, 22);
                },
                1, 0, 21);
            break;
        default:
            break;
    }
}

void MainWnd::quitUseItem() {
    itemUseState = 0;
    // Called on a cancel and after a finished use. The status is restored only if the board is
    // still waiting for a target; if it has moved to another status, that one stands.
    if (matrix->getStatus() == MipoMatrix::STATUS_ITEM_TARGET)
        matrix->setStatus(tutorialPlaying() ? MipoMatrix::STATUS_TUTORIAL : MipoMatrix::STATUS_WAIT_TAP);
}
