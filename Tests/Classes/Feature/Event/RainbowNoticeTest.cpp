// Which notice a stage dialog shows when its rainbow-flag challenge stage stopped being one.
#include <gtest/gtest.h>

#include "Data/Info/PlayerData.h"
#include "Feature/Event/RainbowEndDialog.h"

namespace {

TEST(RainbowNotice, TheLotteryThenTheTableThenTheFlagsDecide) {
    using rainbow::Notice;
    struct Case {
        bool lottery, challengeLeft, nextLocked;
        int starred, rainbow;
        Notice notice;
    } cases[] = {
        // The lottery being off wins over everything else.
        {false, true, true, 3, 3, Notice::ENDED},
        {true, true, true, 3, 3, Notice::DATE_CHANGED},
        {true, false, true, 3, 3, Notice::NEXT_AREA},
        // No stage starred counts as every starred stage flagged.
        {true, false, true, 0, 0, Notice::NEXT_AREA},
        {true, false, true, 3, 2, Notice::HIGH_FLAG},
        {true, false, false, 3, 3, Notice::HIGH_FLAG},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rainbow::noticeFor(c.lottery, c.challengeLeft, c.nextLocked, c.starred, c.rainbow), c.notice)
            << c.lottery << c.challengeLeft << c.nextLocked << c.starred << c.rainbow;
    }
}

// The stage after the last cleared one is the next by number, whether or not the masters hold it: a player who
// has rainbow-flagged every stage up to the last one the world has is sent on to the next area.
TEST(RainbowNotice, TheNextStageIsTheOneNumberedAfterTheLastCleared) {
    using rainbow::Notice;
    PlayerData player;
    for (int stage = 1; stage <= 3; ++stage) player.addPlayerStageData(stage, 100, 5, 0);
    player.clearedStageId = 3;
    player.progressStageId = 3;
    EXPECT_EQ(rainbow::noticeFor(true, false, player), Notice::NEXT_AREA);
    player.progressStageId = 4;  // the next one is open already
    EXPECT_EQ(rainbow::noticeFor(true, false, player), Notice::HIGH_FLAG);
    player.progressStageId = 3;
    player.addPlayerStageData(4, 100, 3, 0);
    EXPECT_EQ(rainbow::noticeFor(true, false, player), Notice::HIGH_FLAG) << "a stage without its rainbow flag";
}

}  // namespace
