// Stored flags and the UTC+9 day boundaries.
#include "Core/UserDefaultKey.h"

#include <gtest/gtest.h>

#include "Classes/Support/StoredState.h"
#include "Core/GameManager.h"

namespace {

// 2024-01-01 15:00:00 UTC, the start of 2024-01-02 in UTC+9.
constexpr int64_t JAN2_JST_S = 1704121200;

using testing_support::loadTables;

class UserDefaultKeyTest : public testing_support::StoredStateTest {
protected:
    // The server time is in milliseconds, while the boundaries below are in seconds.
    static void atSecond(int64_t s) { GameManager::getInstance()->setServerTime(s * 1000); }
};

TEST_F(UserDefaultKeyTest, DayBoundaries) {
    atSecond(JAN2_JST_S - 1);  // 23:59:59 on the first
    EXPECT_EQ(UserDefaultKey::getTomorrowStringInSec(), std::to_string(JAN2_JST_S));
    atSecond(JAN2_JST_S);
    // Midnight itself already belongs to the new day, so the next boundary is a full 86400 seconds
    // away.
    EXPECT_EQ(UserDefaultKey::getTomorrowStringInSec(), std::to_string(JAN2_JST_S + 86400));
    // The first and last second of 2024-01-01 in UTC+9 give the same limit: the day itself counts
    // as the first of three, so the limit is the start of 2024-01-04 there.
    for (int64_t s : {JAN2_JST_S - 86400, JAN2_JST_S - 1}) {
        atSecond(s);
        EXPECT_EQ(UserDefaultKey::get3DaysLeftStringInSec(),
                  std::to_string(JAN2_JST_S + 2 * int64_t(86400)));  // 2024-01-03 15:00 UTC
    }
}

TEST_F(UserDefaultKeyTest, NewlyShownFlagsAndTheirRemoval) {
    // Ids of zero and below count as shown already, and marking id 0 stores no key.
    EXPECT_TRUE(UserDefaultKey::isAlreadyDisplayedBg(0));
    EXPECT_TRUE(UserDefaultKey::isAlreadyDisplayedBg(-3));
    UserDefaultKey::displayNewlyBg(0);
    EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey("NewBg_0"));
    UserDefaultKey::displayNewlyBg(12);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("NewBg_12"));
    EXPECT_FALSE(UserDefaultKey::isAlreadyDisplayedMipo(5));
    UserDefaultKey::displayNewlyMipo(5);
    UserDefaultKey::setTutorialSkipAll();
    EXPECT_TRUE(UserDefaultKey::isTutorialSkipAll());
    // Removes the tutorial skip but keeps the marks of what was shown, so piece 5 does not turn
    // new again.
    UserDefaultKey::deleteSmartValue();
    EXPECT_TRUE(UserDefaultKey::isAlreadyDisplayedMipo(5));
    EXPECT_FALSE(UserDefaultKey::isTutorialSkipAll());
    // The id is larger than 32 bits can hold, so a narrowed one would give another key.
    EXPECT_EQ(UserDefaultKey::getShopPackNotRedisplayKey(5000000000LL), "shop_pack_not_redisplay_5000000000");
}

TEST_F(UserDefaultKeyTest, BoxGachaMarkLastsUntilItsEndInMilliseconds) {
    const int64_t now = 1'704'000'000'000LL;
    // The gacha ends one hour, 3600000 milliseconds, after now.
    loadTables(R"("MastGacha": [{"gachaId": 7, "gachaType": 3, "beginDate": 0, "endDate": )" +
               std::to_string(now + 3600000) + "}]");
    GameManager::getInstance()->setServerTime(now);
    EXPECT_FALSE(UserDefaultKey::isNewlyDisplayBoxGacha(7));
    UserDefaultKey::displayNewlyDisplayBoxGacha(7);
    // The mark is not a flag but the gacha's end date as text, which is what lets it run out
    // later.
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("NewlyBoxGachaDisplay_7"),
              std::to_string(now + 3600000));
    // True means that the mark is stored and its end still lies ahead.
    EXPECT_TRUE(UserDefaultKey::isNewlyDisplayBoxGacha(7));
    GameManager::getInstance()->setServerTime(now + 3600000);
    // The end is exclusive: at that very millisecond the mark no longer counts.
    EXPECT_FALSE(UserDefaultKey::isNewlyDisplayBoxGacha(7));
    UserDefaultKey::displayNewlyDisplayBoxGacha(99);  // unknown: nothing stored
    EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey("NewlyBoxGachaDisplay_99"));
    // Text that is not a number reads as no mark instead of failing.
    engine::UserDefault::getInstance()->setStringForKey("NewlyBoxGachaDisplay_8", "soon");
    EXPECT_FALSE(UserDefaultKey::isNewlyDisplayBoxGacha(8));
}

}  // namespace
