// The start of the game: the show-all design size, the first start's settings, app links, the queued scene
// changes, the transition's frame-by-frame steps, and the opening movie's resume after the background.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "App/GameApplication.h"
#include "App/OpeningScenes.h"
#include "Core/ConfigData.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/TutorialInfo.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Base/Clock.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/View.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/TempDir.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/LayerColor.h"
#include "Net/HttpInfo.h"
#include "Net/NetServices.h"
#include "Platform/AnalyticsClient.h"
#include "Scene/LoadingScene.h"
#include "UI/ClearTextureCacheScene.h"
#include "UI/LoadModalWnd.h"

namespace {

constexpr int64_t START_MS = 1'700'000'000'000;

class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Clock::useSteppedTime(START_MS);
        previousWritable_ = files().getWritablePath();
        files().setWritablePath(dir_.path());
        files().setDefaultResourceRootPath(MIPO_BUILD_DIR "/package/");
        ConfigData::getInstance()->setDefault();
        // The transition removes one file a frame, so it starts from what the screens of earlier tests kept.
        dropUnretainedData();
    }
    void TearDown() override {
        // The work the screens queued runs while a scene still stands, so that a scene change it asks for, even
        // from a task it queues in turn, waits in the director and goes with the reset. Run after the reset, the
        // change would start its scene at once, or in the first frame of the next test over that test's own.
        if (!director()->getRunningScene()) director()->runWithScene(engine::Scene::create());
        for (int pass = 0; pass < 4 && engine::MainQueue::pendingCount() > 0; ++pass) engine::MainQueue::runPending();
        director()->reset();
        dropUnretainedData();
        files().setWritablePath(previousWritable_);
        files().setDefaultResourceRootPath("");
        files().setSearchPaths({});
        ConfigData::getInstance()->setDefault();
        engine::Clock::useRealTime();
    }
    // Kept files stay registered for the process, so their data stays loaded as it would in the game.
    static void dropUnretainedData() {
        auto& store = engine::AnimeDataStore::getInstance();
        for (const std::string& key : store.getLoadedDataKeys()) {
            if (!ClearTextureCacheScene::isRetainSsbpData(key)) store.removeData(key);
        }
    }
    static engine::FileUtils& files() { return engine::FileUtils::getInstance(); }
    static engine::Director* director() { return engine::Director::getInstance(); }
    void useScreen(float width, float height) {
        director()->setView(std::make_unique<engine::HeadlessView>(engine::Size(width, height)));
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) director()->stepFrame(1.f / 60, false);
    }
    template <typename T>
    T* runningLayer() {
        engine::Scene* scene = director()->getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        }
        return nullptr;
    }
    // Runs a scene on a phone's screen for its first frame and gives its layer of type T, or null.
    template <typename T>
    T* firstFrameOf(engine::Scene* scene) {
        useScreen(750, 1334);
        director()->runWithScene(scene);
        frames(1);
        return runningLayer<T>();
    }

    testing_support::TempDir dir_;
    std::string previousWritable_;
};

TEST_F(StartUpTest, ShowAllCoversTheScreenWithNoBandAndCentresTheLayout) {
    struct Case {
        float screenW, screenH, designW, designH, gapX, gapY;
    };
    const Case cases[] = {
        {1080, 2340, 750, 1625, 0, 145.5f},   // a tall phone
        {750, 1334, 750, 1334, 0, 0},         // the design itself
        {750, 1400, 750, 1400, 0, 33},        // a little taller
        {2048, 1536, 1779, 1334, 514.5f, 0},  // a wide tablet: height decides
    };
    for (const Case& c : cases) {
        useScreen(c.screenW, c.screenH);
        GameApplication::getInstance()->runScene();
        const engine::Size design = director()->getView()->getDesignResolutionSize();
        EXPECT_EQ(design.width, c.designW) << c.screenW << "x" << c.screenH;
        EXPECT_EQ(design.height, c.designH) << c.screenW << "x" << c.screenH;
        const engine::Vec2 gap = GameApplication::getDesignResolutionGapPosition();
        EXPECT_FLOAT_EQ(gap.x, c.gapX);
        EXPECT_FLOAT_EQ(gap.y, c.gapY);
        director()->reset();
    }
}

