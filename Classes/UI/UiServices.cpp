#include "UI/UiServices.h"

#include "App/AudioManager.h"
#include "App/GameManager.h"
#include "App/TutorialManager.h"
#include "Engine/Core/Director.h"

namespace {

UiServices defaults() {
    UiServices s;
    s.playSE = [](int se) {
        if (se != 0) AudioManager::getInstance()->playSE(AudioManager::SE(se));
    };
    // CommonPlatform::installServices draws toasts through the device.
    s.showToast = [](const std::string&) {};
    s.isTutorialPlaying = [] { return TutorialManager::getInstance()->isPlaying(); };
    s.goToTitle = [] { GameManager::getInstance()->goToTitle(); };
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
