// The gauge, the picture icon and the tap effect, on the engine's clock and real touches.
#include <gtest/gtest.h>

#include "Engine/Core/EventDispatcher.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Render/TextureCache.h"
#include "UI/GaugeSprite.h"
#include "UI/PictureIconSprite.h"
#include "UI/TouchEffectLayer.h"
#include "UiFixture.h"
#include "Util/CommonUtil.h"

namespace {

using uitest::UiScreen;

class GaugeTest : public UiScreen {
protected:
    // The load has to come before createWithCell, which names the project by its key; addData
    // answers with an empty key on failure, so the expectation does the loading as well as the
    // check. ASSERT macros cannot be used in a function that returns a value, so a failed creation
    // is handed back as null and the caller asserts on it.
    GaugeSprite* gauge() {
        EXPECT_FALSE(engine::AnimeDataStore::getInstance().addData("ui/ui_list_example.ssbp").empty());
        GaugeSprite* g =
            GaugeSprite::createWithCell("ui_list_example", "ui_common_parts", "ui_gauge_fill", "ui_gauge_fill");
        EXPECT_NE(g, nullptr);
        if (g) scene_->addChild(g);
        return g;
    }
};

TEST_F(GaugeTest, FillsAreClampedAndAnimatedByFrames) {
    GaugeSprite* g = gauge();
    ASSERT_NE(g, nullptr);
    // The percentage is limited to 0 to 100 and becomes the mask's horizontal scale: 150 gives 1,
    // -20 gives 0 and 40 gives 0.4.
    for (auto [percent, fill] : {std::pair{150, 1.f}, {-20, 0.f}, {40, 0.4f}}) {
        g->setPercent(percent);
        EXPECT_FLOAT_EQ(g->getMask()->getScaleX(), fill) << percent;
    }
    // Without a step the value is set at once. This brings the gauge from 0.4 back to a known
    // start for the animation.
    g->setGauge(0);
    int ends = 0;
    // Each frame moves the value by at most 0.1 towards 0.45. Four frames reach 0.4, the fifth
    // stops at 0.45 instead of passing to 0.5, and the sixth changes nothing, so the callback has
    // run once.
    g->setGauge(0.45f, 0.1f, [&ends] { ++ends; });
    std::vector<float> shown;
    for (int i = 0; i < 6; ++i) {
        frames(1);
        shown.push_back(g->getCurrent());
    }
    std::vector<float> expected{0.1f, 0.2f, 0.3f, 0.4f, 0.45f, 0.45f};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(shown[i], expected[i], 1e-5) << i;
    EXPECT_EQ(ends, 1);

    // One step down from 0.45 gives 0.35, still short of 0.2, so this callback is pending when the
    // next call replaces it.
    g->setGauge(0.2f, 0.1f, [&ends] { ++ends; });
    frames(1);
    EXPECT_NEAR(g->getCurrent(), 0.35f, 1e-5);  // downwards
    g->setGauge(g->getCurrent(), 0.1f, [&ends] { ++ends; });
    frames(1);
    EXPECT_EQ(ends, 2);  // the replaced callback never runs; the new one ends on the next frame
    // The display value goes to the mask unclamped, unlike setPercent: 1.5 stays 1.5.
    g->setDisplayGauge(1.5f);
    EXPECT_FLOAT_EQ(g->getMask()->getScaleX(), 1.5f);
}

// Takes the clips and masks a gauge asks for, and counts the bar's draws.
struct GaugeRecorder : engine::Renderer {
    void drawTriangles(engine::Texture2D*, const engine::Vertex*, int, const uint16_t*, int,
                       engine::BlendMode) override {
        ++draws;
    }
    void pushClipRect(const engine::Rect& r) override { clips.push_back(r); }
    void popClipRect() override {}
    void flush() override {}
    int getDrawCallCount() const override { return 0; }
    // Counts requests for a stencil mask and declines them; the test expects none.
    bool beginMaskStencil(float, const engine::Rect&) override {
        ++masks;
        return false;
    }
    std::vector<engine::Rect> clips;
    int draws = 0, masks = 0;
};

// The bar shows over the filled share of the mask's width from its left end, or inverted over the rest, through
// one rectangle clip and no mask layer.
TEST_F(GaugeTest, ShowsTheBarThroughARectangleOverTheFilledShare) {
    GaugeSprite* g = gauge();
    ASSERT_NE(g, nullptr);
    const float width = g->getMask()->getContentSize().width;
    const float height = g->getMask()->getContentSize().height;
    ASSERT_GT(width, 0);
    for (bool inverted : {false, true}) {
        g->setInverted(inverted);
        for (float fill : {0.f, 0.25f, 1.f}) {
            g->setGauge(fill);
            // The region is centred on the gauge's own origin. For a mask 200 wide and a fill of
            // 0.25 it starts at -100 and is 50 wide, or 150 wide when inverted.
            engine::Rect shown = g->getShownRegion();
            EXPECT_FLOAT_EQ(shown.getMinX(), -width / 2) << inverted << " " << fill;
            EXPECT_NEAR(shown.size.width, width * (inverted ? 1 - fill : fill), 1e-3) << inverted << " " << fill;
            EXPECT_NEAR(shown.size.height, height, 1e-3);
            // A fresh recorder for each round keeps the counts separate. Even an empty region,
            // such as fill 0, still pushes one clip and makes one draw.
            GaugeRecorder recorder;
            g->setPosition(100, 200);
            g->visit(recorder, engine::AffineTransform::identity(), 255);
            EXPECT_EQ(recorder.masks, 0);
            ASSERT_EQ(recorder.clips.size(), 1u);
            // The clip arrives in the renderer's space, so the gauge's position is added: the left
            // edge moves from -width / 2 to 100 - width / 2.
            EXPECT_NEAR(recorder.clips[0].getMinX(), 100 - width / 2, 1e-3);
            EXPECT_NEAR(recorder.clips[0].size.width, shown.size.width, 1e-3);
            EXPECT_EQ(recorder.draws, 1);
        }
    }
}

class PictureIconTest : public UiScreen {
protected:
    // The texture cache is shared by the whole process. A picture left under its key would be
    // found by a later test that expects to wait for it.
    void TearDown() override {
        engine::TextureCache::getInstance().removeAllTextures();
        UiScreen::TearDown();
    }
    static void cache(const std::string& key) {
        engine::RefPtr<engine::Image> image = engine::Image::createBlank(64, 32, engine::Color4B(200, 90, 90, 255));
        engine::TextureCache::getInstance().addImage(image.get(), key);
    }
    // The event carries only success or failure, not which picture it concerns, so a waiting icon
    // has to look for its own key in the cache.
    static void downloaded(bool ok) { EventManager::dispatch("event_ExternalImageDownloaded", engine::Value(ok)); }
};

TEST_F(PictureIconTest, ACachedPictureShowsAtOnceAndReportsOnce) {
    const std::string url = "https://pictures.invalid/friend/1.png";
    // setPicture looks the picture up under the key made from the address, so the cache entry must
    // use that same key and exist before the call.
    cache(CommonUtil::createKey(url));
    PictureIconSprite* icon = PictureIconSprite::create();
    scene_->addChild(icon);
    std::vector<bool> done;
    icon->setPicture(url, [&done](bool ok) { done.push_back(ok); });
    EXPECT_EQ(done, std::vector<bool>{true});
    ASSERT_NE(icon->getIcon(), nullptr);
    EXPECT_FLOAT_EQ(icon->getIcon()->getScaleX(), 2);  // 128 points over 64 pixels
    // The callback was used up by the immediate report, so a later event must not run it again.
    downloaded(true);
    EXPECT_EQ(done.size(), 1u);
}

TEST_F(PictureIconTest, AnotherPicturesSuccessDoesNotEndTheWait) {
    PictureIconSprite* icon = PictureIconSprite::create();
    scene_->addChild(icon);
    std::vector<bool> done;
    icon->waitFor("own-key", [&done](bool ok) { done.push_back(ok); });
    downloaded(true);  // someone else's picture arrived
    EXPECT_TRUE(done.empty());
    cache("own-key");
    downloaded(true);
    EXPECT_EQ(done, std::vector<bool>{true});
    EXPECT_NE(icon->getIcon(), nullptr);

    PictureIconSprite* failing = PictureIconSprite::create();
    scene_->addChild(failing);
    failing->waitFor("missing-key", [&done](bool ok) { done.push_back(ok); });
    // A failure ends the wait even though the event does not say whose it was. The first icon has
    // already reported, so only one entry is added.
    downloaded(false);
    EXPECT_EQ(done, (std::vector<bool>{true, false}));
    EXPECT_EQ(failing->getIcon(), nullptr);
}

class TapEffectTest : public UiScreen {};

TEST_F(TapEffectTest, BurstsTakeTurnsAndLeaveTouchesToTheScreen) {
    TouchEffectLayer* layer = TouchEffectLayer::create();
    scene_->addChild(layer, 400);
    int below = 0;
    auto* under = engine::EventListenerTouchOneByOne::create();
    // The comma expression counts the touch and then returns true. If the effect layer swallowed
    // touches, this count would stay at 0.
    under->onTouchBegan = [&below](engine::Touch*, engine::Event*) { return ++below, true; };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(under, 10);

    // The taps land at x = 100, 150 and so on up to 350. The sixth one, at 350, comes round to the
    // first player, so the pool holds five.
    for (int i = 0; i < 6; ++i) tap({100.f + 50 * i, 300});
    EXPECT_EQ(below, 6);
    const auto& players = layer->getPlayers();
    EXPECT_EQ(players[0]->getPosition(), engine::Vec2(350, 300));  // the sixth reuses the first
    EXPECT_TRUE(players[0]->isVisible());
    EXPECT_EQ(players[0]->getMotionName(), "clover");
    // The bursts must have ended and hidden themselves here, or the visibility checks below could
    // not tell a new burst from an old one.
    frames(40);
    for (const auto& player : players) EXPECT_FALSE(player->isVisible());

    // A tap while disabled starts no burst and uses up no turn: the next player is still
    // players[1] once the effect is enabled again.
    layer->setEffectEnabled(false);
    tap({200, 200});
    EXPECT_FALSE(players[1]->isVisible());
    layer->setEffectEnabled(true);
    // This hides the layer alone. The tap still starts a burst, so the player is marked visible
    // inside an invisible layer.
    layer->setEffectVisible(false);
    tap({200, 200});
    EXPECT_TRUE(players[1]->isVisible());
    EXPECT_FALSE(layer->isVisible());
    // The listener refers to a local counter, so it must be removed before the test returns.
    director()->getEventDispatcher()->removeEventListener(under);
}

}  // namespace
