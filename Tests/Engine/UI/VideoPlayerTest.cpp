/*
 * Tests a video player against a real movie encoded for each test, with time driven by the frames
 * the fixture runs. A listener puts the events of every player in a test into one list, and the
 * picture shown is recognised by the colour of its centre pixel. At sixty frames a second and ten
 * pictures a second, each picture lasts six frames. The tests cover play, pause, seek, stop,
 * removal, bad files, skipping and the placing of the picture.
 */
#include "Engine/UI/VideoPlayer.h"

#include <gtest/gtest.h>

#include "Engine/Core/ActionInterval.h"
#include "Engine/Core/EngineFixture.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/LogCapture.h"
#include "Engine/Platform/TempDir.h"
#include "Engine/Render/RenderTestSupport.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/UI/MovieFiles.h"

using engine::Color4B;
using engine::FileUtils;
using engine::VideoPlayer;
using Event = engine::VideoPlayer::EventType;

namespace {

// A movie of ten pictures at ten a second, 32 x 18 pixels.
class VideoPlayerTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The file utilities are shared by the whole process, so the search paths are kept here
        // and put back in TearDown.
        saved_ = FileUtils::getInstance().getSearchPaths();
        FileUtils::getInstance().setSearchPaths({dir.path()});
        // TearDown runs after a skip too, so the paths are restored in that case as well.
        if (!testing_support::writeMovie(dir / "movie.mp4", 32, 18, 10, 10)) GTEST_SKIP() << "no MPEG-4 encoder";
    }
    void TearDown() override {
        FileUtils::getInstance().setSearchPaths(saved_);
        EngineTest::TearDown();
    }
    VideoPlayer* addPlayer(const std::string& file = "movie.mp4") {
        VideoPlayer* player = VideoPlayer::create();
        player->setContentSize(engine::Size(100, 100));
        player->setPosition(engine::Vec2(375, 667));
        player->setFileName(file);
        // Added before anything plays, so the first event is recorded too.
        player->addEventListener([this](engine::Ref*, Event type) { events.push_back(type); });
        scene_->addChild(player);
        return player;
    }
    // The picture shown is the movie's picture `index`.
    static ::testing::AssertionResult shows(VideoPlayer* player, int index) {
        if (!player->getTexture()) return ::testing::AssertionFailure() << "no picture";
        return enginetest::near(player->getTexture()->getImage()->getPixel(16, 9), testing_support::movieColor(index),
                                14);
    }

    testing_support::TempDir dir;
    std::vector<Event> events;

private:
    std::vector<std::string> saved_;
};

TEST_F(VideoPlayerTest, PlaysOnTheEngineClockAndCompletesOnce) {
    VideoPlayer* player = addPlayer();
    player->play();
    EXPECT_EQ(events, (std::vector<Event>{Event::PLAYING}));
    EXPECT_TRUE(player->isPlaying());
    EXPECT_NEAR(player->getDuration(), 1.0f, 0.01f);
    EXPECT_TRUE(shows(player, 0));
    frames(30);  // 0.5 s
    EXPECT_TRUE(shows(player, 5));
    // 59 frames, about 0.98 s: the last picture is up, but its time has not run out.
    frames(29);
    EXPECT_TRUE(shows(player, 9));
    EXPECT_EQ(events.size(), 1u);
    frames(1);  // 1.0 s: the last picture has had its tenth of a second
    EXPECT_EQ(events, (std::vector<Event>{Event::PLAYING, Event::COMPLETED}));
    EXPECT_FALSE(player->isPlaying());
    // After the end nothing more is raised, and the last picture stays up.
    frames(60);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_TRUE(shows(player, 9));
    EXPECT_NEAR(player->getDuration(), 1.0f, 0.01f);

    // Played again, it starts over.
    player->play();
    EXPECT_TRUE(shows(player, 0));
    EXPECT_EQ(events.back(), Event::PLAYING);
}

TEST_F(VideoPlayerTest, PauseHoldsThePictureAndSeekJumps) {
    VideoPlayer* player = addPlayer();
    player->play();
    frames(12);  // 0.2 s
    player->pause();
    // Two seconds, longer than the movie, so a clock that kept running would have ended it.
    frames(120);
    EXPECT_TRUE(shows(player, 2));
    EXPECT_NEAR(player->getCurrentTime(), 0.2f, 0.001f);
    player->resume();
    player->seekTo(0.7f);
    // No frame has run since the seek, so the seek itself must bring up the new picture.
    EXPECT_TRUE(shows(player, 7));
    frames(12);
    EXPECT_TRUE(shows(player, 9));
    // 0.7 s and 18 frames make 1.0 s, the end of the movie.
    frames(6);
    EXPECT_EQ(events, (std::vector<Event>{Event::PLAYING, Event::PAUSED, Event::PLAYING, Event::COMPLETED}));
    // Seeking back before playing again starts there.
    player->seekTo(0.4f);
    player->play();
    EXPECT_TRUE(shows(player, 4));
}

TEST_F(VideoPlayerTest, StoppingRaisesStoppedAndRemovingRaisesNothing) {
    VideoPlayer* stopped = addPlayer();
    stopped->play();
    frames(3);
    stopped->stop();
    // A second stop, and a pause once stopped, must raise nothing.
    stopped->stop();
    stopped->pause();
    EXPECT_EQ(events, (std::vector<Event>{Event::PLAYING, Event::STOPPED}));

    events.clear();
    VideoPlayer* removed = addPlayer();
    removed->play();
    removed->removeFromParent();
    // Twice the movie's length, enough for a COMPLETED event to appear if the removed player were
    // still running.
    frames(120);
    EXPECT_EQ(events, (std::vector<Event>{Event::PLAYING}));
}

