// Delays by time and frames, durations, counts, the centre check and the covers outside the layout.
#include <gtest/gtest.h>

#include "Data/Info/EventInfo.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Anime/AnimePlayer.h"
#include "Engine/Core/EngineFixture.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Util/CommonUtil.h"

namespace {

// Points the search paths at the built package so that animations and images are found by their
// relative names, and puts the former paths back afterwards.
class CommonUtilLayoutTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        paths_ = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setSearchPaths({std::string(MIPO_BUILD_DIR) + "/package/"});
    }
    void TearDown() override {
        // The frame cache is shared by the process, so frames loaded by one test are dropped
        // before the next.
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::FileUtils::getInstance().setSearchPaths(paths_);
        EngineTest::TearDown();
    }
    // Frames from the scene's children whose sprite frames are covers, by name.
    std::vector<engine::Vec2> coverPositions() {
        std::vector<engine::Vec2> at;
        for (engine::Node* child : scene_->getChildren()) {
            // Other kinds of nodes are passed over. The order is that of the scene's children, and
            // the covers test relies on it.
            if (dynamic_cast<engine::Sprite*>(child)) at.push_back(child->getPosition());
        }
        return at;
    }
    std::vector<std::string> paths_;
};

TEST_F(CommonUtilLayoutTest, DelaysRunAtOnceOrOnALaterFrame) {
    engine::Node* node = engine::Node::create();
    scene_->addChild(node);
    int calls = 0;
    // A delay of 0 calls back before Delay returns, so the caller's next lines already see its
    // effects.
    CommonUtil::Delay(
        node, [&] { ++calls; }, 0);
    EXPECT_EQ(calls, 1);
    // Any delay above 0 waits for a later frame, even one far shorter than a frame.
    CommonUtil::Delay(
        node, [&] { ++calls; }, 0.0001f);
    EXPECT_EQ(calls, 1);
    frames(2);
    EXPECT_EQ(calls, 2);
    // Not yet called after two frames and called once by the fifth; the exact frame is left open.
    CommonUtil::DelayFrame(
        node, [&] { ++calls; }, 3);
    frames(2);
    EXPECT_EQ(calls, 2);
    frames(3);
    EXPECT_EQ(calls, 3);
    // A node removed with clean-up never calls back.
    CommonUtil::Delay(
        node, [&] { ++calls; }, 0.1f);
    // Clean-up takes the pending delay away with the node. The pointer must not be used after
    // this, since the scene may have held the last reference.
    node->removeFromParentAndCleanup(true);
    frames(20);
    EXPECT_EQ(calls, 3);
    // Both conversions use 60 frames a second: 0.5 x 60 = 30 and 3 / 60 = 0.05.
    EXPECT_FLOAT_EQ(CommonUtil::SecToFrame(0.5f), 30.0f);
    EXPECT_FLOAT_EQ(CommonUtil::FrameToSec(3), 0.05f);
}

TEST_F(CommonUtilLayoutTest, CentreCheckStopsAtMinusTheCentre) {
    const float centerY = CommonUtil::getCenterY();
    EXPECT_FLOAT_EQ(centerY, 667);
    engine::Node* top = engine::Node::create();
    engine::Node* middle = engine::Node::create();
    engine::Node* parent = engine::Node::create();
    // Builds the chain top, middle, parent; the check starts at parent and looks at the nodes
    // above it.
    top->addChild(middle);
    middle->addChild(parent);
    top->setPositionY(centerY);
    EXPECT_TRUE(CommonUtil::DeepCheckCenterY(parent));
    // Now a node on the way up stands at -667, and the answer turns to false although top has not
    // moved.
    middle->setPositionY(-centerY);
    EXPECT_FALSE(CommonUtil::DeepCheckCenterY(parent));
    engine::Node* dialog = engine::Node::create();
    dialog->setPosition({10, 20});
    // A false check moves the dialog up by the centre, from 20 to 687. Once middle is back at 0
    // the check is true, and the second call leaves the dialog at 687.
    CommonUtil::AdjustDialogYforIPhoneX(parent, dialog);
    EXPECT_FLOAT_EQ(dialog->getPosition().y, 20 + centerY);
    middle->setPositionY(0);
    CommonUtil::AdjustDialogYforIPhoneX(parent, dialog);
    EXPECT_FLOAT_EQ(dialog->getPosition().y, 20 + centerY);
    top->addChild(dialog);  // owned, so it is freed
}

