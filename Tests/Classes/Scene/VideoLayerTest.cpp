// The movie layer: a tap or the back key stops a movie that may be skipped, and the callback hears one stopped
// event; a movie that may not be skipped plays on through both.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Classes/UI/UiFixture.h"
#include "Core/ConfigData.h"
#include "Scene/VideoLayer.h"

namespace {

using Event = engine::VideoPlayer::EventType;

class VideoLayerTest : public uitest::UiScreen {
protected:
    VideoLayer* playOpening(bool skip) {
        VideoLayer* layer = VideoLayer::create();
        scene_->addChild(layer, 1000);
        layer->play(
            "opening.mp4", [this](engine::Ref*, Event type) { events.push_back(type); }, skip);
        frames(2);
        return layer;
    }
    long stops() const { return std::count(events.begin(), events.end(), Event::STOPPED); }
    void skipBy(bool tapping) {
        if (tapping)
            tap({375, 667});
        else
            backKey();
        frames(2);
    }
    std::vector<Event> events;
};

TEST_F(VideoLayerTest, ATapOrTheBackKeyStopsASkippableMovieOnce) {
    for (bool tapping : {true, false}) {
        events.clear();
        VideoLayer* layer = playOpening(true);
        ASSERT_TRUE(layer->isPlaying());
        skipBy(tapping);
        EXPECT_FALSE(layer->isPlaying()) << tapping;
        EXPECT_EQ(stops(), 1) << tapping;
        skipBy(tapping);
        EXPECT_EQ(stops(), 1) << tapping;
        layer->removeFromParent();
    }
}

TEST_F(VideoLayerTest, AMovieThatCannotBeSkippedPlaysOn) {
    VideoLayer* layer = playOpening(false);
    skipBy(true);
    skipBy(false);
    EXPECT_TRUE(layer->isPlaying());
    EXPECT_EQ(stops(), 0);
}

// A paused movie carries on through the layer, and the movie plays at the music volume of the settings.
TEST_F(VideoLayerTest, APausedMovieResumesAndTheMovieTakesTheMusicVolume) {
    VideoLayer* bare = VideoLayer::create();
    scene_->addChild(bare);
    bare->videoResume();  // no movie yet: nothing
    EXPECT_FALSE(bare->isPlaying());

    ConfigData* config = ConfigData::getInstance();
    const float saved = config->getBgmVolume();
    config->setBgmVolume(0);
    VideoLayer* layer = playOpening(true);
    config->setBgmVolume(saved);
    EXPECT_EQ(layer->getPlayer()->getVolume(), 0.f);
    layer->getPlayer()->pause();
    ASSERT_FALSE(layer->isPlaying());
    layer->videoResume();
    EXPECT_TRUE(layer->isPlaying());
}

}  // namespace
