// The ranking fest's score-up bonus area on its real layout: which step shows, where its time pin stands, what
// the time reads, how full the bar is, and the effect at the fill point or over the whole bar.
#include <gtest/gtest.h>

#include "Data/Info/EventInfo.h"
#include "UI/GaugeSprite.h"
#include "UI/NumberSpriteCell.h"
#include "UI/UIManager.h"
#include "UiFixture.h"

namespace {

using uitest::UiTest;

class ScoreBonusGauge : public UiTest {
protected:
    UiAnime* makeArea() {
        engine::AnimeDataStore::getInstance().addData("ui/ui_menu_stage_02_fes.ssbp");
        UiAnime* area = UiAnime::create("ui_menu_stage_02_fes");
        area->play("set_fes_scoreup-bonus/set_fes_scoreup-bonus", 0, 0);
        dialogLayer_->addChild(area);
        frames(1);
        return area;
    }
    static bool shown(UiAnime* area, const std::string& part) { return area->getPart(part)->isPartVisible(); }
    static std::string numbered(const char* format, int i) {
        char name[64];
        std::snprintf(name, sizeof name, format, i);
        return name;
    }
    static int shownStep(UiAnime* area) {
        int step = 0;
        for (int i = 1; i <= 5; ++i) {
            const bool act = shown(area, numbered("ui_fes_s-bonus_act_%d", i));
            EXPECT_EQ(act, shown(area, numbered("ui_fes_s-bonus_num_a_%d", i))) << i;
            EXPECT_EQ(act, shown(area, numbered("set_scoreup-bonus_time_%d", i))) << i;
            EXPECT_FALSE(shown(area, numbered("ui_fes_s-bonus_bar_mask_%d", i))) << i;
            if (act) step = i;
        }
        return step;
    }
};

}  // namespace

TEST_P(ScoreBonusGauge, StepPinTimeAndBar) {
    UiAnime* area = makeArea();
    const struct {
        int points, step;
        float pinX;  // the pin's offset from its step's start
        int time;    // minutes x 100 + seconds left in the step
    } cases[] = {
        {0, 0, 0, 0},
        {125, 1, 35, 205},   // 125 x 204 / 720, truncated
        {900, 2, 51, 300},   // 180 s into the 600 of step 2: 180 x 170 / 600
        {2400, 5, 68, 400},  // the whole 240 of step 5
    };
    for (const auto& c : cases) {
        UIManager::setScoreupBonusGauge(area, c.points, false);
        frames(1);
        EXPECT_EQ(shownStep(area), c.step) << c.points;
        EXPECT_EQ(shown(area, "ui_fes_txt_s-bonus_none"), c.points == 0);
        EXPECT_EQ(shown(area, "ui_fes_txt_s-bonus_act"), c.points > 0);
        EXPECT_FALSE(shown(area, "eff_score-bonus_point"));
        EXPECT_FALSE(shown(area, "eff_score-bonus_all"));
        auto* gauge =
            dynamic_cast<GaugeSprite*>(area->getNullPartSprite("ui_fes_s-bonus_bar")->getChildByName("gauge"));
        ASSERT_NE(gauge, nullptr);
        EXPECT_FLOAT_EQ(gauge->getCurrent(), float(c.points) / EventInfo::MAX_SCORE_BONUS_POINT);
        if (c.step == 0) continue;
        const std::string pin = numbered("set_scoreup-bonus_time_%d", c.step);
        UiAnime* time = area->playerOfPart(pin)->playerOfPart("num_time_1");
        NumberSpriteCell* cell = nullptr;
        for (engine::Node* child : time->getChildren())
            if (auto* found = dynamic_cast<NumberSpriteCell*>(child)) cell = found;
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->getTargetNumber(), c.time) << c.points;
        EXPECT_EQ(cell->minDigits, 3);
        const float stepStart[] = {-340, -136, 34, 170, 272};
        EXPECT_NEAR(area->getPart(pin)->getState().position.x, stepStart[c.step - 1] + c.pinX, 0.5f) << c.points;
    }
    // Only one gauge however often the area is filled.
    int gauges = 0;
    for (engine::Node* child : area->getNullPartSprite("ui_fes_s-bonus_bar")->getChildren())
        if (child->getName() == "gauge") ++gauges;
    EXPECT_EQ(gauges, 1);
    UIManager::setScoreupBonusGauge(nullptr, 100, true);  // no player: nothing
}

TEST_P(ScoreBonusGauge, TheEffectBurstsAtTheFillOrOverTheWholeBar) {
    UiAnime* area = makeArea();
    UIManager::setScoreupBonusGauge(area, 900, true);
    frames(4);
    EXPECT_TRUE(shown(area, "eff_score-bonus_point"));
    EXPECT_FALSE(shown(area, "eff_score-bonus_all"));
    picture("score_bonus_900");
    UIManager::setScoreupBonusGauge(area, 2400, true);
    frames(12);
    EXPECT_TRUE(shown(area, "eff_score-bonus_all"));
    picture("score_bonus_full");
}

// The burst stands at points x 680 / 2400 - 340 in whole points: 1 point is at -340 and 1000 at -57.
TEST_P(ScoreBonusGauge, TheBurstStandsOnAWholePoint) {
    UiAnime* area = makeArea();
    auto burstX = [&](int points) {
        UIManager::setScoreupBonusGauge(area, points, true);
        frames(1);
        return area->getPart("eff_score-bonus_point")->getState().position.x;
    };
    const float middle = burstX(1200);  // an offset of 0
    EXPECT_NEAR(burstX(1) - middle, -340, 0.01f);
    EXPECT_NEAR(burstX(1000) - middle, -57, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScoreBonusGauge, UI_SIZES);
