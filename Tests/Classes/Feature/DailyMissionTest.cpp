// The daily mission notice: which look a record takes, and the time left that stops at the end of its day.
#include <gtest/gtest.h>

#include "Feature/Mission/DailyMissionDialog.h"

namespace {

DailyMissionData record(int current, int count) {
    DailyMissionData data;
    data.dailyMissionId = 1;
    data.count = count;
    data.currentCount = current;
    return data;
}

TEST(DailyMissionTest, TheLookFollowsTheCountAndTheDaysFirstNotice) {
    constexpr int64_t NOW = 1'700'000'000;
    struct Case {
        DailyMissionData data;
        int64_t firstDue;
        int look;
    } cases[] = {
        {record(3, 3), 0, DailyMissionDialog::LOOK_CLEARED},
        {record(5, 3), NOW + 100, DailyMissionDialog::LOOK_CLEARED},
        {record(0, 0), NOW + 100, DailyMissionDialog::LOOK_NORMAL},  // no target is never cleared
        {record(1, 3), NOW + 1, DailyMissionDialog::LOOK_NORMAL},
        {record(1, 3), NOW, DailyMissionDialog::LOOK_FIRST},
        {record(1, 3), 0, DailyMissionDialog::LOOK_FIRST},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DailyMissionDialog::lookOf(c.data, NOW, c.firstDue), c.look)
            << c.data.currentCount << "/" << c.data.count << " due " << c.firstDue;
}

TEST(DailyMissionTest, TheTimeLeftStopsAtZeroWhenTheDayEnds) {
    constexpr int64_t END = 1'700'000'000;
    EXPECT_EQ(DailyMissionDialog::timeLeft(END, END - (11 * 3600 + 59 * 60 + 54)), 115954);
    EXPECT_EQ(DailyMissionDialog::timeLeft(END, END - 1), 1);
    EXPECT_EQ(DailyMissionDialog::timeLeft(END, END), 0);
    // Past midnight it does not start again from the next day's end.
    EXPECT_EQ(DailyMissionDialog::timeLeft(END, END + 5), 0);
}

}  // namespace