TEST_F(StartUpTest, FirstStartWritesTheSettingsAndAnUpdateClearsTheDownloadFolder) {
    useScreen(750, 1334);
    ASSERT_FALSE(files().isFileExist(dir_ / "config.dat"));
    const std::string tmp = GameManager::getTmpDirectoryPath();
    files().createDirectory(tmp);
    EXPECT_TRUE(GameApplication::getInstance()->applicationDidFinishLaunching());
    EXPECT_TRUE(files().isFileExist(dir_ / "config.dat"));
    EXPECT_EQ(ConfigData::getInstance()->getAppVersion(), "1.0.3");
    EXPECT_TRUE(files().isDirectoryExist(tmp)) << "a first start keeps the download folder";
    EXPECT_NE(runningLayer<TitleMovieScene>(), nullptr);
    director()->reset();

    // Settings written by another version: the folder goes and the new version is saved.
    std::string text = files().getStringFromFile(dir_ / "config.dat");
    const size_t at = text.find("1.0.3");
    ASSERT_NE(at, std::string::npos);
    files().writeStringToFile(text.replace(at, 5, "1.0.2"), dir_ / "config.dat");
    useScreen(750, 1334);
    GameApplication::getInstance()->applicationDidFinishLaunching();
    EXPECT_FALSE(files().isDirectoryExist(tmp));
    ConfigData::getInstance()->setAppVersion("");
    ConfigData::getInstance()->load();
    EXPECT_EQ(ConfigData::getInstance()->getAppVersion(), "1.0.3");
}

// The server client asks the game whether the daily missions count yet and whether a link is half done.
TEST_F(StartUpTest, TheServerClientReadsTheDailyMissionGuideAndTheLinkMarkerOfTheGame) {
    GameApplication::installServices();
    NetServices& net = NetServices::get();
    std::vector<int32_t>& done = TutorialInfo::getInstance()->completedTutorialList;
    const std::vector<int32_t> kept = done;
    done = {180100, 180102};
    EXPECT_FALSE(net.isDailyMissionValid());
    done.push_back(180101);
    EXPECT_TRUE(net.isDailyMissionValid());
    done = kept;

    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    EXPECT_FALSE(net.isLinkingFlagOn());
    PlayerData::setLinkingFlag();
    EXPECT_TRUE(net.isLinkingFlagOn());
    player->connectType = 3;
    net.clearLinking();
    EXPECT_FALSE(PlayerData::isLinkingFlagON());
    EXPECT_EQ(player->connectType, 0) << "the link's own sign-in is let go";
    NetServices::reset();
}

// Records which switches the start turns, in order.
class SwitchesAnalytics : public AnalyticsClient::Backend {
public:
    explicit SwitchesAnalytics(std::vector<std::string>* calls) : calls_(calls) {}
    void init(const AnalyticsClient::Config& config) override { calls_->push_back("init " + config.appKey); }
    void track(const std::string&, const std::string&, const rapidjson::Value&) override {}
    void trackFirst(const std::string&, const rapidjson::Value&) override {}
    void userSet(const rapidjson::Value&) override {}
    void userSetOnce(const rapidjson::Value&) override {}
    void login(const std::string&) override {}
    void logout() override {}
    std::string getDeviceId() override { return ""; }
    void enableTrackLog(bool on) override { calls_->push_back(on ? "log on" : "log off"); }
    void enableAutoTrack(const std::string& text) override { calls_->push_back("auto [" + text + "]"); }

private:
    std::vector<std::string>* calls_;
};

TEST_F(StartUpTest, TheAnalyticsClientStartsWithItsLogAndAutomaticTrackingOn) {
    std::vector<std::string> calls;
    AnalyticsClient::setBackend(std::make_unique<SwitchesAnalytics>(&calls));
    useScreen(750, 1334);
    GameApplication::getInstance()->applicationDidFinishLaunching();
    AnalyticsClient::setBackend(nullptr);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].rfind("init ", 0), 0u);
    EXPECT_EQ(calls[1], "log on");
    EXPECT_EQ(calls[2], "auto []");
}

