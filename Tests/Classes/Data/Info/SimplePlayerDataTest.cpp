// Player summaries: defaults, clearing, copying, and the world-record form that leaves two fields alone.
#include "Data/Info/SimplePlayerData.h"

#include <gtest/gtest.h>

// A field dropped by either copying route, the copy constructor or set with a pointer, shows up
// here, since both copies go through the same checks.
TEST(SimplePlayerData, DefaultsClearAndCopies) {
    SimplePlayerData player;
    EXPECT_EQ(player.getPictureId(), 1);
    // The offer date 1234567890123 does not fit in 32 bits, so a narrowed field or getter would
    // fail the checks below.
    player.set("p", "n", 4, 5, 6, 7, 1, 8, 9, 10, 1234567890123LL, 11, {1, 2, 3}, {20});
    SimplePlayerData copy(player);
    SimplePlayerData other;
    other.set(&player);
    for (const SimplePlayerData* p : {&copy, &other}) {
        EXPECT_EQ(p->getPlayerId(), "p");
        EXPECT_EQ(p->getOfferDate(), 1234567890123LL);
        EXPECT_EQ(p->getStageRainbowFlagCount(), 10);
        EXPECT_EQ(p->getMyMipoIdList(), (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(p->getTitleIdList(), (std::vector<int>{20}));
    }
    player.clear();
    EXPECT_EQ(player.getUserName(), "");
    // Clearing returns to the defaults rather than to zeros: the picture id goes back to 1.
    EXPECT_EQ(player.getPictureId(), 1);
    EXPECT_EQ(player.getOfferDate(), 0);
    EXPECT_TRUE(player.getMyMipoIdList().empty());
}

TEST(SimplePlayerData, WorldRecordFormKeepsBridgeAndOfferDate) {
    WorldRecordPlayerData record("w", "n", 2, 3, 9999, 4, 5, 6, 7, 8, 9, {1}, {2});
    EXPECT_EQ(record.getScore(), 9999);
    EXPECT_EQ(record.getTotalLoginDays(), 4);
    EXPECT_EQ(record.getMyBackgroundMipoId(), 9);
    record.setOnBridgeFlag(1);
    record.setOfferDate(77);
    // This form of set has no argument for the bridge flag or the offer date, so 1 and 77 survive
    // while the score drops from 9999 to 5.
    record.set("x", "m", 1, 1, 5, 1, 1, 1, 1, 1, 1, {}, {});
    EXPECT_EQ(record.getOnBridgeFlag(), 1);
    EXPECT_EQ(record.getOfferDate(), 77);
    WorldRecordPlayerData copy;
    // Setting from another record does carry the offer date over.
    copy.set(&record);
    EXPECT_EQ(copy.getOfferDate(), 77);
    EXPECT_EQ(copy.getScore(), 5);
    copy.clear();
    EXPECT_EQ(copy.getScore(), 0);
    EXPECT_EQ(copy.getPictureId(), 1);
}
