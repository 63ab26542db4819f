// The runner against a small compiled layout: finding parts by name the way a finger hits them, taps through
// the real touch dispatcher, the miss check with its excuses, failure reports and repeatable pictures.
#include "Tools/drive/Driver.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <thread>

#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Anime/AnimePlayer.h"
#include "Engine/Base/Clock.h"
#include "Engine/Base/MissLog.h"
#include "Engine/Core/ActionInstant.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/EventListener.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Touch.h"
#include "Engine/Core/View.h"
#include "Engine/Platform/Downloader.h"
#include "Engine/Platform/HttpClient.h"
#include "Engine/Platform/TaskPool.h"
#include "Engine/Platform/TlsTestServer.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/LayerColor.h"
#include "Engine/Render/RenderDevice.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/UI/EditBox.h"
#include "Tools/assetc/LayoutCompiler.h"
#include "Tools/drive/LookCheck.h"
#include "Tools/drive/PartFinder.h"
#include "Tools/drive/Registry.h"
#include "Tools/drive/Repeat.h"

using namespace engine;

namespace {

// Null parts have their position at the bottom left and their size from w and h.
const char* const SCREEN = R"(pack btn
  part face null x=-30 y=-15 w=60 h=30
  part _hit_area null x=-10 y=-5 sx=20 sy=10 w=1 h=1
  motion looks frames=1
pack screen
  part back null x=-200 y=0 w=100 h=100
  part panel null
    part label null x=100 y=50 w=40 h=20
  part gone null x=0 y=200 w=10 h=10
  part btn_ok instance btn/looks x=0 y=-200
  motion main frames=2
    hide gone
)";

class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("drive_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        assetc::LayoutSource source(dir_.string());
        source.addText("screen.layout", SCREEN);
        AnimeDataStore::getInstance().addProject(
            "screen", std::make_shared<AnimeProject>(assetc::compileLayout(source.lines(), dir_.string())));
    }
    void TearDown() override {
        AnimeDataStore::getInstance().removeData("screen");
        std::filesystem::remove_all(dir_);
    }

    drive::Options options(const std::string& shots = "") {
        drive::Options o;
        o.packageDir = MIPO_PACKAGE_DIR;  // the game font
        o.shotsDir = shots.empty() ? (dir_ / "shots").string() : shots;
        return o;
    }
    // The screen's player at the middle of the design area, (375, 667).
    static AnimePlayer* showScreen(drive::Driver& d) {
        Scene* scene = d.freshScene();
        AnimePlayer* player = AnimePlayer::create("screen");
        player->setPosition(375, 667);
        player->setName("first");
        scene->addChild(player);
        player->play("screen/main", 1);
        d.step(1);
        return player;
    }
    static std::vector<drive::Line> lines(const std::string& text) {
        return drive::parseScript(text, "flow.txt", "/nonexistent");
    }
    std::filesystem::path dir_;
};

// A server on loopback whose answers take as long as their address says: /answer/MS answers after MS
// milliseconds, and /file/MS sends a file in four parts with MS milliseconds before each.
class SlowServer {
public:
    static constexpr size_t PART = 40000;
    SlowServer() {
        server_.get(R"(/answer/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(req.matches[1])));
            res.set_content("answer " + std::string(req.matches[1]), "text/plain");
        });
        server_.get(R"(/file/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const int ms = std::stoi(req.matches[1]);
            res.set_content_provider(4 * PART, "application/octet-stream",
                                     [ms](size_t offset, size_t, httplib::DataSink& sink) {
                                         std::this_thread::sleep_for(std::chrono::milliseconds(ms));
                                         const std::string part(PART, char('a' + offset / PART));
                                         return sink.write(part.data(), part.size());
                                     });
        });
        server_.start();
    }
    std::string url(const std::string& path) const { return server_.url() + path; }
    std::string certFile() const { return server_.certFile(); }

private:
    testing_support::TlsTestServer server_;
};

void expectAt(Vec2 got, Vec2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
}

}  // namespace