TEST_F(StartUpTest, AppLinksKeepTheirEventCode) {
    struct Case {
        const char* url;
        const char* storedCode;
        bool raisesEvent;
    };
    const Case cases[] = {
        {"velgrin.mipomipo://other?af_event_code=spring", "spring", true},
        {"velgrin.mipomipo://zendeskRequest&af_event_code=help1", "help1", true},
        {"velgrin.mipomipo://zendeskRequest?zendesk_section_name=A%20B&zendesk_article_title=C", "keep", true},
        {"velgrin.mipomipo://other?af_event_code=", "keep", true},
        {"https://example.invalid/?af_event_code=web", "keep", false},
        {"", "keep", false},
    };
    useScreen(750, 1334);
    EventManager events;
    int raised = 0;
    events.addListener(GameEvent::OPENED_FROM_URL, [&raised](engine::EventCustom*) { ++raised; });
    for (const Case& c : cases) {
        GameManager::getInstance()->setSpecialEventCode("keep");
        raised = 0;
        GameApplication::getInstance()->handleOpenedSchemeUrl(c.url);
        EXPECT_EQ(GameManager::getInstance()->getSpecialEventCode(), c.storedCode) << c.url;
        EXPECT_EQ(raised, c.raisesEvent ? 1 : 0) << c.url;
    }
    GameManager::getInstance()->setSpecialEventCode("");
}

TEST_F(StartUpTest, SceneChangesWaitForTheMainQueue) {
    ASSERT_NE(firstFrameOf<LoadNoticeScene>(LoadNoticeScene::createScene()), nullptr);
    // Counted from what the notice's first frame queued already, which depends on what earlier cases of the same
    // program left in the root manager.
    const size_t queued = engine::MainQueue::pendingCount();
    GameManager::getInstance()->replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_GACHA, 0);
    EXPECT_EQ(runningLayer<ClearTextureCacheScene>(), nullptr) << "nothing changes inside the call";
    EXPECT_EQ(engine::MainQueue::pendingCount(), queued + 1);
    frames(1);
    EXPECT_NE(runningLayer<ClearTextureCacheScene>(), nullptr);
    // The notice's leave is matched by the transition's enter, and the transition shows the busy overlay.
    EXPECT_EQ(BaseScene::getPendingHandOvers(), 0);
    EXPECT_TRUE(LoadModalWnd::isShow());
    EXPECT_EQ(LoadModalWnd::getCurrent()->getScene(), director()->getRunningScene());
}

// Both reloads empty the server client's queue and restart it at the call, then queue the loading scene of their
// kind: the login alone, or all masters before the login.
TEST_F(StartUpTest, TheReloadsRestartTheServerClientAndQueueTheirLoading) {
    struct Case {
        void (GameManager::*reload)();
        int loadType;
    };
    const Case cases[] = {
        {&GameManager::reloadPlayerDataWithLogin, LoadingScene::LOAD_TYPE_LOGIN},
        {&GameManager::reloadMasterAndPlayerData, LoadingScene::LOAD_TYPE_DOWNLOAD_MASTER},
    };
    useScreen(750, 1334);
    HttpInfo* http = HttpInfo::getInstance();
    for (const Case& c : cases) {
        director()->runWithScene(engine::Scene::create());
        frames(1);
        http->pause();
        // A request left waiting by the screen the reload leaves goes with it.
        http->reqGetMasterVersion([](HttpData*) {});
        ASSERT_EQ(http->queueSize(), 1u) << c.loadType;
        const size_t queued = engine::MainQueue::pendingCount();
        (GameManager::getInstance()->*c.reload)();
        EXPECT_FALSE(http->isPaused()) << c.loadType;
        EXPECT_EQ(http->queueSize(), 0u) << c.loadType;
        EXPECT_EQ(runningLayer<LoadingScene>(), nullptr) << "nothing changes inside the call";
        EXPECT_EQ(engine::MainQueue::pendingCount(), queued + 1) << c.loadType;
        // What the loading scene asks of the server stays queued and is never sent, so no answer comes back later.
        http->pause();
        frames(1);
        LoadingScene* loading = runningLayer<LoadingScene>();
        ASSERT_NE(loading, nullptr) << c.loadType;
        EXPECT_EQ(loading->getLoadType(), c.loadType);
        for (int pass = 0; pass < 4 && engine::MainQueue::pendingCount() > 0; ++pass) engine::MainQueue::runPending();
        director()->reset();
        http->removeAllQueue();
        http->restart();
    }
}

