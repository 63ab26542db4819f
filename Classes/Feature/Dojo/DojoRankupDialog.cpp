// The dojo rank-up: the level before, the switch to the new level mid-animation, and the new level's reward.
#include "Feature/Dojo/DojoRankupDialog.h"

#include "Core/AudioManager.h"
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Data/Info/DojoInfo.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Base/Readied.h"
#include "Feature/Dojo/DojoParts.h"
#include "Feature/Profile/ProfileDialogs.h"
#include "UI/NumberSprite.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

// Shows the old level with a sound effect and swaps belt and rank text to the new level partway
// through the animation. The init stores both levels and fills the parts, open starts the
// per-frame update, and update calls switchToAfterLevel, which the switched flag limits to one
// run. On closing, DojoInfo is given the current level as the one last shown before the refresh
// event goes out, so that listeners already read the new value.
DojoRankupDialog* DojoRankupDialog::createWithDojoLevel(int preDojoLevel, int afterDojoLevel) {
    return engine::readied(new DojoRankupDialog(), &DojoRankupDialog::initWithDojoLevel, preDojoLevel, afterDojoLevel);
}

void DojoRankupDialog::getButtonSettings(std::vector<ButtonResult>& buttons) {
    buttons.push_back({nullptr, dojoparts::CLOSE_BUTTON, RESULT_OK});
}

bool DojoRankupDialog::initWithDojoLevel(int pre, int after) {
    BaseDialog::init();
    preDojoLevel = pre;
    afterDojoLevel = after;
    AudioManager* audio = AudioManager::getInstance();
    // Everything is silenced before the effect starts; in the other order the effect itself would
    // be cut off. The music returns after MUSIC_DELAY.
    audio->stopAllSound();
    audio->stopMusic();
    audio->playSE(AudioManager::SE_155);
    CommonUtil::Delay(
        this, [] { AudioManager::getInstance()->playBgm(AudioManager::BGM_DOJO, true); }, MUSIC_DELAY);
    // Without a player there is nothing to fill, but the dialog still counts as made, and close
    // can still do its update.
    if (!player_) return true;
    CommonUtil::setDojoBelt(player_, pre);
    dojoparts::showOwnPicture(player_, GameManager::getInstance()->getMyPlayerData()->pictureId);
    if (player_->hasPart(dojoparts::PROFILE_BUTTON)) {
        player_->makeButton(dojoparts::PROFILE_BUTTON, [this](UiPart*) {
            openDialogToFrontIfTapable([] { return static_cast<BaseWnd*>(ProfileDialog::create()); }, nullptr);
        });
    }
    dojoparts::showLevel(player_, pre);
    if (player_->hasPart("num_set_dojo-reward")) {
        UiAnime* rewardSet = player_->playerOfPart("num_set_dojo-reward");
        const EventDojoLevelRewardMast* reward = DojoInfo::getInstance()->getNextReward(after);
        // Without a reward the number reads 0 and the icon keeps what the layout shows.
        dojoparts::showNumber(rewardSet, "num_set_right:num_5digit_1", reward ? reward->amount : 0, false,
                              NumberSprite::TYPE_4);
        if (rewardSet && reward)
            CommonUtil::changeItemIcon(rewardSet, "ui_icon_coin", reward->commodityId, reward->paramId, true);
    }
    return true;
}

void DojoRankupDialog::open(ResultCallback callback) {
    BaseDialog::open(std::move(callback));
    scheduleUpdate();
}

void DojoRankupDialog::update(float dt) {
    BaseDialog::update(dt);
    // Compared with >= because a slow frame can jump over the mark: going from 34 to 36 still
    // switches.
    if (!switched && player_ && player_->getFrame() >= SWITCH_FRAME) switchToAfterLevel();
}

// The new level by the same table as the old one, so that a jump of several levels shows its own text too.
void DojoRankupDialog::switchToAfterLevel() {
    // Checked again here because the method is public and can be called without update; a second
    // call changes nothing.
    if (switched || !player_) return;
    CommonUtil::setDojoBelt(player_, afterDojoLevel);
    dojoparts::showLevel(player_, afterDojoLevel);
    switched = true;
}

void DojoRankupDialog::close(EResultCode code) {
    // A second close during the closing must not restart the music or send the event again.
    if (isClosing()) return;
    DojoInfo* dojo = DojoInfo::getInstance();
    // The level is read from DojoInfo and not from afterDojoLevel, so the store stays consistent
    // with itself whatever levels the dialog was given.
    dojo->setPreDojoLevel(dojo->getDojoLevel());
    // The dialog can be closed before the delayed start from the init has come, so the music is
    // started here too.
    AudioManager::getInstance()->playBgm(AudioManager::BGM_DOJO, true);
    EventManager::dispatch(GameEvent::DOJO_RANK_UP_UPDATE);
    BaseWnd::close(code);
}
