// The launch sequence and the life-cycle hooks of the app.
#include "App/GameApplication.h"

#include "App/OpeningScenes.h"
#include "Core/AudioManager.h"
#include "Core/ConfigData.h"
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/TutorialManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/GameInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/TutorialInfo.h"
#include "Engine/Base/Log.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/View.h"
#include "Engine/Platform/AudioEngine.h"
#include "Engine/Platform/FileUtils.h"
#include "Feature/Friend/FriendInviteDialog.h"
#include "Feature/Notice/NetNotices.h"
#include "Feature/Profile/ProfileIconDialog.h"
#include "Feature/Profile/ProfileSetUserNameDialog.h"
#include "Feature/Shop/CurrencyLackDialog.h"
#include "Feature/Shop/ShopButtons.h"
#include "Map/Stage/StageInfoDialog.h"
#include "Net/HttpInfo.h"
#include "Net/NetServices.h"
#include "Platform/AnalyticsClient.h"
#include "Platform/CommonPlatform.h"
#include "Platform/LocalNotification.h"
#include "UI/BaseDialog.h"
#include "UI/ClearTextureCacheScene.h"
#include "UI/UiServices.h"
#include "Util/CommonUtil.h"

namespace {
// Null until the first getInstance call.
GameApplication* instance = nullptr;
// The guide that opens the daily missions; the server counts them only once it is done.
}  // namespace

// The object is a function-local static, built on the first call and kept until the process ends,
// so callers must not delete the pointer.
GameApplication* GameApplication::getInstance() {
    if (!instance) {
        static GameApplication app;
        instance = &app;
    }
    return instance;
}

// Runs the launch in a fixed order: platform services and user key, stored settings, language and
// hooks, audio and analytics, and only then the first scene, which may rely on all of them.
bool GameApplication::applicationDidFinishLaunching() {
    const std::string userKey = GameManager::getInstance()->loadUserKeyForce();
    CommonPlatform::installServices();
    CommonPlatform::setCrashlyticsUserIdentifier(userKey);
    CommonPlatform::setUserKeyToZendeskConfig(userKey);

    ConfigData* config = ConfigData::getInstance();
    // Without a settings file the defaults are written out at once, so the next launch finds a
    // file to load.
    if (config->isConfigFileExist()) {
        config->load();
    } else {
        config->setDefault();
        config->save();
    }
    // Any difference counts, older or newer: a stored "1.0.2" against "1.0.3" clears the temporary
    // directory. The new version is saved only after the deletion, so a launch cut short in
    // between still sees the difference next time and deletes again.
    if (config->getAppVersion() != APP_VERSION) {
        GameManager::getInstance()->deleteTmpDirectory();
        config->setAppVersion(APP_VERSION);
        config->save();
    }

    // The language also sets the file search paths, so it has to come before anything that loads a
    // localized file, the first scene included.
    setCurrentLanguage();
    installServices();
    engine::AudioEngine::lazyInit();
    AudioManager::getInstance()->checkOtherMusicActive();
    // analytics_ is read here and nowhere else, so setAnalytics has an effect only if the host
    // calls it before the launch.
    AnalyticsClient::init({analytics_.appKey, analytics_.baseUrl});
    AnalyticsClient::enableTrackLog(true);
    AnalyticsClient::enableAutoTrack("");
    runScene();
    // The link comes after runScene, so whatever it opens finds a director that already has its
    // view and first scene.
    checkOpenedSchemeUrl();
    return true;
}

