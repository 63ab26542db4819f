// The end-of-stage score bonuses: the fest's score-up percentage and the power drinks' tenth per drink, as the
// clear chain pays them through "event_AddScore".
#include <gtest/gtest.h>

#include "Game/Stage/MainWnd.h"

namespace {

TEST(StageBonusTest, TheFestBonusIsAPercentageOfTheScoreEvenForAHugeScore) {
    struct Case {
        int percent, score, bonus;
    };
    const Case cases[] = {
        {6, 12345, 740},
        {15, 0, 0},
        // 15 % of a billion is 150 million; the product alone does not fit 32 bits.
        {15, 1'000'000'000, 150'000'000},
        {15, 143'165'577, 21'474'836},
        {30, 2'000'000'000, 600'000'000},
    };
    for (const Case& c : cases) EXPECT_EQ(MainWnd::festScoreUpBonus(c.percent, c.score), c.bonus) << c.score;
}

TEST(StageBonusTest, EveryPowerDrinkAddsATenthOfTheScore) {
    struct Case {
        int drinks, score, bonus;
    };
    // Three drinks give 30 % although the badge stops at two.
    const Case cases[] = {{1, 1000, 100}, {2, 1005, 201}, {3, 1000, 300}, {1, 7, 0}};
    for (const Case& c : cases) EXPECT_EQ(MainWnd::scoreUpItemBonus(c.drinks, c.score), c.bonus) << c.drinks;
}

}  // namespace
