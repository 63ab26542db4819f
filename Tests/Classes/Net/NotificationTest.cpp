// The background reminders: the clover-full delay, the night shift, and what the settings and the player
// data let through.
#include <cstdlib>
#include <ctime>

#include "Core/ConfigData.h"
#include "Data/Info/PlayerData.h"
#include "Platform/LocalNotification.h"
#include "PlatformFixture.h"

namespace {

using platformtest::PlatformTest;

// Five clovers is the full count. The delay is the wait for the next clover plus 900 seconds for
// each one still short after it, and exactly five gives no delay at all.
TEST(CloverReminder, CountsAQuarterHourForEveryCloverAfterTheNext) {
    struct Case {
        int clover;
        int64_t toNext;
        std::optional<int> delay;
    };
    // With 2 clovers and 600 seconds to go, the third arrives at 600 and the fourth and fifth take
    // 900 each: 600 + 2 x 900 = 2400. Above five nothing is added, so 9 clovers give back the 120
    // passed in.
    const Case cases[] = {{2, 600, 2400},       {4, 600, 600}, {0, 30, 30 + 4 * 900},
                          {5, 0, std::nullopt}, {6, 0, 0},     {9, 120, 120}};
    for (const Case& c : cases) EXPECT_EQ(LocalNotification::cloverMaxDelay(c.clover, c.toNext), c.delay) << c.clover;
}

// Local midnight-to-seven reminders wait for seven, in the device's zone.
TEST(NightShift, RemindersDueBeforeSevenWaitForIt) {
    const char* saved = std::getenv("TZ");
    // The text is copied because setenv may invalidate the pointer getenv returned. The pointer
    // itself is only tested for null later, to tell an unset zone from an empty one.
    const std::string old = saved ? saved : "";
    setenv("TZ", "Asia/Tokyo", 1);
    // setenv changes only the environment; tzset makes the C library take up the new zone.
    tzset();
    // 2024-03-05 00:00:00 in Tokyo.
    const int64_t midnight = 1709564400;
    struct Case {
        int at;  // seconds after midnight when the reminder is due
        int shifted;
    };
    // 3:30 and 6:59:59, the last second of the night, both move to 7:00. A reminder due at 7:00
    // sharp or at 23:59 keeps its time.
    const Case cases[] = {
        {3 * 3600 + 1800, 7 * 3600},
        {6 * 3600 + 3599, 7 * 3600},
        {7 * 3600, 7 * 3600},
        {23 * 3600 + 59 * 60, 23 * 3600 + 59 * 60},
    };
    for (const Case& c : cases) {
        const int64_t now = midnight - 3600;  // an hour before, the evening before
        // Both the argument and the answer are delays from now, not times of day. For 3:30 the
        // delay passed is 3600 + 12600 = 16200 and the one expected is 3600 + 25200 = 28800.
        EXPECT_EQ(LocalNotification::nightShiftAt(now, static_cast<int>(midnight + c.at - now)),
                  static_cast<int>(midnight + c.shifted - now))
            << c.at;
    }
    // The zone belongs to the whole process, so a later test would run in Tokyo time if it were
    // not put back.
    if (saved)
        setenv("TZ", old.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

class NotificationTest : public PlatformTest {
protected:
    // The two settings live in a singleton that outlasts the test, so their values are read here
    // before a test body changes them.
    void SetUp() override {
        PlatformTest::SetUp();
        offer("showLocalNotification");
        offer("cancelLocalNotification");
        config_ = ConfigData::getInstance();
        push_ = config_->getLocalPush();
        manner_ = config_->getLocalManner();
        GameManager::getInstance()->setMyPlayerId("p-1");
    }
    void TearDown() override {
        config_->setLocalPush(push_);
        config_->setLocalManner(manner_);
        GameManager::getInstance()->setMyPlayerId("");
        PlatformTest::TearDown();
    }
    ConfigData* config_ = nullptr;
    bool push_ = false, manner_ = false;
};

// Registers twice, each time with only one reminder due, so that the text, delay and id of each
// can be checked alone.
TEST_F(NotificationTest, BothRemindersAreScheduledWithTheirTextsAndIds) {
    config_->setLocalPush(true);
    config_->setLocalManner(false);
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    player->setClover(5);
    player->myMipoCount = 3;
    LocalNotification::registPush();
    const auto shown = callsOf("showLocalNotification");
    ASSERT_EQ(shown.size(), 1u) << "full clovers need no reminder";
    EXPECT_EQ(shown[0].args[0].asString(), getLocalizedString("LS_MSG_NOTIFICATION_MIPOKORO30H"));
    // 30 hours x 3600 = 108000 seconds.
    EXPECT_EQ(shown[0].args[1].asInt(), 108000);
    EXPECT_EQ(shown[0].args[2].asInt(), 3);
    EXPECT_EQ(callsOf("cancelLocalNotification").size(), 2u);

    // Without this the second registration would be counted together with the first.
    calls.clear();
    player->setClover(1);
    // Recovery times are in milliseconds while the delays handed to the activity are in seconds,
    // so this is 600 seconds after the stepped clock's start.
    player->nextCloverRecoveryTime = START + 600'000;
    player->myMipoCount = 0;
    LocalNotification::registPush();
    const auto clover = callsOf("showLocalNotification");
    ASSERT_EQ(clover.size(), 1u) << "no 30-hour reminder without my-piece slots";
    EXPECT_EQ(clover[0].args[2].asInt(), 1);
    EXPECT_EQ(clover[0].args[0].asString(), getLocalizedString("LS_MSG_NOTIFICATION_CLOVER_MAX"));
    // One clover, the next in 600 seconds, then three more quarter hours to reach five: 3300.
    EXPECT_EQ(clover[0].args[1].asInt(), 600 + 3 * 900);
}

TEST_F(NotificationTest, WithPushOffNothingIsScheduledOrCancelled) {
    config_->setLocalPush(false);
    LocalNotification::registPush();
    EXPECT_TRUE(calls.empty());
    // Cancelling works even with push off. As nothing was recorded before it, the first two calls
    // are its own: id 1 for the clovers, then id 3 for the 30-hour reminder.
    LocalNotification::cancelPush();
    ASSERT_EQ(callsOf("cancelLocalNotification").size(), 2u);
    EXPECT_EQ(calls[0].args[0].asInt(), 1);
    EXPECT_EQ(calls[1].args[0].asInt(), 3);
}

}  // namespace
