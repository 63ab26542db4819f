// The arithmetic of the area maps: stage-button motions for every state, stage numbers as digits, the pages
// kept at a scroll position, the area-mission threshold and the targets of eased scrolls.
#include <gtest/gtest.h>

#include "Map/MapPageRules.h"
#include "Map/MapRules.h"

namespace {

using maprules::stageButtonAnimeName;
using Parts = std::map<std::string, int>;

struct AnimeCase {
    int anime, look, shown, now, mapType;
    std::string motion;
    Parts parts;
};

TEST(MapRulesTest, StageButtonMotionsAndPartsForEveryState) {
    const std::vector<AnimeCase> cases = {
        // Settled looks by shown stars; the event and fest maps have their own full-flag look.
        {0, 0, 0, 0, 0, "button_stage/button_stage_0", {{"button_stage_0", 0}}},
        {0, 1, 3, 3, 0, "button_stage/button_stage_3", {{"button_stage_3", 1}}},
        {0, 1, 3, 3, 1, "button_stage/button_stage_3ev", {{"button_stage_3ev", 1}}},
        {0, 1, 2, 3, 1, "button_stage/button_stage_2", {{"button_stage_2", 1}}},
        // A great or rainbow flag outside its mode shows the full plain look, which the layout has.
        {0, 1, 4, 4, 0, "button_stage/button_stage_3", {{"button_stage_3", 1}}},
        {1, 1, 3, 5, 0, "button_stage/button_stage_3", {{"button_stage_3", 1}}},
        {0, 1, 4, 4, 1, "button_stage/button_stage_3ev", {{"button_stage_3ev", 1}}},
        {0, 2, 4, 4, 0, "button_stage_2/button_stage_h_4_high", {{"button_stage_h_4_high", 2}}},
        {0, 2, 5, 5, 0, "button_stage_2/button_stage_h_4_rainbow", {{"button_stage_h_4_rainbow", 2}}},
        {0, 2, 1, 1, 0, "button_stage_2/button_stage_h_3", {{"button_stage_h_3", 2}}},
        {0, 3, 5, 5, 0, "button_stage_2/button_stage_r_4_rainbow", {{"button_stage_r_4_rainbow", 3}}},
        {0, 3, 2, 2, 0, "button_stage_2/button_stage_r_4_high", {{"button_stage_r_4_high", 3}}},
        // The current state reads the player's stars, not the shown ones.
        {1, 1, 1, 3, 0, "button_stage/button_stage_3", {{"button_stage_3", 1}}},
        {2, 1, 0, 0, 0, "ma_stage_open/ma_stage_open", {{"button_stage_2_disable", 0}, {"button_stage_2_normal", 1}}},
        // Stars won: from shown to now, with the empty look as a base once a star was held.
        {3,
         1,
         1,
         3,
         0,
         "ma_stage_change/1_3",
         {{"set_button_stage_0", 1}, {"set_button_stage_1", 1}, {"set_button_stage_3", 1}}},
        {3, 1, 0, 2, 0, "ma_stage_change/0_2", {{"set_button_stage_0", 1}, {"set_button_stage_2", 1}}},
        {3,
         1,
         2,
         3,
         1,
         "ma_stage_change/2_3ev",
         {{"set_button_stage_0", 1}, {"set_button_stage_2", 1}, {"set_button_stage_3ev", 1}}},
        {3,
         1,
         1,
         4,
         0,
         "ma_stage_change_2/3_4",
         {{"set_button_stage_h_0", 2}, {"set_button_stage_h_3", 2}, {"set_button_stage_h_4_high", 2}}},
        {3,
         1,
         3,
         5,
         0,
         "ma_stage_change_2/4_4",
         {{"set_button_stage_r_0", 3}, {"set_button_stage_r_4_high", 3}, {"set_button_stage_r_4_rainbow", 3}}},
        {4,
         1,
         3,
         3,
         0,
         "ma_stage_change_2/change_h",
         {{"set_button_stage_0", 1}, {"set_button_stage_3", 1}, {"set_button_stage_h_3", 2}}},
        {5,
         1,
         4,
         4,
         0,
         "ma_stage_change_2/change_r",
         {{"set_button_stage_h_0", 2}, {"set_button_stage_h_4_high", 2}, {"set_button_stage_r_4_high", 3}}},
        {6, 1, 0, 0, 0, "", {}},
        {-1, 1, 0, 0, 0, "", {}},
    };
    for (const AnimeCase& c : cases) {
        Parts parts;
        std::string motion = stageButtonAnimeName(c.anime, c.look, parts, c.shown, c.now, c.mapType);
        EXPECT_EQ(motion, c.motion) << "anime " << c.anime << " look " << c.look << " " << c.shown << "->" << c.now;
        EXPECT_EQ(parts, c.parts) << motion;
    }
}

TEST(MapRulesTest, APartAlreadyInTheTableKeepsItsFirstLook) {
    Parts parts{{"button_stage_2", 0}};
    stageButtonAnimeName(0, 1, parts, 2, 2, 0);
    EXPECT_EQ(parts.at("button_stage_2"), 0);
}

TEST(MapRulesTest, StageNumbersAsDigitsFromTheRight) {
    EXPECT_EQ(maprules::digitsFromRight(7), (std::vector<int>{7}));
    EXPECT_EQ(maprules::digitsFromRight(42), (std::vector<int>{2, 4}));
    EXPECT_EQ(maprules::digitsFromRight(123), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(maprules::digitsFromRight(100), (std::vector<int>{0, 0, 1}));
    EXPECT_TRUE(maprules::digitsFromRight(0).empty());
    EXPECT_TRUE(maprules::digitsFromRight(-5).empty());
}

TEST(MapRulesTest, PagesKeptAtAScrollPosition) {
    using V = std::vector<int>;
    // Four areas: the bottom, each boundary at 400 + 1334 i, and the top.
    EXPECT_EQ(maprules::wantedAreaIds(0, 4), (V{0, 1, 2}));
    EXPECT_EQ(maprules::wantedAreaIds(399, 4), (V{0, 1, 2}));
    EXPECT_EQ(maprules::wantedAreaIds(400, 4), (V{1, 2, 3}));
    EXPECT_EQ(maprules::wantedAreaIds(1733, 4), (V{1, 2, 3}));
    EXPECT_EQ(maprules::wantedAreaIds(1734, 4), (V{2, 3, 4}));
    EXPECT_EQ(maprules::wantedAreaIds(3068, 4), (V{3, 4, 999}));
    EXPECT_EQ(maprules::wantedAreaIds(5000, 4), (V{3, 4, 999}));
    // One area always keeps the bottom, the area and the top.
    EXPECT_EQ(maprules::wantedAreaIds(0, 1), (V{0, 1, 999}));
    EXPECT_EQ(maprules::wantedAreaIds(900, 1), (V{0, 1, 999}));
}

TEST(MapRulesTest, PagesReadiedNextToTheKeptOnes) {
    using V = std::vector<int>;
    const struct {
        float y;
        int areas;
        V next;
        int towards = 0;
    } cases[] = {
        {0, 4, {3}},          // the bottom page has nothing below it
        {400, 4, {0, 4}},     // one page below and one above
        {1734, 4, {1, 999}},  // above the last area comes the top page
        {3068, 4, {2}},       // the top page has nothing above it
        {0, 1, {}},           // one area: all its pages are kept
        {0, 2, {999}},        // two areas: the top page is next
        {2000, 2, {0}},       //   and at the top, the bottom page
        // Moving, only the page it moves towards, unless there is none that way.
        {400, 4, {4}, 1},
        {400, 4, {0}, -1},
        {1734, 4, {999}, 1},
        {0, 4, {3}, -1},
        {3068, 4, {2}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(maprules::nextAreaIds(c.y, c.areas, c.towards), c.next) << c.y << " " << c.areas << " " << c.towards;
}

TEST(MapRulesTest, AreaMissionFollowsTheMiddleOfThePages) {
    EXPECT_EQ(maprules::areaMissionMapId(0, 3), 1);
    EXPECT_EQ(maprules::areaMissionMapId(1066, 3), 1);
    EXPECT_EQ(maprules::areaMissionMapId(1067, 3), 2);
    EXPECT_EQ(maprules::areaMissionMapId(3734, 3), 3);
    EXPECT_EQ(maprules::areaMissionMapId(3735, 3), 0);
}

TEST(MapRulesTest, PageGeometry) {
    EXPECT_FLOAT_EQ(maprules::areaPagePosition(1), 400);
    EXPECT_FLOAT_EQ(maprules::areaPagePosition(3), 3068);
    EXPECT_FLOAT_EQ(maprules::mapLayerHeight(3), 4802);
}

TEST(MapRulesTest, ScrollTargetsAreClampedToTheContent) {
    const float centre = 667, view = 1334, content = 4802;
    // The top of three areas aims at -4402, below the lowest offset of -3468.
    EXPECT_FLOAT_EQ(maprules::scrollTargetY(-1, 0, 3, 0, 0, centre, view, content), view - content);
    // Area 2's page with ratio 1 centres a quarter of the page above its lower edge... and half with 2.
    EXPECT_FLOAT_EQ(maprules::scrollTargetY(2, 1, 3, 1734, 1334, centre, view, content), 667 - 1734 - 667);
    EXPECT_FLOAT_EQ(maprules::scrollTargetY(2, 0, 3, 1734, 1334, centre, view, content), 667 - 1734);
    // Area 1's lower edge near the bottom would need a positive offset: 0.
    EXPECT_FLOAT_EQ(maprules::scrollTargetY(1, 0, 3, 400, 1334, centre, view, content), 0);
}

TEST(MapRulesTest, StageScrollRatio) {
    EXPECT_FLOAT_EQ(maprules::stageScrollRatio(0, 10), 0.2f);
    EXPECT_FLOAT_EQ(maprules::stageScrollRatio(9, 10), 2.0f);
    // A stage not in the list counts as one past its end.
    EXPECT_FLOAT_EQ(maprules::stageScrollRatio(10, 10), 2.2f);
}

}  // namespace
