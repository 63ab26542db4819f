// The UI framework's hooks into the application core, with defaults that call the game's own managers until
// the application or a test replaces them.
#include "UI/UiServices.h"

#include "Core/AudioManager.h"
#include "Core/GameManager.h"
#include "Core/TutorialManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/TutorialInfo.h"
#include "Data/Mast/TutorialMast.h"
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
    // The application leads back to the title (GameApplication::installServices).
    s.goToTitle = [] {};
    s.endApplication = [] { engine::Director::getInstance()->end(); };
    s.playTaggedSE = [](int se, int tag) {
        if (se != 0) AudioManager::getInstance()->playSE(AudioManager::SE(se), tag, true, false);
    };

    s.tutorial.start = [](int id) { TutorialManager::getInstance()->startTutorial(id); };
    s.tutorial.advance = [] { TutorialManager::getInstance()->advanceTutorial(); };
    s.tutorial.skip = [](bool raiseEnd) { TutorialManager::getInstance()->skipTutorial(raiseEnd); };
    s.tutorial.forced = [] { TutorialManager::getInstance()->forcedTutorial(); };
    s.tutorial.isAutoSkip = [](int id) { return TutorialManager::isAutoSkipTutorial(id); };
    s.tutorial.isVisibleSkipButton = [](int id) { return TutorialManager::isVisibleSkipButton(id); };
    s.tutorial.currentId = [] {
        TutorialMast* step = TutorialManager::getInstance()->getCurrentTutorial();
        return step ? step->tutorialId : 0;
    };
    s.tutorial.currentType = [] {
        TutorialMast* step = TutorialManager::getInstance()->getCurrentTutorial();
        return step ? step->type : 0;
    };
    // The application asks for the nickname and the first picture (GameApplication::installServices).
    s.tutorial.askNickname = [](BaseWnd*, const std::function<void()>& done) { done(); };
    // The device's review guide and crash keys come from CommonPlatform::installServices, at launch.
    s.tutorial.openReviewGuide = [](const std::function<void()>& done) { done(); };
    s.tutorial.crashKey = [](const std::string&, const std::string&) {};
    // The completion goes to the server too, as every finished step does.
    s.tutorial.sendLog = [](int id) {
        if (TutorialInfo* info = GameManager::getInstance()->getTutorialInfo()) info->reqSetTutorialLog(id);
    };

    // The coins and rubies set aside for the pre-stage items chosen in an open stage dialog.
    s.game.reservedRuby = [] {
        PlayerData* player = GameManager::getInstance()->getMyPlayerData();
        return player ? player->resurvedRuby : 0;
    };
    s.game.reservedCoin = [] {
        PlayerData* player = GameManager::getInstance()->getMyPlayerData();
        return player ? player->resurvedCoin : 0;
    };
    // The map in play and the event points of the last stage, from the root manager's game record.
    s.game.lastEventId = [] {
        GameData* data = GameManager::getInstance()->getGameData();
        return data ? data->getLastEventId() : std::string();
    };
    s.game.isEventMap = [] {
        GameData* data = GameManager::getInstance()->getGameData();
        return data && data->isEventMap();
    };
    s.game.isDojoMap = [] {
        GameData* data = GameManager::getInstance()->getGameData();
        return data && data->isDojoMap();
    };
    s.game.eventPoint = [] {
        GameData* data = GameManager::getInstance()->getGameData();
        return data ? data->getEventPoint() : 0;
    };
    s.game.isPointEvent = [](const std::string& id) { return EventInfo::getInstance()->isPointEvent(id); };
    s.game.isRankingFest = [](const std::string& id) { return EventInfo::getInstance()->isRankingFest(id); };
    // Whether a commodity is the points of the event last played: the same test as the reward lists'.
    s.game.isEventPointCommodity = [](int commodityId) {
        GameData* data = GameManager::getInstance()->getGameData();
        return EventInfo::getInstance()->isEventPointCommodityId(data ? data->getLastEventId() : std::string(),
                                                                 commodityId);
    };
    // The application has the root manager fetch the advert records (GameApplication::installServices).
    s.game.updatePlayerAdInfos = [] {};

    s.screens.listenShopButtons = [](BaseWnd*, EventManager&) {};
    s.screens.rubyLack = [](BaseWnd*, const std::function<void()>&, const std::function<void()>&) {};
    s.screens.coinLack = s.screens.rubyLack;
    s.screens.retryStageInfoDialog = []() -> BaseWnd* { return nullptr; };

    s.flow.changeScene = [](int, int) {};
    s.flow.goToNormalMap = [] {};
    s.flow.goToResourceDownload = [] {};
    s.flow.checkMasterAndLogin = [](const std::function<void()>&) {};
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