// The server client and the UI reach the root manager through these, so that each runs alone in its tests.
void GameApplication::installServices() {
    // The hooks below keep this bare pointer, so the manager must outlive them.
    // GameManager::forgetAll resets the manager in place, which leaves the pointer valid.
    GameManager* manager = GameManager::getInstance();
    NetNotices::install();
    // Taken by reference: the assignments have to land in the shared object, and a copy would lose
    // them at the end of this function.
    NetServices& net = NetServices::get();
    net.getMyPlayerId = [manager] { return manager->getMyPlayerId(); };
    net.setLastSendTime = [manager] { manager->setLastSendTime(); };
    // TutorialInfo is looked up at each call instead of being captured, so the hook holds no
    // pointer to it that could go stale.
    net.isDailyMissionValid = [] {
        return TutorialInfo::getInstance()->isCompletedTutorial(TutorialManager::TUTORIAL_DAILY_MISSION);
    };
    net.goToTitle = [manager] { manager->goToTitle(); };
    net.goToGameStartLoading = [manager] { manager->goToGameStartLoading(); };
    // Unlike goToTitle above, this names SCENE_TITLE_RELOAD, the id for which the cache-clearing
    // scene also resets the master version, drops retained animation data and sets the language
    // again.
    net.reloadTitle = [manager] {
        manager->replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_TITLE_RELOAD, 0);
    };
    net.reloadPlayerDataWithLogin = [manager] { manager->reloadPlayerDataWithLogin(); };
    net.deletePlayer = [manager] { manager->deletePlayer(); };
    net.clearMyPlayerData = [manager] { manager->clearMyPlayerData(); };
    net.setServerMaintanceMessage = [manager](const std::string& text) { manager->SetServerMaintanceMessage(text); };
    net.setClientDownloadUrl = [manager](const std::string& url) { manager->SetClientDownloadUrl(url); };
    net.setUpdateApp = [manager](int value) { manager->setUpdateApp(value); };
    net.setInviteEnabled = [manager](bool enabled) { manager->setInviteEnabled(enabled); };
    net.setLoginResultCode = [manager](int code) { manager->setLoginResultCode(code); };
    net.isLinkingFlagOn = [] { return PlayerData::isLinkingFlagON(); };
    net.clearLinking = [manager] {
        manager->getMyPlayerData()->logoutCurrentConnect();
        PlayerData::clearLinkingFlag();
    };
    net.openUrl = [](const std::string& url) { CommonPlatform::openUrl(url); };
    // The mode picks the way the credentials go on: 1 the ordinary login, 2 the forced login, 3
    // the debug login. Any other value is ignored without a message.
    net.reqLoginServer = [manager](int mode, const std::string& channelId, const std::string& channelUserId,
                                   const std::string& token) {
        if (mode == 1) manager->reqLoginServer(channelId, channelUserId, token);
        if (mode == 2) manager->reqLoginForceServer(channelId, channelUserId, token);
        if (mode == 3) manager->debugReqLoginServer(channelId, channelUserId, token);
    };
    net.clearTitleScene = [manager] { manager->setTitleScene(nullptr); };
    net.getInviteFriendCode = [manager] { return manager->getInviteFriendCode(); };
    net.setSpecialEventBannerUrl = [manager](const std::string& url) { manager->setSpecialEventBannerUrl(url); };
    net.getSpecialEventStatus = [manager] { return manager->getSpecialEventStatus(); };
    net.setSpecialEventStatus = [manager](int status) { manager->setSpecialEventStatus(status); };
    net.clearSpecialEventRewardList = [manager] { manager->clearSpecialEventRewardList(); };
    net.addSpecialEventRewardData = [manager](int commodityId, int paramId, int amount) {
        manager->addSpecialEventRewardData(commodityId, paramId, amount);
    };
    net.setMyPurchaseData = [manager](int paidRuby, int freeRuby, int paidCoin, int freeCoin) {
        manager->setMyPurchaseData(paidRuby, freeRuby, paidCoin, freeCoin);
    };
    HttpInfo::installSdkAccount();
    UiServices& ui = UiServices::get();
    ui.goToTitle = [manager] { manager->goToTitle(); };
    // The scene number is one of the ClearTextureCacheScene ids, not an id of the UI's own.
    ui.flow.changeScene = [manager](int scene, int code) { manager->replaceSceneAfterClearCache(scene, code); };
    ui.flow.goToNormalMap = [manager] { manager->goToNormalMap(); };
    ui.flow.goToResourceDownload = [manager] { manager->goToResourceDownload(); };
    ui.flow.checkMasterAndLogin = [manager](std::function<void()> done) {
        manager->reqCheckMasterAndLogin(std::move(done));
    };
    ui.screens.listenShopButtons = [](BaseWnd* window, EventManager& events) {
        shop::listenPlusButtons(window, events);
    };
    ui.screens.rubyLack = [](BaseWnd* window, std::function<void()> first, std::function<void()> second) {
        RubyLackDialog::doRubyLack(window, std::move(first), std::move(second));
    };
    ui.screens.coinLack = [](BaseWnd* window, std::function<void()> first, std::function<void()> second) {
        CoinLackDialog::doCoinLack(window, std::move(first), std::move(second));
    };
    // The stage played again from the pause dialog: the fest's, the trial's or the plain retry dialog.
    ui.screens.retryStageInfoDialog = [manager]() -> BaseWnd* {
        GameData* game = manager->getGameData();
        // The fest is asked about first, so a trial stage whose last event is a ranking fest gets
        // the fest's dialog.
        if (EventInfo::getInstance()->isRankingFest(game->getLastEventId())) return FestRetryStageInfoDialog::create();
        if (game->getIsTrialStage()) return TrialRetryStageInfoDialog::create();
        return RetryStageInfoDialog::create();
    };
    // The nickname, then the first picture choice, each above the window's dialogs, whatever either closes with.
    ui.tutorial.askNickname = [](BaseWnd* window, std::function<void()> done) {
        // Both result codes are ignored, so cancelling a dialog still leads to the next one. The
        // window is held as a bare pointer through both dialogs and must still exist when the
        // second closes; done is passed on to the invitation dialog, which is the last link of the
        // chain.
        BaseDialog::openDialog(ProfileSetUserNameDialog::create(), [window, done = std::move(done)](EResultCode) {
            BaseDialog::openDialog(ProfileIconInitialDialog::create(), [window, done](EResultCode) {
                FriendInviteDialog::dispFriendInvitedMeDialog(window, done);
            });
        });
    };
    ui.game.updatePlayerAdInfos = [manager] { manager->UpdatePlayerAdInfos(); };
}

