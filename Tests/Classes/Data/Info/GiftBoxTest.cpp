// The gift box: receive checks by holding limits and expiry, the display order, what receiving all takes, the
// lists a receive leaves behind, and the penalty status.
#include "Data/Info/PlayerInfo.h"

#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Base/Clock.h"

namespace {

constexpr uint64_t NOW = 1'000'000'000;
// One day after NOW in milliseconds, far enough ahead that a gift with this limit is not expired.
constexpr uint64_t LATER = NOW + 86'400'000;

// The box, the player data and the clock are shared, so both ends of a test reset them. Time
// stands still at NOW, which makes the expiry limits exact.
class GiftBox : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Clock::useSteppedTime(0);
        GameManager::getInstance()->setServerTime(static_cast<int64_t>(NOW));
        GameManager::getInstance()->clearMyPlayerData();
        box.clearGiftboxData();
    }
    void TearDown() override {
        box.clearGiftboxData();
        box.clearPenaltyStatus();
        GameManager::getInstance()->clearMyPlayerData();
        GameManager::getInstance()->setServerTime(0);
        engine::Clock::useRealTime();
    }
    void gift(uint64_t seq, int type, int commodityId, int number, uint64_t limit = LATER, int mapId = 0) {
        box.addGiftData(seq, type, "friend", 0, 0, mapId, "name", 1, 0, commodityId, number, NOW, limit, "");
    }
    // Reading the order has an effect: getGiftList() builds the display list, and the receive-all
    // calls work from that list.
    std::vector<uint64_t> order() {
        std::vector<uint64_t> seqs;
        for (const GiftboxData* g : box.getGiftList()) seqs.push_back(g->giftboxSeq);
        return seqs;
    }

    PlayerInfo& box = *PlayerInfo::getInstance();
};

}  // namespace

TEST_F(GiftBox, ResultCodesByHoldingLimitAndExpiry) {
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    // With 3 clovers held, 2 more are accepted and 3 are not, so the limit is 5. For items it is
    // 99: 98 + 1 passes and 98 + 2 does not.
    player->setClover(3);
    player->addPlayerItem(301, 98);
    struct Case {
        int type, commodityId, number;
        uint64_t limit;
        EGiftResultCode code;
    } cases[] = {
        {7, 101, 2, LATER, EGiftResultCode::RECEIVABLE},  {7, 101, 3, LATER, EGiftResultCode::OVER_LIMIT},
        {7, 301, 1, LATER, EGiftResultCode::RECEIVABLE},  {7, 301, 2, LATER, EGiftResultCode::OVER_LIMIT},
        {7, 302, 99, LATER, EGiftResultCode::RECEIVABLE}, {7, 302, 100, LATER, EGiftResultCode::OVER_LIMIT},
        {13, 101, 9, LATER, EGiftResultCode::RECEIVABLE}, {13, 101, 1, NOW, EGiftResultCode::EXPIRED},
        {7, 701, 9, NOW - 1, EGiftResultCode::EXPIRED},   {7, 701, 9, NOW + 1, EGiftResultCode::RECEIVABLE},
    };
    // The sequence numbers follow the rows from 1, so gift 8 below is the one expiring at NOW and
    // gift 2 the one over the clover limit.
    uint64_t seq = 1;
    for (const Case& c : cases) {
        gift(seq, c.type, c.commodityId, c.number, c.limit);
        EXPECT_EQ(box.checkGetGiftResultCode(seq), c.code) << seq;
        ++seq;
    }
    EXPECT_TRUE(box.checkGetGift(8));  // an expired gift still goes
    EXPECT_FALSE(box.checkGetGift(2));
    // An unknown number throws here, while getGiftboxData() returns null for one.
    EXPECT_THROW(box.checkGetGiftResultCode(99), std::out_of_range);
}