TEST_F(VideoPlayerTest, LeavingTheSceneHoldsTheNodeAndAStrayPauseDoesNotStopPlay) {
    engine::RefPtr<VideoPlayer> player = addPlayer();
    player->runAction(engine::MoveBy::create(1, engine::Vec2(100, 0)));
    frames(6);
    float x = player->getPositionX();
    // Without cleanup the move action is kept but held: x stands still outside the scene and goes
    // on from there once the node is back.
    player->removeFromParentAndCleanup(false);
    frames(30);
    EXPECT_FLOAT_EQ(player->getPositionX(), x);
    scene_->addChild(player.get());
    frames(6);
    EXPECT_GT(player->getPositionX(), x);

    // A pause before anything plays holds nothing once play starts.
    player->pause();
    player->play();
    frames(30);  // 0.5 s
    EXPECT_TRUE(shows(player.get(), 5));
}

TEST_F(VideoPlayerTest, UnplayableFilesCompleteOnceWithALogLine) {
    FileUtils::getInstance().writeStringToFile("not a movie at all", dir / "broken.mp4");
    std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(dir / "movie.mp4");
    // Keeps just the first 40 bytes, so the file begins like a real movie but holds no whole one.
    bytes.resize(40);
    FileUtils::getInstance().writeDataToFile(bytes, dir / "cut.mp4");
    for (const char* file : {"missing.mp4", "broken.mp4", "cut.mp4"}) {
        events.clear();
        // A fresh capture for each file, so the count below covers that file alone.
        testing_support::LogCapture log;
        VideoPlayer* player = addPlayer(file);
        player->play();
        // The failure is not reported from inside play(): the event comes with a later frame.
        EXPECT_TRUE(events.empty()) << file;
        frames(30);
        EXPECT_EQ(events, (std::vector<Event>{Event::COMPLETED})) << file;
        EXPECT_EQ(log.countContaining(file), 1u) << file;
        EXPECT_FALSE(player->isPlaying());
        player->removeFromParent();
    }
}

TEST_F(VideoPlayerTest, TapsAndTheBackKeySkipOnlyWhenAllowed) {
    VideoPlayer* player = addPlayer();
    player->play();
    // Far outside the player's own box, so with skipping on, the same tap shows that a tap
    // anywhere on the screen counts.
    tap(engine::Vec2(10, 10));
    view_->handleKey(engine::KeyCode::Back, true);
    view_->handleKey(engine::KeyCode::Back, false);
    frames(1);
    EXPECT_TRUE(player->isPlaying());

    player->setSkipEnabled(true);
    tap(engine::Vec2(10, 10));
    EXPECT_EQ(events, (std::vector<Event>{Event::PLAYING, Event::STOPPED}));

    player->play();
    view_->handleKey(engine::KeyCode::Back, true);
    EXPECT_TRUE(player->isPlaying());  // the back key acts when released
    view_->handleKey(engine::KeyCode::Back, false);
    EXPECT_EQ(events.back(), Event::STOPPED);
    // PLAYING and STOPPED twice over: once for the tap and once for the back key.
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(VideoPlayerTest, KeepsTheAspectRatioWithBlackBars) {
    VideoPlayer* player = addPlayer();
    player->setAnchorPoint(engine::Vec2(0, 0));
    player->setPosition(engine::Vec2(0, 0));
    player->play();
    const engine::AffineTransform identity;
    // The movie is 32 x 18, so at a width of 100 it is 100 * 18 / 32 = 56.25 high, and half of the
    // remaining 43.75 lies below it.
    EXPECT_EQ(player->getPictureRect(identity), engine::Rect(0, 21.875f, 100, 56.25f));
    player->setKeepAspectRatioEnabled(false);
    EXPECT_EQ(player->getPictureRect(identity), engine::Rect(0, 0, 100, 100));
    player->setFullScreenEnabled(true);
    // Full screen takes the whole 750 x 1334 view instead of the node's 100 x 100 box.
    EXPECT_EQ(player->getPictureRect(identity), engine::Rect(0, 0, 750, 1334));
    player->setFullScreenEnabled(false);

    // The checks above are plain geometry; those from here on need a device to draw with.
    REQUIRE_RENDER_DEVICE(device);
    player->setKeepAspectRatioEnabled(true);
    engine::RefPtr<engine::RenderTexture> target = engine::RenderTexture::create(100, 100);
    // Cleared to white, so black pixels at the edges can only come from bars the player draws.
    target->setClearColor(Color4B(255, 255, 255, 255));
    ASSERT_TRUE(target->render(player));
    engine::RefPtr<engine::Image> image = target->newImage();
    EXPECT_TRUE(enginetest::near(enginetest::pixelAt(*image, 50, 50), testing_support::movieColor(0), 14));
    // y 5 and y 95 lie in the two bars, which take up the outer 21.875 points on each side.
    EXPECT_TRUE(enginetest::near(enginetest::pixelAt(*image, 50, 5), Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(enginetest::near(enginetest::pixelAt(*image, 50, 95), Color4B(0, 0, 0, 255)));
}

}  // namespace
