// Levelling an owned piece with coins, one level a request: the detail's button and cost, the confirmation
// with the level and score now and after, and the result, after which the confirmation opens again while the
// piece can still level up.
#include "Core/AudioManager.h"
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/TutorialManager.h"
#include "Data/Info/MipoInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerInfo.h"
#include "Engine/Base/Readied.h"
#include "Feature/Collection/MplistDetailDialogs.h"
#include "Feature/Shop/CurrencyLackDialog.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Net/HttpInfo.h"
#include "Platform/HalvexSdkInterface.h"
#include "UI/MapHeaderUI.h"
#include "UI/NumberSprite.h"
#include "Util/CommonUtil.h"

namespace {

PlayerData* me() {
    return PlayerInfo::getInstance()->getMyPlayerData();
}

// What the next level-up costs: nothing until some piece has been levelled.
int levelUpCost(int mipoId) {
    PlayerData* player = me();
    if (!player || !player->hasLevelUppedMipo()) return 0;
    return player->getMipoLevelupCoin(mipoId);
}

// Without player data the answer is no, so the level-up button, its cost and the reopening of the
// confirmation stay off instead of failing.
bool canLevelUp(int mipoId) {
    PlayerData* player = me();
    return player && player->isMipoLevelupAble(mipoId);
}

// Puts a left-aligned number on a named part. A missing layout or part is skipped silently, so
// callers need not test whether a layout has the part.
void showLeft(UiAnime* layout, const std::string& part, int value, NumberSprite::TYPE type) {
    if (!layout || !layout->hasPart(part)) return;
    UiAnime* digits = layout->playerOfPart(part);
    // Digits from an earlier call are taken off first; otherwise the new number would be drawn
    // over the old one.
    CommonUtil::RemoveNumberSpriteCells(digits);
    CommonUtil::SetNumberCellLeft(digits, value, type);
}

}  // namespace

// --- On the detail ---------------------------------------------------------------------------------------

void MplistDetailDialog::updateLevelUpButton() {
    UiAnime* layout = getLayoutPlayer();
    if (!layout) return;
    const bool able = canLevelUp(mipoId);
    // The cost is written only while a level-up is possible. Otherwise the cell keeps its old
    // number, which does not show because the cell is hidden just below.
    if (able && costCell) costCell->setNumber(levelUpCost(mipoId));
    // Shown again whenever it can level up: a cap raised by the garden brings them back.
    if (costCell) costCell->setVisible(able);
    layout->setPartVisible("num_coin", able);
    layout->enabledButton("button_mplist:levelup_1", able);
    layout->setPartVisible("num_set_right:num_6digit_1", able);
}

// Runs the chain of confirmation, result and confirmation again. The held reference keeps this
// detail alive while the dialogs opened over it still have callbacks into it.
void MplistDetailDialog::openLevelUpConfirmDialog(int id) {
    engine::RefPtr<MplistDetailDialog> self(this);
    openDialogToFront(MplistLevelUpConfirmDialog::createWithMipoId(id), [self, id](EResultCode code) {
        // The confirmation closes with RESULT_OK after the server has answered and the level is
        // raised, so any other code means nothing was bought and the detail stays as it is.
        if (code != RESULT_OK) return;
        self->openDialogToFront(MplistLevelUpDialog::createWithMipoId(id), [self, id](EResultCode) {
            // Whatever code the result closes with, the chain starts over through this same method
            // and ends once the piece cannot level up. During a tutorial it stops after one round,
            // leaving the next step to the tutorial.
            if (canLevelUp(id) && !TutorialManager::getInstance()->isPlaying()) self->openLevelUpConfirmDialog(id);
        });
        // The detail is refreshed as soon as the result has been opened, not when it closes, so it
        // already shows the new values underneath.
        self->showLevelledUp(id);
    });
}

void MplistDetailDialog::showLevelledUp(int id) {
    updateScoreLevel();
    // The score may have passed 999, so its part is chosen anew.
    updateScore();
    // Comes after the level has changed, so the button is judged and the cost read for the next
    // level, or both are hidden at the cap.
    updateLevelUpButton();
    (void)id;
}

// --- The confirmation ------------------------------------------------------------------------------------

MplistLevelUpConfirmDialog* MplistLevelUpConfirmDialog::createWithMipoId(int mipoId) {
    return engine::readied(new MplistLevelUpConfirmDialog(), &MplistLevelUpConfirmDialog::initWithMipoId, mipoId);
}

// Fills the dialog with the values now and one level on. At level 4 it shows 4 and 5 with the
// scores for both. Fails if the piece has no master data or the player does not own it.
bool MplistLevelUpConfirmDialog::initWithMipoId(int id) {
    if (!MplistBaseDialogWithMipo::initWithMipoId(id)) return false;
    MipoMast* mast = MipoInfo::getInstance()->getMipoMast(id);
    PlayerData* player = me();
    PlayerMipoData* data = player ? player->getPlayerMipoData(id) : nullptr;
    if (!mast || !data) return false;
    initDeliverGachaBadge(id);
    UiAnime* layout = getLayoutPlayer();
    // The cap is the piece's own maximum plus the levels this player has added to it: 50 and 10
    // give 60.
    const int maxLevel = mast->maxLv + data->addLimitLevel;
    showLeft(layout, "num_score", data->getMipoScore(data->level), NumberSprite::TYPE_6);
    showLeft(layout, "num_mipo_level_now", data->level, NumberSprite::TYPE_6);
    showLeft(layout, "num_mipo_score_after", data->getMipoScore(data->level + 1), NumberSprite::TYPE_6);
    showLeft(layout, "num_mipo_level_after", data->level + 1, NumberSprite::TYPE_4);
    showLeft(layout, "num_mipo_level_max", maxLevel, NumberSprite::TYPE_6);
    showLeft(layout, "num_mipo_level_max_1", maxLevel, NumberSprite::TYPE_6);
    if (layout->hasPart("num_set_right:num_6digit_1"))
        CommonUtil::SetNumberCellRight(layout->playerOfPart("num_set_right:num_6digit_1"), levelUpCost(id),
                                       NumberSprite::TYPE_4);
    // The OK button is made here and not in getButtonSettings because it must not close the dialog
    // by itself: it starts the coin check, and the server's answer closes the dialog.
    if (UiPart* ok = layout->makeButton("button_common:ok_1", [this, id](UiPart*) { doCoinCheck(id); }))
        buttons_.push_back(ok);
    layout->setPartVisible("num_mipo_level_new", false);
    return true;
}