TEST_F(DriverTest, PartsAreFoundByNameAndPathFrontFirstAndOnlyWhenDrawn) {
    drive::Driver d(options());
    AnimePlayer* player = showScreen(d);
    Scene* scene = d.scene();

    auto centre = [&](const std::string& path) {
        std::optional<drive::FoundPart> found = drive::findVisiblePart(scene, path);
        return found ? found->centre : Vec2(-1, -1);
    };
    expectAt(centre("back"), {375 - 200 + 50, 667 + 50}, "back");
    expectAt(centre("label"), {375 + 100 + 20, 667 + 50 + 10}, "label");
    expectAt(centre("panel/label"), {375 + 100 + 20, 667 + 50 + 10}, "panel/label");
    // A button is tapped at the middle of its hit area; a name with ':' is tried again with '_', as the
    // player does.
    expectAt(centre("btn:ok"), {375, 667 - 200}, "btn:ok");
    expectAt(centre("btn_ok"), {375, 667 - 200}, "btn_ok");
    expectAt(centre("first/btn:ok/face"), {375, 667 - 200}, "first/btn:ok/face");
    EXPECT_FALSE(drive::findVisiblePart(scene, "gone")) << "hidden by the motion";
    EXPECT_FALSE(drive::findVisiblePart(scene, "panel/back")) << "back is not inside panel";
    EXPECT_FALSE(drive::findVisiblePart(scene, "nothing"));
    EXPECT_EQ(MissLog::count(), 0u) << "looking for parts records no miss";

    // A second player, added later, is in front; a path picks the first.
    AnimePlayer* second = AnimePlayer::create("screen");
    second->setPosition(385, 667);
    second->setName("second");
    scene->addChild(second);
    second->play("screen/main", 1);
    d.step(1);
    expectAt(centre("back"), {385 - 200 + 50, 667 + 50}, "back in front");
    expectAt(centre("first/back"), {375 - 200 + 50, 667 + 50}, "first/back");
    // A hidden part hides what is inside it, uncovering the one behind.
    second->setPartVisible("panel", false);
    d.step(1);
    expectAt(centre("label"), {375 + 100 + 20, 667 + 50 + 10}, "label once the front panel is hidden");
    player->setVisible(false);
    EXPECT_FALSE(drive::findVisiblePart(scene, "first/back"));
    EXPECT_THROW(d.partCentre("first/back"), drive::Failure);
}

TEST_F(DriverTest, TapsAndDragsGoThroughTheTouchDispatcher) {
    drive::Driver d(options());
    showScreen(d);
    std::vector<std::string> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    auto where = [](Touch* t) {
        return std::to_string(int(t->getLocation().x)) + "," + std::to_string(int(t->getLocation().y));
    };
    listener->onTouchBegan = [&](Touch* t, Event*) {
        seen.push_back("began " + where(t));
        return true;
    };
    listener->onTouchMoved = [&](Touch*, Event*) { seen.push_back("moved"); };
    listener->onTouchEnded = [&](Touch* t, Event*) { seen.push_back("ended " + where(t)); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, d.scene());

    drive::runLine(d, lines("tap btn:ok")[0]);
    EXPECT_EQ(seen, (std::vector<std::string>{"began 375,467", "ended 375,467"}));

    seen.clear();
    drive::runLine(d, lines("drag back \"10,20\"")[0]);
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen.front(), "began 225,717");
    EXPECT_EQ(seen[1], "moved");
    EXPECT_EQ(seen.back(), "ended 10,20");

    EXPECT_THROW(drive::runLine(d, lines("tap gone")[0]), drive::Failure);
}