// Counts the transition's updates until it leaves, with `loaded` data files in the cache.
class TransitionTest : public StartUpTest {
protected:
    ClearTextureCacheScene* enterTransition(int next, int loaded) {
        useScreen(750, 1334);
        for (int i = 0; i < loaded; ++i) {
            engine::AnimeDataStore::getInstance().addProject("data" + std::to_string(i),
                                                             std::make_shared<engine::AnimeProject>());
        }
        director()->runWithScene(engine::Scene::create());
        frames(1);
        GameManager::getInstance()->replaceSceneAfterClearCache(next, 0);
        frames(1);  // the queue runs the replacement, which enters at the end of the frame
        return runningLayer<ClearTextureCacheScene>();
    }
    // Steps single frames and gives the update at which the step machine reached its end.
    int updatesUntilDone(ClearTextureCacheScene* transition) {
        for (int update = 1; update <= 40; ++update) {
            transition->update(1.f / 60);
            if (transition->getStep() == 8) return update;
        }
        return -1;
    }
};

TEST_F(TransitionTest, OneStepPerFrameAndOneRemovalPerFrame) {
    ClearTextureCacheScene* transition = enterTransition(ClearTextureCacheScene::SCENE_SPLASH, 0);
    ASSERT_NE(transition, nullptr);
    transition->unscheduleUpdate();
    EXPECT_EQ(updatesUntilDone(transition), 8) << "nothing to remove";
    director()->reset();

    transition = enterTransition(ClearTextureCacheScene::SCENE_SPLASH, 3);
    ASSERT_NE(transition, nullptr);
    transition->unscheduleUpdate();
    auto& store = engine::AnimeDataStore::getInstance();
    // The busy overlay's own data is eternal and stays.
    const size_t loaded = store.getLoadedDataKeys().size();
    EXPECT_TRUE(ClearTextureCacheScene::isEternitySsbpData("ui_loading"));
    transition->update(0);  // step 0 lists the names
    EXPECT_EQ(store.getLoadedDataKeys().size(), loaded);
    transition->update(0);
    EXPECT_EQ(store.getLoadedDataKeys().size(), loaded - 1) << "one file a frame";
    EXPECT_EQ(updatesUntilDone(transition) + 2, 3 + 7);
    for (const std::string& key : store.getLoadedDataKeys()) {
        EXPECT_TRUE(ClearTextureCacheScene::isRetainSsbpData(key)) << key;
    }
}

TEST_F(TransitionTest, RetainedFilesSurviveAndRegisterOnce) {
    useScreen(750, 1334);
    EXPECT_TRUE(ClearTextureCacheScene::addSsbpDataRetain("ui/ui_loading_wait.ssbp", false));
    EXPECT_FALSE(ClearTextureCacheScene::addSsbpDataRetain("ui/ui_loading_wait.ssbp", true));
    EXPECT_TRUE(ClearTextureCacheScene::isRetainSsbpData("ui_loading_wait"));
    EXPECT_FALSE(ClearTextureCacheScene::isEternitySsbpData("ui_loading_wait")) << "a second call adds nothing";

    ClearTextureCacheScene* transition = enterTransition(ClearTextureCacheScene::SCENE_SPLASH, 2);
    ASSERT_NE(transition, nullptr);
    transition->unscheduleUpdate();
    updatesUntilDone(transition);
    // What stays is the retained file and the eternal data of the busy overlay and of every scene's tap effect,
    // with whatever earlier screens of this process retained; the two loaded files are gone.
    std::vector<std::string> kept = engine::AnimeDataStore::getInstance().getLoadedDataKeys();
    for (const char* key : {"ui_loading", "ui_loading_wait", "ui_tap_effect"})
        EXPECT_NE(std::find(kept.begin(), kept.end(), key), kept.end()) << key;
    for (const std::string& key : kept) EXPECT_TRUE(ClearTextureCacheScene::isRetainSsbpData(key)) << key;
    for (const char* key : {"data0", "data1"}) EXPECT_EQ(std::find(kept.begin(), kept.end(), key), kept.end()) << key;
}