TEST_F(CommonUtilLayoutTest, CoversOnALayoutShapedScreenStandAtBothSides) {
    // One cover stands at the left edge, 0, and one at the right edge of the 750 wide layout; none
    // is added above or below.
    CommonUtil::drawOutOfScreen(scene_);
    auto at = coverPositions();
    ASSERT_EQ(at.size(), 2u);
    EXPECT_FLOAT_EQ(at[0].x, 0);
    EXPECT_FLOAT_EQ(at[1].x, 750);
}

TEST_F(CommonUtilLayoutTest, TheFestTermShowsItsOwnLetterOnly) {
    // The data has to be loaded first, as the player is then created by its name alone.
    engine::AnimeDataStore::getInstance().addData("ui/ui_pause_02_fes.ssbp");
    engine::AnimePlayer* pause = engine::AnimePlayer::create("ui_pause_02_fes");
    ASSERT_NE(pause, nullptr);
    pause->play("dlg_pause_fes/dlg_pause_1", 0);
    scene_->addChild(pause);
    // Collects the letters whose text is visible and checks that each ribbon agrees with its text;
    // no visible letter gives an empty string.
    const auto shown = [pause] {
        std::string letters;
        for (char letter : {'a', 'b', 'c'}) {
            const bool ribbon = pause->getPart(std::string("ui_dialog_stage_fes-") + letter)->isPartVisible();
            const bool text = pause->getPart(std::string("ui_fes_txt_stage_") + letter)->isPartVisible();
            EXPECT_EQ(ribbon, text) << letter;
            if (text) letters += letter;
        }
        return letters;
    };
    // The same player goes through all the terms, so each case must also hide the letter of the
    // case before, and NONE must hide the last one.
    const std::pair<EventInfo::EFestTerm, std::string> cases[] = {
        {EventInfo::TERM_2, "b"}, {EventInfo::TERM_1, "a"}, {EventInfo::TERM_3, "c"}, {EventInfo::NONE, ""}};
    for (const auto& [term, letters] : cases) {
        CommonUtil::setFestTerm(pause, term);
        // Runs a frame so that the player has updated its parts before they are looked at.
        frames(1);
        EXPECT_EQ(shown(), letters) << int(term);
    }
}

TEST(CommonUtilDurationTest, TimeDecodeAndCounts) {
    // 3 days, 4 hours, 5 minutes and 6 seconds; the extra 789 milliseconds are dropped, not
    // rounded up.
    const int64_t ms = ((3 * 24 + 4) * 3600 + 5 * 60 + 6) * 1000LL + 789;
    std::vector<int> four, three;
    CommonUtil::TimeDecode(ms, [&](int d, int h, int m, int s) { four = {d, h, m, s}; });
    // The number of the callback's parameters picks the overload. Without a parameter for days
    // they go into the hours: 3 x 24 + 4 = 76.
    CommonUtil::TimeDecode(ms, [&](int h, int m, int s) { three = {h, m, s}; });
    EXPECT_EQ(four, (std::vector<int>{3, 4, 5, 6}));
    EXPECT_EQ(three, (std::vector<int>{76, 5, 6}));
    // The hours keep two digits, so 123 comes out as 23.
    CommonUtil::TimeDecode(123 * 3600000LL, [&](int h, int, int) { three = {h}; });
    EXPECT_EQ(three, std::vector<int>{23});
    std::map<int, int> counts;
    // A key not yet in the map starts from 0, so two calls for 7 give 2.
    CommonUtil::CountUpMap(counts, 7);
    CommonUtil::CountUpMap(counts, 7);
    EXPECT_EQ(counts, (std::map<int, int>{{7, 2}}));
}

}  // namespace
