// Which notice a stage dialog shows when its rainbow-flag challenge stage stopped being one.
#include <gtest/gtest.h>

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

}  // namespace
