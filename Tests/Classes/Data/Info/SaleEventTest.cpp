// Shop sales: open from their start up to their end, the kotobuki sale under seq 0, closing with an
// announcement, and the stored mark of a shown kotobuki notice.
#include <gtest/gtest.h>

#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Core/UserDefaultKey.h"
#include "Data/Info/GameInfo.h"
#include "Engine/Base/Clock.h"
#include "Engine/Platform/UserDefault.h"

namespace {

// Drives the sales held by the GameInfo singleton at a server time chosen by each test, starting
// at 5000 ms. Sales, stored mark and server time are all shared state, so they are reset on both
// sides of a test.
class SaleEvent : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Clock::useSteppedTime(0);
        setNow(5000);
        info.clearSaleEventDataList();
        // Drops a mark left by an earlier test, which could otherwise hide the notice.
        info.setKotobukiEventDisplay(false);
    }
    void TearDown() override {
        info.clearSaleEventDataList();
        info.setKotobukiEventDisplay(false);
        GameManager::getInstance()->setServerTime(0);
        engine::Clock::useRealTime();
    }
    static void setNow(int64_t ms) { GameManager::getInstance()->setServerTime(ms); }
    GameInfo& info = *GameInfo::getInstance();
};

}  // namespace

TEST_F(SaleEvent, OpenFromStartUntilEndSkippingKotobuki) {
    // Sale 1 is open throughout and shares the 3 being looked up, but it carries the same fifth
    // value, 2, as the kotobuki sale below, and the lookup passes over it.
    info.addSaleEventData(1, 1000, 9000, 3, 2, 0, "");
    info.addSaleEventData(2, 5000, 6000, 3, 1, 7, "b");
    ASSERT_NE(info.getOpenSaleEventData(3), nullptr);
    // The time is exactly sale 2's start, 5000, so the start is included; at 6000, its end, it is
    // no longer found.
    EXPECT_EQ(info.getOpenSaleEventData(3)->getSeq(), 2);
    EXPECT_EQ(info.getOpenSaleEventData(4), nullptr);
    setNow(6000);
    EXPECT_EQ(info.getOpenSaleEventData(3), nullptr);
    info.addSaleEventData(2, 5000, 7000, 3, 1, 8, "c");  // same seq: overwritten in place
    EXPECT_EQ(info.getSaleEventList().size(), 2u);
    // Moving the end from 6000 to 7000 reopens the sale at 6000, now with the new campaign type 8.
    EXPECT_EQ(info.getOpenSaleEventData(3)->getCampaignType(), 8);
    EXPECT_EQ(info.getSaleEventData(2)->getBannerUrl(), "c");
}

TEST_F(SaleEvent, ClosingRemovesOnlyEndedSalesAndAnnouncesEach) {
    EventManager listener;
    std::vector<int> closed;
    // Packs seq and end date into one number, so a single comparison checks both: seq 1 ending at
    // 4000 gives 14000, seq 4 ending at 100 gives 40100.
    listener.addSaleEventCloseEventListener(
        [&](int seq, int64_t, int64_t endDate, int, int, int) { closed.push_back(seq * 10000 + int(endDate)); });
    info.addSaleEventData(1, 0, 4000, 1, 1, 0, "");
    info.addSaleEventData(2, 0, 4999, 1, 1, 0, "");
    info.addSaleEventData(3, 0, 5000, 1, 1, 0, "");
    info.addSaleEventData(4, 0, 100, 1, 1, 0, "");
    info.closeSaleEventData();
    // Announced in list order. Sale 3 ends at exactly 5000, the current time, and stays: removal
    // needs an end before now, although the open lookup already excludes that moment.
    EXPECT_EQ(closed, (std::vector<int>{14000, 24999, 40100}));
    ASSERT_EQ(info.getSaleEventList().size(), 1u);
    EXPECT_EQ(info.getSaleEventList()[0]->getSeq(), 3);
}

TEST_F(SaleEvent, KotobukiNoticeIsShownOncePerEndDate) {
    info.addSaleEventData(0, 1000, 9000, 5, 2, 0, "");
    EXPECT_NE(info.getKotobukiEventData(), nullptr);
    EXPECT_TRUE(info.isKotobukiEventDisplay());
    info.setKotobukiEventDisplay(true);
    // The mark is the end date of the sale that was shown, not a plain flag, which is how a later
    // sale can be told apart.
    EXPECT_EQ(info.getKotobukiEventDisplay(), 9000);
    EXPECT_FALSE(info.isKotobukiEventDisplay());
    info.addSaleEventData(0, 1000, 9500, 5, 2, 0, "");  // a new end date: a new notice
    EXPECT_TRUE(info.isKotobukiEventDisplay());
    // The stored 9000 does not match the new end 9500, so the mark reads as unset.
    EXPECT_EQ(info.getKotobukiEventDisplay(), 0);
    setNow(9500);
    EXPECT_EQ(info.getKotobukiEventData(), nullptr);
    EXPECT_FALSE(info.isKotobukiEventDisplay());
    info.setKotobukiEventDisplay(true);  // ended: nothing stored
    EXPECT_EQ(info.getKotobukiEventDisplay(), 0);
}
