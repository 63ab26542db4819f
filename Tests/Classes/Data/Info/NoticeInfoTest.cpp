// What the notice manager keeps between answers: today's login bonuses and their reward rows, pack news, badge
// counts, and which of it survives a return to the title.
#include "Data/Info/NoticeInfo.h"

#include <gtest/gtest.h>

#include "Classes/Data/Info/LoadTables.h"
#include "Core/GameManager.h"
#include "Data/Info/PurchaseProductInfo.h"
#include "Engine/Base/Clock.h"

namespace {

using testing_support::loadTables;

// NoticeInfo and PurchaseProductInfo are singletons shared with other tests, so the cleaning runs
// both before and after each test. The stopped clock keeps the server time at the value a test
// sets.
class NoticeInfoTest : public ::testing::Test {
protected:
    // Badges, flags and sales that other tests left are none of these tests'.
    void SetUp() override {
        forget();
        engine::Clock::useSteppedTime(0);
    }
    void TearDown() override {
        forget();
        GameManager::getInstance()->setServerTime(0);
        engine::Clock::useRealTime();
    }
    // clearAllData leaves badge counts and two of the update flags alone, so they are reset by
    // hand, and the pack sales sit in another singleton. Pack sale ids are not covered here; a
    // test that adds one has to clear it.
    static void forget() {
        loadTables("");
        notice().clearAllData();
        notice().setBadgeCount(NoticeInfo::GIFT_BOX, 0);
        notice().setBadgeCount(NoticeInfo::FRIEND, 0);
        notice().hiScoreUpdateFlg = notice().monthlyBestScoreUpdateFlg = false;
        PurchaseProductInfo::getInstance()->clearPcakSaleDataList();
    }
    static NoticeInfo& notice() { return *NoticeInfo::getInstance(); }
};

}  // namespace

TEST_F(NoticeInfoTest, LoginBonusesAndTheirRewardRows) {
    notice().addLoginBonusData(7, 1, 3, 1000, 2000, 0);
    // The end date is far beyond 32 bits, so it comes back intact only if it is held in 64 bits
    // all the way.
    notice().addLoginBonusData(9, 4, 1, 1500, 9000000000000ULL, 12);
    // A repeated id does not overwrite: the lookup for 7 goes on finding the entry with login
    // count 3, not this one with 5.
    notice().addLoginBonusData(7, 2, 5, 0, 0, 0);
    notice().setLoginBonusGetFlag(1);
    ASSERT_NE(notice().getLoginBonusData(7), nullptr);
    EXPECT_EQ(notice().getLoginBonusData(7)->loginCount, 3);  // the first of that id
    EXPECT_EQ(notice().getLoginBonusData(9)->endDate, 9000000000000ULL);
    EXPECT_EQ(notice().getLoginBonusData(9)->resourceId, 12);
    EXPECT_EQ(notice().getLoginBonusData(8), nullptr);
    // Emptying the list also puts the get flag back to 0.
    notice().clearLoginBonusDataList();
    EXPECT_TRUE(notice().loginBonusDataList.empty());
    EXPECT_EQ(notice().getLoginBonusGetFlag(), 0);

    // Day 5 stands before day 4, day 3 is missing and day 4 occurs twice, so the lookups can't
    // lean on sorted or complete rows.
    loadTables(R"("MastLoginBonusReward": [
        {"loginBonusId": 7, "day": 1, "commodityId": 11}, {"loginBonusId": 7, "day": 5, "commodityId": 15},
        {"loginBonusId": 7, "day": 2, "commodityId": 12}, {"loginBonusId": 7, "day": 4, "commodityId": 14},
        {"loginBonusId": 7, "day": 4, "commodityId": 44}])");
    // Of the two rows for day 4 the first in the table is taken, 14 and not 44.
    EXPECT_EQ(notice().getLoginBonusRewardMast(7, 4)->commodityId, 14);
    EXPECT_EQ(notice().getLoginBonusRewardMast(7, 3), nullptr);
    // The next reward is the smallest day above the given one. After day 3 both 5 and 4 qualify,
    // and 4 wins although 5 comes earlier in the table; after day 5 nothing is left, which gives
    // null.
    EXPECT_EQ(notice().getNextLoginBonusRewardMast(7, 3)->commodityId, 14);
    EXPECT_EQ(notice().getNextLoginBonusRewardMast(7, 0)->commodityId, 11);
    EXPECT_EQ(notice().getNextLoginBonusRewardMast(7, 5), nullptr);
    // A bonus without reward rows has none to show, rather than ending the game.
    EXPECT_EQ(notice().getLoginBonusRewardMast(8, 1), nullptr);
    EXPECT_EQ(notice().getNextLoginBonusRewardMast(8, 1), nullptr);
}