// Can be called again with a scene already running. The view and its design size are settled
// before the first scene is created, since scenes read the layout while they are built, as
// BaseScene::initWithCode does with the gap position.
void GameApplication::runScene() {
    engine::Director* director = engine::Director::getInstance();
    // A view set by the host is kept; the headless one only fills in when there is none, so the
    // calls on the view below have something to work on.
    if (!director->getView()) {
        director->setView(std::make_unique<engine::HeadlessView>(engine::Size(750, 1334)));
    }
    const engine::Size layout = getGameLayoutSize();
    // The show-all policy enlarges the design to the screen's proportion, rounding up, so no band is left.
    director->getView()->setDesignResolutionSize(layout.width, layout.height, engine::ResolutionPolicy::ShowAll);
    engine::Scene* first = TitleMovieScene::createScene();
    // runWithScene is for a director that has no scene yet; with one running, the new scene has to
    // replace it.
    if (director->getRunningScene()) {
        director->replaceScene(first);
    } else {
        director->runWithScene(first);
    }
}

// Listeners hear of the change while the director is still running; pausing comes after them.
void GameApplication::applicationDidEnterBackground() {
    engine::log("GameApplication::applicationDidEnterBackground");
    EventManager::dispatch(GameEvent::ENTER_BACKGROUND);
    engine::Director::getInstance()->pause();
    LocalNotification::registPush();
    GameManager::getInstance()->applicationDidEnterBackground();
}

// Reverses the trip to the background: the director runs again first, and the manager handles its
// return before the event goes out, so listeners see what it has already updated. A refresh it
// sends may still be unanswered by then.
void GameApplication::applicationWillEnterForeground() {
    engine::log("GameApplication::applicationWillEnterForeground");
    engine::Director::getInstance()->resume();
    AudioManager::getInstance()->checkOtherMusicActive();
    GameManager::getInstance()->applicationWillEnterForeground();
    EventManager::dispatch(GameEvent::ENTER_FOREGROUND);
    // Drops the notifications registered on the way to the background, since the player is back.
    LocalNotification::cancelPush();
    checkOpenedSchemeUrl();
}

