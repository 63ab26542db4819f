// The stage window's small rules: the prompt and the reason shown with a skill, the coin count's digits, the
// focus of a board guide.
#include <gtest/gtest.h>

#include "Game/Mipo/Skill/MipoSkillManager.h"
#include "Game/Stage/MainWnd.h"

namespace {

TEST(MainWndRulesTest, EverySkillTypeHasItsPromptAndOthersNone) {
    struct Case {
        int type;
        const char* motion;
    };
    const Case cases[] = {
        {1, "anm_skill_select_txt/skill_select_txt_whole"},
        {521, "anm_skill_select_txt/skill_select_txt_whole"},
        {2, "anm_skill_select_txt/skill_select_txt"},
        {451, "anm_skill_select_txt/skill_select_txt"},
        {11, "anm_skill_select_txt/skill_select_txt_probablly"},
        {402, "anm_skill_select_txt/skill_select_txt_probablly"},
        {113, "anm_skill_select_txt/skill_select_txt_random"},
        {303, "anm_skill_select_txt/skill_select_txt_random"},
        {0, ""},
        {7, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(MainWnd::skillPromptMotion(c.type), c.motion) << c.type;
}

TEST(MainWndRulesTest, TheReasonSaysWhyASkillCannotAct) {
    EXPECT_EQ(MainWnd::skillReasonMotion(true, SKILL_USABLE, true), "");
    EXPECT_EQ(MainWnd::skillReasonMotion(true, SKILL_USABLE, false), "anm_skill_select_txt/skill_select_txt_not");
    EXPECT_EQ(MainWnd::skillReasonMotion(false, SKILL_NO_TYPE, true), "anm_skill_select_txt/skill_select_txt_not");
    EXPECT_EQ(MainWnd::skillReasonMotion(false, SKILL_BOSS_MISSION, true),
              "anm_skill_select_txt/skill_select_txt_not_2");
    EXPECT_EQ(MainWnd::skillReasonMotion(false, SKILL_NO_GIMMICK, true), "anm_skill_select_txt/skill_select_txt_not_3");
}

TEST(MainWndRulesTest, CoinsAreCountedInWholeDigitsAndNoneShowsNothing) {
    struct Case {
        int value, digits;
    };
    const Case cases[] = {{7, 1}, {10, 2}, {25, 2}, {999, 3}, {1000, 4}, {0, 0}, {-5, 0}};
    for (const Case& c : cases) EXPECT_EQ(MainWnd::coinDigits(c.value), c.digits) << c.value;
}

TEST(MainWndRulesTest, TheSuccessRollFollowsTheProbability) {
    for (int k = 0; k < 200; ++k) {
        EXPECT_TRUE(MainWnd::rollSkillSuccess(100));
        EXPECT_FALSE(MainWnd::rollSkillSuccess(0));
    }
}

TEST(MainWndRulesTest, ABoardGuideReachesAsFarAsItsCellsLieFromTheCentre) {
    // Three cells in a row around x 0: the focus widens by 79 / 128 and keeps its height.
    const engine::Vec2 scale = MainWnd::getMatrixFocusScale({{-79, 10}, {0, 10}, {79, 10}}, {0, 10});
    EXPECT_FLOAT_EQ(scale.x, 1 + 79.f / 128);
    EXPECT_FLOAT_EQ(scale.y, 1);
    // Cells all on one side never shrink it below 1.
    const engine::Vec2 below = MainWnd::getMatrixFocusScale({{-40, -40}}, {0, 0});
    EXPECT_FLOAT_EQ(below.x, 1);
    EXPECT_FLOAT_EQ(below.y, 1);
}

}  // namespace
