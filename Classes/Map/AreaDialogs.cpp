// The notices of an area's progress: the fireworks of each kind that close themselves when they end, the
// unlock-key notice, the great-flag notice and the notice before more game data is downloaded.
#include "Map/AreaDialogs.h"

#include "Core/AudioManager.h"
#include "Engine/Base/Readied.h"
#include "Engine/Base/Ref.h"

FireworksDialog* FireworksDialog::createWithType(EFireworksType type) {
    return engine::readied(new FireworksDialog(), &FireworksDialog::initWithType, type);
}

const char* FireworksDialog::motionOf(EFireworksType type) {
    switch (type) {
        case FIREWORKS_RAINBOW:
            return "hanabi_flag_rainbow";
        case FIREWORKS_GREAT:
            return "hanabi_flag_high";
        case FIREWORKS_FLAG:
            return "hanabi_flag";
        default:
            return "hanabi";
    }
}

bool FireworksDialog::initWithType(EFireworksType type) {
    // A plain window: the fireworks have no layout of buttons, so the dialog's own set-up is skipped.
    if (!BaseWnd::initWithCode(0)) return false;  // NOLINT(bugprone-parent-virtual-call)
    AudioManager::getInstance()->playSE(AudioManager::SE_HANABI);
    dataKey_ = getDataKey();
    packName_ = getSsaeName();
    motionName_ = motionOf(type);
    animationName_ = packName_ + "/" + motionName_;
    player_ = UiAnime::create(dataKey_);
    if (!player_) return false;
    player_->setEndCallback([this](engine::AnimePlayer* player) { playEndCallback(player); });
    player_->play(animationName_, 1, 0);
    addChild(player_);
    return true;
}

void FireworksDialog::playEndCallback(engine::AnimePlayer*) {
    engine::RefPtr<BaseWnd> keep(this);
    wndCallback();
    removeFromParent();
}

GetUnlockDialog* GetUnlockDialog::create() {
    return engine::createWithInit<GetUnlockDialog>();
}

DownloadAddDialog* DownloadAddDialog::create() {
    return engine::createWithInit<DownloadAddDialog>();
}

GreatFlagDialog* GreatFlagDialog::create() {
    return engine::createWithInit<GreatFlagDialog>();
}
