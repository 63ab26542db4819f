// The stepping case counts the frames its script measures, and only those, and misses unless every one of them was
// the stage screen's and the script ran to its end.
#include "Tools/bench/StageSteps.h"

#include <gtest/gtest.h>

#include "Core/GameManager.h"

namespace {

bench::StageSteps step(const std::string& script) {
    // The login loads the server's masters, not those a board of an earlier test left behind.
    GameManager::getInstance()->resetMasterVersion();
    return bench::stepStage(MIPO_PACKAGE_DIR, script);
}

TEST(StageStepsTest, TimesTheStageScreensFramesBetweenItsMeasureLines) {
    const bench::StageSteps steps = step(
        "launch veteran\n"
        "play-stage 1\n"
        "measure\n"
        "stage-moves largest 2\n"
        "wait 1\n"
        "measure-end\n"
        "wait 1\n");
    ASSERT_TRUE(steps.passed);
    EXPECT_EQ(steps.offStage, 0);
    EXPECT_EQ(steps.moves, 2);
    EXPECT_GT(steps.score, 0);
    EXPECT_GT(steps.cells, 0);
    // Two moves and the second after them.
    EXPECT_GT(steps.frames, 60 + 2 * 2);
    EXPECT_NEAR(steps.gameSeconds, steps.frames / 60.0, 1e-6);
    EXPECT_GT(steps.cpuSeconds, 0);
    const bench::Result enough = steps.result("stage 1", 1);
    EXPECT_FALSE(enough.failed) << enough.note;
    EXPECT_DOUBLE_EQ(enough.figure, steps.gameSeconds / steps.wallSeconds);
    EXPECT_TRUE(steps.result("stage 1", steps.gameSeconds + 1).failed)
        << "a stage that ends too soon measures too little";
}

TEST(StageStepsTest, MissesWhenNoStageOpened) {
    // The game is launched, and no stage is played.
    const bench::StageSteps steps = step("launch veteran\nmeasure\nwait 1\nmeasure-end\n");
    ASSERT_TRUE(steps.passed);
    EXPECT_EQ(steps.frames, 60);
    EXPECT_EQ(steps.offStage, 60);
    const bench::Result missed = steps.result("no stage", 0);
    EXPECT_TRUE(missed.failed);
    EXPECT_FALSE(missed.met());
}

// A script that ends while measuring leaves the next run unmeasured until that says so.
TEST(StageStepsTest, TheNextRunStartsUnmeasured) {
    EXPECT_EQ(step("measure\nwait 1\n").frames, 60);
    EXPECT_EQ(step("wait 1\n").frames, 0);
}

}  // namespace