TEST_F(NoticeInfoTest, PackNewsListsOnlyLimitedSalesStillOpenNow) {
    loadTables(R"("MastPurchaseProduct": [
        {"purchaseId": 1, "osType": 2, "valid": 1}, {"purchaseId": 2, "osType": 2, "valid": 1},
        {"purchaseId": 3, "osType": 2, "valid": 1}, {"purchaseId": 4, "osType": 2, "valid": 1},
        {"purchaseId": 5, "osType": 2, "valid": 1}, {"purchaseId": 6, "osType": 2, "valid": 1}])");
    // A sale is open while start < now < end, with both ends excluded. The sales below are placed
    // around this 5000.
    GameManager::getInstance()->setServerTime(5000);
    PurchaseProductInfo* products = PurchaseProductInfo::getInstance();
    // The last two numbers are the purchases made and the limit: 0 of 2 leaves some to buy, 2 of 2
    // is sold out, and a limit of 0 means there is none.
    products->addPackSaleData("a", 1, 1000, 9000, 0, 2);   // news
    products->addPackSaleData("b", 2, 1000, 9000, 0, 0);   // no limit
    products->addPackSaleData("c", 3, 1000, 9000, 2, 2);   // sold out
    products->addPackSaleData("d", 4, 5000, 9000, 0, 1);   // starts now: not yet
    products->addPackSaleData("e", 5, 1000, 5000, 0, 1);   // ends now
    products->addPackSaleData("f", 99, 1000, 9000, 0, 1);  // no product
    // The narrowest window that is still open at 5000, with 1 of 3 bought.
    products->addPackSaleData("g", 6, 4999, 5001, 1, 3);   // news
    EXPECT_EQ(notice().getPackNewsList(), (std::vector<int>{1, 6}));
    // The product rows stay loaded, so the empty list that follows comes from the sales alone.
    products->clearPcakSaleDataList();
    EXPECT_TRUE(notice().getPackNewsList().empty());
}

TEST_F(NoticeInfoTest, ClearAllDataKeepsBadgesFlagsAndPackIds) {
    // Holds because SetUp has reset the badge; clearAllData alone would not do it.
    EXPECT_EQ(notice().getBadgeCount(NoticeInfo::GIFT_BOX), 0);
    // The result tells whether the count changed: 0 to 3 is true, and setting 3 again is false.
    EXPECT_TRUE(notice().setBadgeCount(NoticeInfo::GIFT_BOX, 3));
    EXPECT_FALSE(notice().setBadgeCount(NoticeInfo::GIFT_BOX, 3));
    notice().addLoginBonusData(1, 1, 1, 0, 0, 0);
    notice().setLoginBonusGetFlag(1);
    notice().setMaintenanceNoticeTime(7000);
    notice().setScoreOvertakeData(1, "p", 10, 5);
    notice().addStageOvertakeData(3, "p", 4);
    notice().setKotobukiShopData(2, 1);
    notice().addAnnouncData(0, "line");
    notice().addPackSaleId("pack");
    notice().lastNoticeRequestTime = 99;
    // The three flags are raised together because clearAllData treats them differently: the world
    // record flag falls, the other two stay.
    notice().hiScoreUpdateFlg = notice().worldRecordUpdateFlg = notice().monthlyBestScoreUpdateFlg = true;

    notice().clearAllData();
    EXPECT_TRUE(notice().loginBonusDataList.empty());
    EXPECT_EQ(notice().getLoginBonusGetFlag(), 0);
    EXPECT_EQ(notice().getMaintenanceNoticeTime(), 0);
    // Without a maintenance time the minutes read -1, which keeps "none" apart from zero minutes.
    EXPECT_EQ(notice().getMaintenanceNoticeDispMin(), -1);
    EXPECT_EQ(notice().getScoreOvertakeData(), nullptr);
    EXPECT_EQ(notice().getStageOvertakeTotalReward(), 0);
    EXPECT_EQ(notice().getKotobukiShopData(2), nullptr);
    EXPECT_TRUE(notice().getAnnounceDataList().empty());
    EXPECT_EQ(notice().lastNoticeRequestTime, 0);
    EXPECT_FALSE(notice().worldRecordUpdateFlg);
    EXPECT_TRUE(notice().hiScoreUpdateFlg);
    EXPECT_TRUE(notice().monthlyBestScoreUpdateFlg);
    EXPECT_EQ(notice().getBadgeCount(NoticeInfo::GIFT_BOX), 3);
    EXPECT_EQ(notice().packSaleIdList, std::vector<std::string>{"pack"});
    // Neither clearAllData nor the fixture's cleaning empties the pack ids, so without this call
    // "pack" would reach later tests.
    notice().clearPackSaleId();
}