TEST_F(StartUpTest, TheMovieResumesWhereItWasAfterEachTripToTheBackground) {
    auto* movie = firstFrameOf<TitleMovieScene>(TitleMovieScene::createScene());
    ASSERT_NE(movie, nullptr);
    const int64_t started = movie->getStartTime();

    engine::Clock::setNowMs(started + 12'000);
    EventManager::dispatch(GameEvent::ENTER_BACKGROUND);
    engine::Clock::advanceMs(60'000);
    EventManager::dispatch(GameEvent::ENTER_FOREGROUND);
    EXPECT_EQ(movie->getStartTime(), engine::Clock::nowMs() - 12'000);
    EXPECT_NE(movie->getStartTime(), started);

    // Five seconds more of play, then away again: it resumes at 17 s, not at 5 s.
    engine::Clock::advanceMs(5'000);
    EventManager::dispatch(GameEvent::ENTER_BACKGROUND);
    engine::Clock::advanceMs(30'000);
    EventManager::dispatch(GameEvent::ENTER_FOREGROUND);
    EXPECT_EQ(movie->getStartTime(), engine::Clock::nowMs() - 17'000);
}

// The two lines of the notice are white over the see-through shade: the shade's opacity does not grey them.
TEST_F(StartUpTest, TheLoadingNoticesLinesAreDrawnWhiteOverItsShade) {
    auto* notice = firstFrameOf<LoadNoticeScene>(LoadNoticeScene::createScene());
    ASSERT_NE(notice, nullptr);
    int lines = 0;
    for (engine::Node* child : notice->getChildren()) {
        auto* shade = dynamic_cast<engine::LayerColor*>(child);
        if (!shade) continue;
        EXPECT_EQ(shade->getDisplayedOpacity(), 180);
        for (engine::Node* line : shade->getChildren()) {
            if (!dynamic_cast<engine::Label*>(line)) continue;
            ++lines;
            EXPECT_EQ(line->getDisplayedOpacity(), 255);
            EXPECT_EQ(line->getDisplayedColor(), engine::Color3B(255, 255, 255));
        }
    }
    EXPECT_EQ(lines, 2);
}

TEST_F(StartUpTest, TheLoadingNoticeIgnoresTapsAndLeavesAfterItsTime) {
    auto* notice = firstFrameOf<LoadNoticeScene>(LoadNoticeScene::createScene());
    ASSERT_NE(notice, nullptr);
    const auto tap = [] {
        director()->getView()->touchBeganAt(1, {375, 667});
        director()->getView()->touchEndedAt(1, {375, 667});
    };
    tap();
    EXPECT_EQ(engine::MainQueue::pendingCount(), 0u) << "a tap does not shorten the notice";
    int frame = 1;
    while (notice->getRemainingTime() > 0 && frame < 400) {
        frames(1);
        ++frame;
        if (notice->getRemainingTime() > 0) {
            EXPECT_EQ(engine::MainQueue::pendingCount(), 0u);
        }
    }
    EXPECT_NEAR(frame / 60.0, 2.5, 2.0 / 60);
    EXPECT_EQ(engine::MainQueue::pendingCount(), 1u) << "the title is asked for once";
    tap();
    EXPECT_EQ(engine::MainQueue::pendingCount(), 1u);
}

}  // namespace
