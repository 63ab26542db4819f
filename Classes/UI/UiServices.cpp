#include "UI/UiServices.h"

#include "App/AudioManager.h"
#include "Engine/Core/Director.h"

namespace {

UiServices defaults() {
    UiServices s;
    s.playSE = [](int se) {
        if (se != 0) AudioManager::getInstance()->playSE(AudioManager::SE(se));
    };
    // CommonPlatform::installServices draws toasts through the device.
    s.showToast = [](const std::string&) {};
    // TODO(TutorialManager): TutorialManager::getInstance()->isPlaying()
    s.isTutorialPlaying = [] { return false; };
    // TODO(GameManager): GameManager::goToTitle()
    s.goToTitle = [] {};
    s.endApplication = [] { engine::Director::getInstance()->end(); };
    return s;
}

}  // namespace

UiServices& UiServices::get() {
    static UiServices services = defaults();
    return services;
}

void UiServices::reset() {
    get() = defaults();
}