// A tall phone enlarges the design area to 750 x 1625 and the game centres its 750 x 1334 layout in it, so a
// point written against the layout lands 145.5 points higher, where the layout's button now stands.
TEST_F(DriverTest, PointsOfTheLayoutFollowItToTheMiddleOfATallScreen) {
    drive::Driver d(options());
    auto tall = std::make_unique<HeadlessView>(Size(1080, 2340));
    tall->setDesignResolutionSize(750, 1334, ResolutionPolicy::ShowAll);
    Director::getInstance()->setView(std::move(tall));
    ASSERT_EQ(Director::getInstance()->getWinSize().height, 1625);
    AnimePlayer* player = showScreen(d);
    player->setPosition(375, 1625 / 2.0f);
    std::vector<Vec2> began;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* t, Event*) {
        began.push_back(t->getLocation());
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, d.scene());

    drive::runLine(d, lines("tap-at 375 467")[0]);
    drive::runLine(d, lines("drag \"10,20\" btn:ok")[0]);
    ASSERT_EQ(began.size(), 2u);
    expectAt(began[0], {375, 612.5f}, "tap-at");
    expectAt(began[1], {10, 165.5f}, "drag from a point");
    expectAt(d.partCentre("btn:ok"), {375, 612.5f}, "the button");
}