TEST_F(GiftBox, DisplayOrderAndReceiveAll) {
    gift(1, 7, 511, 1);
    gift(2, 20, 511, 1);
    gift(3, 10, 511, 1);
    gift(4, 13, 101, 1);
    gift(5, 11, 511, 1);
    // All limits are equal, so the type decides the order: 10, 11, 20, 13, then 7.
    EXPECT_EQ(order(), (std::vector<uint64_t>{3, 5, 2, 4, 1}));
    // Receiving all takes types 10 and 7 and leaves out 11, 20 and 13, keeping the display order.
    EXPECT_EQ(box.getReqGetGiftAllSeqList(), (std::vector<uint64_t>{3, 1}));

    box.clearGiftboxData();
    gift(1, 7, 511, 1, LATER + 5);
    gift(2, 7, 701, 1, LATER + 9, 4);
    gift(3, 7, 801, 1, LATER + 9);
    gift(4, 7, 511, 1, LATER);
    EXPECT_FALSE(box.checkGetGiftAll());  // the list is built only by getGiftList
    // With one type throughout, commodity 801 leads and 701 follows. The two gifts of 511 come
    // last, the earlier limit first, so 4 stands before 1.
    EXPECT_EQ(order(), (std::vector<uint64_t>{3, 2, 4, 1}));
    EXPECT_EQ(box.getReqGetGiftAllSeqList(), (std::vector<uint64_t>{4, 1}));

    // Received and expired gifts leave the box and the display list with it.
    box.addReceivedGiftData(4);
    box.addReceiveFailGiftData(3, EGiftResultCode::EXPIRED, 0);
    // A gift waiting for a map key stays in the box, unlike the expired one, and as the latest
    // failure it sets the last result code.
    box.addReceiveFailGiftData(2, EGiftResultCode::MAP_KEY_WAIT, 777);
    EXPECT_EQ(box.getGiftResultCodeOfLastReceive(), EGiftResultCode::MAP_KEY_WAIT);
    box.clearReceivedGiftList();
    box.clearReceiveFailGiftList();
    EXPECT_EQ(box.getGiftboxData(4), nullptr);
    EXPECT_EQ(box.getGiftboxData(3), nullptr);
    EXPECT_NE(box.getGiftboxData(2), nullptr);
    // The display list was not built again: gift 4 was taken out of it in place.
    EXPECT_EQ(box.getReqGetGiftAllSeqList(), (std::vector<uint64_t>{1}));
    EXPECT_EQ(box.getGiftResultCodeOfLastReceive(), EGiftResultCode::RECEIVABLE);
    EXPECT_FALSE(box.deleteGift(3));
}

// Gifts 1 and 2 differ only in number and gifts 1 and 3 only in map, so each check turns on a
// single value.
TEST_F(GiftBox, MapKeysAgainstTheMapsAndKeysHeld) {
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    player->lastUnlockedNormalMapId = 4;
    player->addMapUnlockKey(5, 1, "a", 1);
    player->addMapUnlockKey(5, 2, "b", 2);
    gift(1, 12, 701, 1, LATER, 5);
    gift(2, 12, 701, 2, LATER, 5);
    gift(3, 12, 701, 1, LATER, 4);
    EXPECT_FALSE(box.getGiftboxData(1)->isOverflowAreaKey());
    // Two keys for map 5 are held: one more makes 3 and still fits, two more make 4 and overflow.
    EXPECT_TRUE(box.getGiftboxData(2)->isOverflowAreaKey());
    EXPECT_FALSE(box.getGiftboxData(1)->isUnlockedAreaKey());
    // Map 4 is the last unlocked one and counts as unlocked itself, so its key has no use, while
    // map 5 is still closed.
    EXPECT_TRUE(box.getGiftboxData(3)->isUnlockedAreaKey());
}

TEST_F(GiftBox, PenaltiesAndTheirNotice) {
    // The fest ban is held apart from the status: it stays on after the second call, when
    // getPenaltyStatus() reports 2.
    box.setPenaltyStatus(4, 123);
    box.setPenaltyStatus(2, NOW + 10 * 86'400'000LL);
    EXPECT_TRUE(box.festBanned);
    EXPECT_EQ(box.getPenaltyStatus(), 2);
    EXPECT_NE(PlayerInfo::suspensionMessage(box.getPenaltyEndDate()),
              PlayerInfo::suspensionMessage(0));  // a dated notice
    // An end 360 days ahead (31104000000 ms) gives the same undated notice as an end date of 0,
    // while 10 days ahead is named by its date.
    EXPECT_EQ(PlayerInfo::suspensionMessage(static_cast<int64_t>(NOW) + 31104000000LL),
              PlayerInfo::suspensionMessage(0));
    box.clearPenaltyStatus();
    EXPECT_FALSE(box.festBanned);

    // The rolling result sits in the same singleton, so it is cleared first. Without a result the
    // lane reads -1.
    box.clearRollingResult();
    EXPECT_EQ(box.getRollingSkillLane(), -1);
    box.addRollingResult(3, 101, 2, 0);
    ASSERT_EQ(box.getRollingResult().size(), 1u);
    EXPECT_EQ(box.getRollingResult()[0].countOrId, 2);
}