void MplistLevelUpConfirmDialog::doCoinCheck(int id) {
    if (!isTapable()) return;
    HalvexSdkInterface::SetLastEventReason("升级获得奖励");
    // Read once, before the request, and captured below, so the amount checked is the amount
    // taken. Asking again after the level is raised could give the next level's cost.
    const int cost = levelUpCost(id);
    // Having exactly the cost is enough: 500 coins pay for a cost of 500, while 499 lead to the
    // shop flow.
    if (MapHeaderUI::getMyCoin() < cost) {
        CoinLackDialog::doCoinLack(
            this, [] {}, nullptr);
        return;
    }
    // Blocks further taps while the request is out; the test at the top then turns a second tap
    // away, so one level is not paid for twice.
    setTapable(false);
    engine::RefPtr<MplistLevelUpConfirmDialog> self(this);
    const auto levelUp = [self, id, cost] {
        HttpInfo::getInstance()->reqLevelUpMipo(
            [self, id, cost](HttpData*) {
                PlayerData* player = me();
                PlayerMipoData* data = player ? player->getPlayerMipoData(id) : nullptr;
                if (!player || !data) return;
                player->SetCoin(player->GetCoin() - cost);
                EventManager::dispatch(GameEvent::UPDATE_COIN);
                // The local copy is raised before the dialog closes, because the opener's callback
                // and the result dialog read the level from it.
                data->level += 1;
                self->close(RESULT_OK);
            },
            id);
    };
    // In the level-up tutorial the owned piece with the lowest id is first set as companion. The
    // level-up is sent from that request's answer, so the two reach the server in order.
    if (TutorialManager::getInstance()->isPlayingLevelUpTutorial()) {
        const int first = me()->getPlayerMipoMinIdData()->mipoId;
        HttpInfo::getInstance()->reqSetMyMipo([levelUp](HttpData*) { levelUp(); }, {first}, 0, true);
        return;
    }
    levelUp();
}

UiPart* MplistLevelUpConfirmDialog::getTutorialFocusPart(int, int& kind) {
    kind = 1;
    UiAnime* layout = getLayoutPlayer();
    return layout ? layout->spriteOfPart("button_common:ok_1") : nullptr;
}

// --- The result ------------------------------------------------------------------------------------------

MplistLevelUpDialog* MplistLevelUpDialog::createWithMipoId(int mipoId) {
    return engine::readied(new MplistLevelUpDialog(), &MplistLevelUpDialog::initWithMipoId, mipoId);
}

// Expects the level to be raised already: the old values are taken from one level below. After
// going from 4 to 5 the data says 5, and the dialog shows 4 and 5.
bool MplistLevelUpDialog::initWithMipoId(int id) {
    AudioManager::getInstance()->playSE(AudioManager::SE_OTOMOLVUP);
    if (!MplistBaseDialogWithMipoName::initWithMipoId(id)) return false;
    PlayerData* player = me();
    PlayerMipoData* data = player ? player->getPlayerMipoData(id) : nullptr;
    if (!data) return false;
    UiAnime* layout = getLayoutPlayer();
    showLeft(layout, "num_score_old_1", data->getMipoScore(data->level - 1), NumberSprite::TYPE_6);
    showLeft(layout, "num_mipo_level_1", data->level - 1, NumberSprite::TYPE_6);
    showLeft(layout, "num_mipo_score_after", data->getMipoScore(data->level), NumberSprite::TYPE_6);
    showLeft(layout, "num_mipo_level_after", data->level, NumberSprite::TYPE_4);
    if (Mipo* glow = Mipo::createWithMipoIdForImageOnly(id)) {
        glow->playMipoAnime(MipoBase::ANIME_STOP_GLOW, 1, 0, -1);
        // The glowing piece takes the dummy's place, and the layout's own glow is swapped for an
        // empty part so the two do not overlap. If no piece could be made, the layout keeps both
        // dummies.
        CommonUtil::ReplaceRef(player_, "ch_dummy", glow);
        CommonUtil::ChangeRefEmpty(player_, "ch_dummy_r_glow", "ui_dummy_common");
    }
    return true;
}

void MplistLevelUpDialog::closed() {
    EventManager::dispatch(GameEvent::CLOSE_DIALOG_MIPO_LEVEL_UP);
}

// The close button is looked up on the dialog's own player and not on the nested layout, unlike
// the confirmation's OK button.
UiPart* MplistLevelUpDialog::getTutorialFocusPart(int, int& kind) {
    kind = 1;
    return player_->spriteOfPart("button_common:close2_");
}
