// How much of a revival event the player has completed, in whole percent.
#include <gtest/gtest.h>

#include "Feature/Event/EventRevivalDialog.h"

namespace {

TEST(EventRevival, CompletionIsAWholePercentRoundedDownAndZeroWithNothingToCount) {
    struct Case {
        int done, total, percent;
    } cases[] = {{5, 8, 62}, {0, 8, 0}, {8, 8, 100}, {0, 0, 0}, {1, 3, 33}};
    for (const Case& c : cases) EXPECT_EQ(revival::percentOf(c.done, c.total), c.percent) << c.done << "/" << c.total;
}

}  // namespace