TEST_F(DriverTest, TypingGoesToTheFocusedEditBoxAndBackIsAKeyRelease) {
    drive::Driver d(options());
    Scene* scene = d.freshScene();
    auto* box = EditBox::create({400, 60});
    box->setName("name_box");
    box->setPosition(375, 900);
    scene->addChild(box);
    d.step(1);
    EXPECT_THROW(drive::runLine(d, lines("type hello")[0]), drive::Failure) << "nothing has the focus";

    drive::runLine(d, lines("tap name_box")[0]);
    drive::runLine(d, lines("type \"蜜波 1\"")[0]);
    EXPECT_EQ(box->getText(), "蜜波 1");
    EXPECT_EQ(d.run(lines("check text[name_box] == \"蜜波 1\"\n")), 0);

    std::vector<std::string> keys;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [&](KeyCode key, Event*) { keys.push_back("down " + std::to_string(int(key))); };
    listener->onKeyReleased = [&](KeyCode key, Event*) { keys.push_back("up " + std::to_string(int(key))); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    drive::runLine(d, lines("back")[0]);
    EXPECT_EQ(keys, (std::vector<std::string>{"down 6", "up 6"}));
}

TEST_F(DriverTest, UnexcusedMissesFailAndExcusesAreSpentOnce) {
    drive::Driver d(options());
    showScreen(d);
    struct Case {
        const char* script;
        bool passes;
        const char* message;
    } cases[] = {
        {"wait 0.1\n", true, ""},
        // Asking the player for a part it lacks records a miss.
        {"check motion[nothing] == x\n", false, "no visible part"},
        {"expect-miss part none_1 \"not drawn yet\"\nwait 0.1\n", false, "never happened"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        int result = d.run(lines(c.script));
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, c.passes ? 0 : 1) << c.script << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }

    MissLog::record("text", "T_HELLO", "texts");
    testing::internal::CaptureStderr();
    EXPECT_EQ(d.run(lines("wait 0.1\n")), 1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("flow.txt:1: wait: recorded miss: text \"T_HELLO\" in \"texts\""), std::string::npos) << err;
    EXPECT_NE(err.find("open windows:"), std::string::npos);
    EXPECT_NE(err.find("AnimePlayer"), std::string::npos) << err;
    EXPECT_NE(err.find("motion main"), std::string::npos) << err;
    if (RenderDevice::shared()) {
        EXPECT_TRUE(std::filesystem::exists(d.shotsDir() + "/failure.png"));
    }
}

TEST_F(DriverTest, AnExcuseCoversOneMissOfItsKindAndName) {
    drive::Driver d(options());
    showScreen(d);
    d.excuseMiss("part", "nope", "the art comes later", lines("wait 0\n")[0]);
    MissLog::record("part", "nope", "screen");
    EXPECT_NO_THROW(d.checkMisses(true));
    // Spent: the same miss in another player fails.
    MissLog::record("part", "nope", "other");
    EXPECT_THROW(d.checkMisses(false), drive::Failure);
    EXPECT_THROW(d.excuseMiss("part", "x", "", lines("wait 0\n")[0]), drive::Failure) << "an excuse needs a reason";
}

TEST_F(DriverTest, AShotFailsOnTheLookOfItsPictureUnlessExcused) {
    if (!RenderDevice::shared()) GTEST_SKIP() << "no renderer to draw the picture";
    struct Case {
        const char* script;
        bool passes;
        const char* message;
    } cases[] = {
        {"shot look\n", false, "expect-look outside \"伸出盤外的一行字\" REASON"},
        {"expect-look outside \"伸出盤外的一行字\" \"the plate grows later\"\nshot look\nshot again\n", true, ""},
        {"expect-look outside \"伸出盤外的一行字\" \"the plate grows later\"\n"
         "expect-look contrast \"在盤上\" \"not so\"\nshot look\n",
         false, "never found:\n    flow.txt:2: contrast \"在盤上\""},
        {"expect-look crooked \"在盤上\" \"no such kind\"\n", false, "no look finding is of the kind"},
    };
    for (const Case& c : cases) {
        drive::Driver d(options());
        Scene* scene = d.freshScene();
        // The screen is as light as the plate, so that the text running off the plate stays readable.
        scene->addChild(LayerColor::create(Color4B(255, 250, 235, 255), 750, 1334));
        LayerColor* plate = LayerColor::create(Color4B(255, 244, 214, 255), 300, 100);
        plate->setPosition(100, 600);
        scene->addChild(plate);
        for (auto [words, x] : {std::pair{"在盤上", 20.f}, std::pair{"伸出盤外的一行字", 200.f}}) {
            Label* label = Label::createWithTTF(words, Label::GAME_FONT, 30);
            label->setTextColor(Color4B(107, 83, 63, 255));
            label->setAnchorPoint(Vec2(0, 0));
            label->setPosition(x, 30);
            plate->addChild(label);
        }
        d.step(1);
        testing::internal::CaptureStderr();
        int result = d.run(lines(c.script));
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, c.passes ? 0 : 1) << c.script << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

// A plate drawn after a text and over all of it: an opaque one hides it (here one of the text's own colour, so
// that its pixels alone would pass for the text), a see-through one dims it on purpose; a shade over half of
// it leaves it to be read.
TEST_F(DriverTest, APlateDrawnOverAWholeTextHidesOrDimsIt) {
    if (!RenderDevice::shared()) GTEST_SKIP() << "no renderer to draw the picture";
    const Color3B faint(200, 186, 170);
    struct Case {
        const char* what;
        Color3B cover;
        uint8_t opacity;
        float width;  // of the cover, over the text's 240
        bool found;
    } cases[] = {
        {"nothing over it", {}, 0, 0, true},
        {"an opaque panel", Color3B(205, 190, 176), 255, 300, false},
        {"a light shade", Color3B(0, 0, 0), 12, 300, false},
        {"a shade over half of it", Color3B(0, 0, 0), 12, 120, true},
    };
    for (const Case& c : cases) {
        drive::Driver d(options());
        Scene* scene = d.freshScene();
        scene->addChild(LayerColor::create(Color4B(255, 250, 235, 255), 750, 1334));
        Label* label = Label::createWithTTF("淡淡的一行字", Label::GAME_FONT, 40);
        label->setTextColor(Color4B(faint.r, faint.g, faint.b, 255));
        label->setAnchorPoint(Vec2(0, 0));
        label->setPosition(100, 600);
        scene->addChild(label);
        if (c.opacity > 0) {
            LayerColor* cover = LayerColor::create(Color4B(c.cover.r, c.cover.g, c.cover.b, 255), c.width, 100);
            cover->setOpacity(c.opacity);
            cover->setPosition(80, 580);
            scene->addChild(cover);
        }
        d.step(1);
        RefPtr<Image> picture(RenderTexture::captureScreen());
        ASSERT_TRUE(picture);
        const Size size(float(picture->getWidth()), float(picture->getHeight()));
        bool found = false;
        for (const drive::look::Finding& f : drive::look::checkScreen(drive::look::readScreen(scene, size), *picture))
            found = found || (f.kind == "contrast" && f.subject == "淡淡的一行字");
        EXPECT_EQ(found, c.found) << c.what;
    }
}

TEST_F(DriverTest, BadLinesFailBeforeAnythingRuns) {
    drive::Driver d(options());
    int frames = int(Director::getInstance()->getTotalFrames());
    for (const char* script : {"wait 1\nfly away\n", "wait 1\ntap\n", "wait 1\ncheck frames ==\n"}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(d.run(lines(script)), 1) << script;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("flow.txt:2:"), std::string::npos) << err;
    }
    EXPECT_EQ(int(Director::getInstance()->getTotalFrames()), frames + 0) << "the waits ran";
    testing::internal::CaptureStderr();
    EXPECT_EQ(d.run(lines("check frames <= 0\n")), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("wanted <= \"0\""), std::string::npos);
    EXPECT_EQ(d.run(lines("check frames > 0\ncheck date == 2026-04-01T03:00:00\nclock +1h\n"
                          "check date contains T04:00:00\nclock set 2030-01-02\ncheck date == 2030-01-02T00:00:00\n")),
              0);
}

TEST_F(DriverTest, TwoRunsWithOneSeedDrawTheSamePictures) {
    if (!RenderDevice::shared()) GTEST_SKIP() << "no display for a renderer on this machine";
    // Random rows of stripes: the same seed draws the same, another seed does not.
    static drive::VerbRegistrar stripes{
        {"test-random-stripes", "test-random-stripes", "", 0, 0, [](drive::Driver& d, const drive::Line&) {
             Scene* scene = d.freshScene();
             for (int i = 0; i < 20; ++i) {
                 auto* layer = LayerColor::create(Color4B(uint8_t(Random::range(0, 255)), 90, 160, 255), 750, 40);
                 layer->setPosition(0, float(Random::range(0, 1300)));
                 scene->addChild(layer);
             }
             d.step(1);
         }}};
    std::vector<drive::Line> script = lines("test-random-stripes\nshot a\nwait 1\ntest-random-stripes\nshot b\n");
    std::string base = (dir_ / "twice").string();
    testing::internal::CaptureStdout();
    EXPECT_EQ(drive::runTwice(script, options(base)), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(std::filesystem::exists(base + "/first/a.png"));
    EXPECT_TRUE(drive::differingPictures(base + "/first", base + "/second").empty());

    drive::Options other = options(base + "/other");
    other.seed = 2;
    {
        drive::Driver d(other);
        EXPECT_EQ(d.run(script), 0);
    }
    EXPECT_EQ(drive::differingPictures(base + "/first", base + "/other"), (std::vector<std::string>{"a.png", "b.png"}));
}

// A run decodes the pictures it asks for in the background at once, so that they reach their pages in the same
// order each time; a run that measures a player's frames leaves them to the worker, as the game does.
TEST_F(DriverTest, PicturesAskedForInTheBackgroundDecodeAtOnceUnlessTheRunLeavesThemToTheWorker) {
    const std::string picture = "ui/texture/ui_common_parts.png";
    TextureCache& cache = TextureCache::getInstance();
    for (bool atOnce : {true, false}) {
        drive::Options o = options();
        o.decodeAtOnce = atOnce;
        drive::Driver d(o);
        cache.removeTextureForKey(picture);
        // The worker is held, so a picture left to it cannot have decoded before it is let go.
        std::promise<void> release;
        std::shared_future<void> held = release.get_future().share();
        TaskPool::getInstance().enqueue([held] { held.wait(); });
        Texture2D* got = nullptr;
        cache.addImageAsync(picture, [&got](Texture2D* texture) { got = texture; });
        cache.fileDecoded();
        EXPECT_EQ(cache.isDecoding(picture), !atOnce) << "at once " << atOnce;
        release.set_value();
        cache.finishPending();
        EXPECT_NE(got, nullptr) << "at once " << atOnce;
    }
}

TEST_F(DriverTest, AFrameWaitsForAnimationDataReadInTheBackground) {
    // The read of a pipe holds the store's worker until something writes to it, here well into the frame's wait:
    // the answer still comes in that frame.
    drive::Driver d(options());
    const std::string pipe = (dir_ / "held.ssbp").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    int answers = 0;
    AnimeDataStore::getInstance().addDataAsync(pipe, [&answers](const std::string&, bool) { ++answers; });
    std::thread writer([pipe] {
        // The worker finds no size to a pipe and may close it before the words go in: the write then fails here
        // rather than ending the test program.
        sigset_t brokenPipe;
        sigemptyset(&brokenPipe);
        sigaddset(&brokenPipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        std::ofstream(pipe) << "not a project";
    });
    d.step(1);
    writer.join();
    EXPECT_EQ(answers, 1);
}

TEST_F(DriverTest, AFrameWaitsForEveryAnswerAndDownloadOnTheWay) {
    SlowServer server;
    drive::Driver d(options());
    HttpClient* client = HttpClient::getInstance();
    client->setSslVerification(server.certFile());
    // However long the server takes, whatever was sent before a frame has arrived by that frame, at the same
    // game time: two queued requests, one sent beside them, and a download that comes in parts.
    for (int ms : {0, 60}) {
        std::map<std::string, int64_t> arrivedAt;
        const auto request = [&](const char* label, int wait) {
            const std::string number = std::to_string(wait);
            RefPtr<HttpRequest> r = HttpRequest::create();
            r->setUrl(server.url("/answer/" + number));
            r->setResponseCallback([&arrivedAt, label, number](HttpClient*, HttpResponse* response) {
                EXPECT_EQ(response->getResponseDataString(), "answer " + number);
                arrivedAt[label] = Clock::nowMs();
            });
            return r;
        };
        client->send(request("queued", 0));
        client->send(request("queued after", ms));
        client->sendImmediate(request("beside", 2 * ms));
        Downloader::Hints hints;
        hints.caFile = server.certFile();
        Downloader downloader(hints);
        int64_t downloaded = 0;
        downloader.onTaskProgress = [&](const DownloadTask&, int64_t bytes, int64_t, int64_t) { downloaded += bytes; };
        downloader.onFileTaskSuccess = [&](const DownloadTask&) { arrivedAt["file"] = Clock::nowMs(); };
        downloader.createDownloadFileTask(server.url("/file/" + std::to_string(ms)), (dir_ / "file.bin").string());

        d.step(1);
        const int64_t frameAt = Clock::nowMs();
        EXPECT_EQ(arrivedAt,
                  (std::map<std::string, int64_t>{
                      {"queued", frameAt}, {"queued after", frameAt}, {"beside", frameAt}, {"file", frameAt}}))
            << "with answers " << ms << " ms apart";
        EXPECT_EQ(downloaded, int64_t(4 * SlowServer::PART));
        EXPECT_EQ(client->pendingCount(), 0u);
    }
    HttpClient::destroyInstance();
}

TEST_F(DriverTest, ANewSceneThatTheGameReplacesInItsFirstFrameFails) {
    drive::Driver d(options());
    Scene* current = d.freshScene();
    // The game's own scene change, made by the old scene during the frame that was to show the new one.
    current->runAction(CallFunc::create([] { Director::getInstance()->replaceScene(Scene::create()); }));
    EXPECT_THROW(d.freshScene(), drive::Failure);
    // Without the game's change the new scene is the one that shows.
    Scene* quiet = d.freshScene();
    EXPECT_EQ(d.scene(), quiet);
}

TEST_F(DriverTest, RunHooksStartAfterTheEngineAndStopBeforeItGoes) {
    static std::vector<std::string> calls;
    static bool active = false;
    static drive::RunHookRegistrar hooks{[](drive::Driver& d) {
                                             if (active)
                                                 calls.push_back(d.scene() ? "start with a scene" : "start without");
                                         },
                                         [](drive::Driver& d) {
                                             if (active)
                                                 calls.push_back(d.scene() ? "stop with a scene" : "stop without");
                                         }};
    active = true;
    { drive::Driver d(options()); }
    active = false;
    EXPECT_EQ(calls, (std::vector<std::string>{"start with a scene", "stop with a scene"}));
}