void GameApplication::applicationWillResignActive() {
    engine::log("GameApplication::applicationWillResignActive");
    EventManager::dispatch(GameEvent::RESIGN_ACTIVE);
}

void GameApplication::applicationDidBecomeActive() {
    engine::log("GameApplication::applicationDidBecomeActive");
}

// The platform's link wins; the one stored by setOpenedSchemeUrl is used only when the platform
// gives none.
void GameApplication::checkOpenedSchemeUrl() {
    const std::string url = CommonPlatform::getOpenedSchemeUrl();
    handleOpenedSchemeUrl(url.empty() ? openedUrl_ : url);
}

// Handles links of the app's own scheme and drops the rest, the empty one included, before any
// event goes out. rfind with position 0 compares only at the start of the text, so a scheme
// further inside does not match.
void GameApplication::handleOpenedSchemeUrl(const std::string& url) {
    if (url.empty() || url.rfind(URL_SCHEME, 0) != 0) return;
    EventManager::dispatch(GameEvent::OPENED_FROM_URL);
    const std::string rest = url.substr(URL_SCHEME.size());
    // The host ends at the first "?" or "&". From "zendeskRequest?zendesk_section_name=A" it is
    // "zendeskRequest"; with neither sign present, find_first_of gives npos and substr takes the
    // whole rest. The comparisons below are exact, so a difference in case matches neither host.
    const std::string host = rest.substr(0, rest.find_first_of("?&"));
    if (host == HOST_HELP_REQUEST) {
        // Decoding comes after the cut: a title sent as "A%26B" is taken whole and then becomes
        // "A&B", while decoding first would put a separator inside the value.
        const std::string section = CommonUtil::percent2str(CommonUtil::extractString(url, KEY_SECTION_NAME, "?&"));
        const std::string title = CommonUtil::percent2str(CommonUtil::extractString(url, KEY_ARTICLE_TITLE, "?&"));
        const std::string key = GameManager::getInstance()->loadUserKeyForce();
        // Section and title have to be set before the request form opens, or it would open without
        // them.
        CommonPlatform::setUserKeyToZendeskConfig(key, section, title);
        CommonPlatform::openZendeskRequest();
    } else if (host == HOST_HELP_REQUEST_LIST) {
        const std::string key = GameManager::getInstance()->loadUserKeyForce();
        CommonPlatform::setUserKeyToZendeskConfig(key);
        CommonPlatform::openZendeskRequestList();
    }
    // Read for every link of the scheme, help links included. A link without a code leaves one
    // stored earlier untouched.
    const std::string code = CommonUtil::extractString(url, KEY_EVENT_CODE, "?&");
    if (!code.empty()) GameManager::getInstance()->setSpecialEventCode(code);
}

void GameApplication::setCurrentLanguage() {
    (void)ConfigData::getInstance()->getLangId();
    // The build runs in one language, whatever the stored id says.
    LocalizedManager::getInstance()->setCurrentLanguage(LocalizedManager::LANGUAGE_CHINESE_TRADITIONAL);
    // setSearchPath builds its list from the current localized path, so it must follow each change
    // of language.
    setSearchPath(false);
}

// Sets the order in which folders are searched; the first one that holds a file wins. With
// packageFirst false, a file present in both places comes from the download, so downloaded updates
// replace what was shipped; with true, the shipped file wins. In either case the localized folder
// precedes the general one beside it.
void GameApplication::setSearchPath(bool packageFirst) {
    const std::string resources = GameInfo::getResourceDirectory();
    const std::string localized = LocalizedManager::getLocalizedPath();
    // The parts are joined as they are, so the separator between them must already be in one of
    // them.
    const std::string downloadedLocalized = resources + localized;
    if (packageFirst) {
        engine::FileUtils::getInstance().setSearchPaths({localized, "", downloadedLocalized, resources});
    } else {
        engine::FileUtils::getInstance().setSearchPaths({downloadedLocalized, resources, localized, ""});
    }
}
