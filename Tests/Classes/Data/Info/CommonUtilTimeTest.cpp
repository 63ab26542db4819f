// The UTC+9 calendar, checked under several device zones.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Core/GameManager.h"
#include "Engine/Base/Clock.h"
#include "Util/CommonUtil.h"

namespace {

// 2024-01-01 00:00:00 UTC+9 is 2023-12-31 15:00:00 UTC.
constexpr int64_t JAN1_JST = 1704034800LL * 1000;
// These are milliseconds, the unit the period checks and setServerTime take, while getLastTimes
// answers in seconds.
constexpr int64_t HOUR = 3600000, DAY = 24 * HOUR;

// The parameter is a TZ string, and each test runs once for every zone in the list at the end with
// the same expected values. A calculation that slipped into device-local time would therefore fail
// in at least one of the zones.
class CalendarTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        const char* old = getenv("TZ");
        hadTz_ = old != nullptr;
        // The text is copied before setenv, which may invalidate the pointer getenv returned. The
        // separate flag tells an unset TZ from one set to an empty string, so TearDown can restore
        // either state.
        if (old) oldTz_ = old;
        setenv("TZ", GetParam(), 1);
        // The C library rereads TZ here; without the call, localtime_r and its kin may keep using
        // the previous zone.
        tzset();
        engine::Clock::useSteppedTime(1'700'000'000'000);
    }
    void TearDown() override {
        if (hadTz_) {
            setenv("TZ", oldTz_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        engine::Clock::useRealTime();
    }
    static void at(int64_t ms) { GameManager::getInstance()->setServerTime(ms); }

    bool hadTz_ = false;
    std::string oldTz_;
};

TEST_P(CalendarTest, DayChangesAtMidnightUtcPlusNine) {
    at(JAN1_JST);
    EXPECT_FALSE(CommonUtil::isDateChanged(JAN1_JST + DAY - 1000));
    EXPECT_TRUE(CommonUtil::isDateChanged(JAN1_JST - 1000));
    at(JAN1_JST + DAY - 1);
    CommonUtil::updateLastTimes();
    // The stored time is in whole seconds: the last millisecond of the day, 86399.999 s after
    // midnight, is cut to 86399.
    EXPECT_EQ(CommonUtil::getLastTimes(), JAN1_JST / 1000 + 86399);
    EXPECT_FALSE(CommonUtil::isOverTheDay());
    EXPECT_EQ(CommonUtil::getTimeLeft(), 0);
    at(JAN1_JST + DAY);
    EXPECT_TRUE(CommonUtil::isOverTheDay());
    // The stored day ended one second ago by this count, hence -1. After the update the rest of
    // the new day is 86399 s, which reads 235959 in the hhmmss form.
    EXPECT_EQ(CommonUtil::getTimeLeft(), -1);
    CommonUtil::updateLastTimes();
    EXPECT_EQ(CommonUtil::getTimeLeft(), 235959);
}

TEST_P(CalendarTest, OpenDelaysAndValidPeriods) {
    at(JAN1_JST + DAY + HOUR + 1000);      // 01:00:01 UTC+9 on the second day
    int64_t start = JAN1_JST + 23 * HOUR;  // 23:00 UTC+9
    // The last argument adds hours to the start: 23:00 plus 3 is 02:00, still ahead of 01:00:01,
    // while plus 2 is 01:00:00, one second past.
    EXPECT_FALSE(CommonUtil::isOpenDelay(start, 0, 3));
    EXPECT_TRUE(CommonUtil::isOpenDelay(start, 0, 2));  // 01:00 the next day is strictly before now
    int64_t future = JAN1_JST + 5 * DAY;
    // With both delays zero the answer is true even though the start lies days ahead.
    EXPECT_TRUE(CommonUtil::isOpenDelay(future, 0, 0));
    at(JAN1_JST + DAY);
    int64_t now = JAN1_JST + DAY;
    // Both bounds belong to the period, so one that starts and ends at this very millisecond is
    // valid.
    EXPECT_TRUE(CommonUtil::isValidPeriod(now, now));
    EXPECT_FALSE(CommonUtil::isValidPeriod(now + 1, now + 10));
    EXPECT_FALSE(CommonUtil::isValidPeriod(now - 10, now - 1));
    EXPECT_FALSE(CommonUtil::isValidPeriod(now + 1, now - 1));
}

// A day here is a span of 24 hours, not a change of date: 3 days and 1 ms give 3, and one minute
// short of a day gives 0.
TEST_P(CalendarTest, DaysElapsedCountWholeDaysFromTheStartOnly) {
    at(JAN1_JST + 10 * DAY);
    const int64_t now = JAN1_JST + 10 * DAY;
    EXPECT_EQ(CommonUtil::getDaysElapsed(now - DAY + 60000, now + DAY), 0);  // 23 h 59 min ago
    EXPECT_EQ(CommonUtil::getDaysElapsed(now - DAY, now), 1);
    EXPECT_EQ(CommonUtil::getDaysElapsed(now - DAY, now - 5 * DAY), 1);  // the end changes nothing
    EXPECT_EQ(CommonUtil::getDaysElapsed(now - 3 * DAY - 1, 0), 3);
    EXPECT_EQ(CommonUtil::getDaysElapsed(now + DAY - 1, now + 2 * DAY), 0);  // in the future, toward zero
}

TEST_P(CalendarTest, TimegmNormalisesAndLeavesTheZoneAlone) {
    // The braces zero the time of day. tm_year counts from 1900, so 124 is 2024, and January 32
    // must roll over to February 1, both in the result and in the struct itself.
    struct tm fields {};
    fields.tm_year = 124;
    fields.tm_mon = 0;
    fields.tm_mday = 32;
    EXPECT_EQ(CommonUtil::my_timegm(&fields), 1706745600);  // 2024-02-01 00:00 UTC
    EXPECT_EQ(fields.tm_mon, 1);
    EXPECT_EQ(fields.tm_mday, 1);
    EXPECT_STREQ(getenv("TZ"), GetParam());
}

// In POSIX zone strings a positive offset lies west of Greenwich, so JST-9 is UTC+9 and PST8PDT is
// UTC-8. The set holds zones on both sides of UTC+9 as well as that zone itself.
INSTANTIATE_TEST_SUITE_P(Zones, CalendarTest, ::testing::Values("UTC0", "JST-9", "PST8PDT", "NZST-12NZDT"));

TEST(CommonUtilTimeTest, HhmmssForm) {
    // The form is hours * 10000 + minutes * 100 + seconds. Each part carries the sign, so -61 s is
    // -1 min -1 s, or -101, and hours do not wrap at 24: 360000 s is 100 hours, or 1000000.
    const std::pair<int64_t, int64_t> cases[] = {{0, 0}, {3599, 5959}, {3600, 10000}, {-61, -101}, {360000, 1000000}};
    for (auto [seconds, form] : cases) EXPECT_EQ(CommonUtil::getTimeFormat(seconds), form) << seconds;
}

TEST(CommonUtilTimeTest, FullTimeTextUsesTheDeviceZone) {
    setenv("TZ", "UTC0", 1);
    tzset();
    EXPECT_EQ(CommonUtil::timeToSmartStringFull(1704034800123LL), "2023-12-31 15:00:00.000");
    unsetenv("TZ");
    tzset();
}

}  // namespace
