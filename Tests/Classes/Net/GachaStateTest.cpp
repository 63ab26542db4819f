// Lineups from the masters, the machine that delivers a piece, and the box gacha's slots.
#include <gtest/gtest.h>

#include "Classes/Data/Info/LoadTables.h"
#include "Core/GameManager.h"
#include "Data/Info/GachaInfo.h"
#include "Engine/Base/Clock.h"

using testing_support::loadTables;

namespace {

// Steps the clock by hand, so that a gacha's begin and end depend only on the server time a test
// sets. The store is a singleton and SetUp clears none of it, so each test relies on TearDown
// having emptied the tables, lineups, box slots and box id.
class GachaState : public ::testing::Test {
protected:
    void SetUp() override { engine::Clock::useSteppedTime(0); }
    void TearDown() override {
        loadTables("");
        GachaInfo* gacha = GachaInfo::getInstance();
        gacha->clearGachaLineupList();
        gacha->clearBoxGachaDataList();
        gacha->clearGachaSerialDataList();
        gacha->setBoxGachaId(-1);
        GameManager::getInstance()->setServerTime(0);
        engine::Clock::useRealTime();
    }
};

// Keeps the order of the lineup, which is part of what is checked.
std::vector<int> mipoIds(const GachaLineupData& lineup) {
    std::vector<int> ids;
    for (const auto& row : lineup.lineup) ids.push_back(row->mipoId);
    return ids;
}

}  // namespace

// At 1000 three gachas run, two of them of type 1, but only one lineup per type is kept: gacha 1's
// and gacha 2's. The type found for a piece is the reverse of its gacha's type in the masters:
// piece 2 of the type 1 gacha gives 2.
TEST_F(GachaState, LineupsComeFromTheRunningGachasAndTheMachinesAreSwapped) {
    loadTables(R"("MastGacha": [{"gachaId": 1, "gachaType": 1, "beginDate": 100, "endDate": 5000},
            {"gachaId": 2, "gachaType": 2, "beginDate": 100, "endDate": 2000},
            {"gachaId": 3, "gachaType": 1, "beginDate": 50, "endDate": 5000}],
        "MastGachaLineup": [{"gachaId": 1, "mipoId": 5}, {"gachaId": 1, "mipoId": 3, "badgeFlg": 1},
            {"gachaId": 1, "mipoId": 9, "badgeFlg": 1}, {"gachaId": 1, "mipoId": 2},
            {"gachaId": 2, "mipoId": 7}, {"gachaId": 2, "mipoId": 5}])");
    GachaInfo* gacha = GachaInfo::getInstance();
    GameManager::getInstance()->setServerTime(1000);
    int called = 0;
    // The callback has already run when the call returns, so it may capture the local counter by
    // reference.
    gacha->getGachaLineup([&called] { ++called; });
    EXPECT_EQ(called, 1);
    ASSERT_EQ(gacha->getGachaLineupDataList().size(), 2u);
    // Pieces with a badge come first, then the others, each group by ascending id: 3 and 9, then 2
    // and 5.
    EXPECT_EQ(mipoIds(*gacha->getGachaLineupDataList()[0]), (std::vector<int>{3, 9, 2, 5}));
    EXPECT_EQ(gacha->getGachaType(2), 2);  // the mipogami machine's piece gives 2
    EXPECT_EQ(gacha->getGachaType(7), 1);  // the pobbin machine's gives 1
    EXPECT_EQ(gacha->getGachaType(5), 2);  // the mipogami lineup comes first
    EXPECT_TRUE(gacha->isGachaValid(0));
    EXPECT_TRUE(gacha->isGachaValid(1));
    EXPECT_FALSE(gacha->isGachaValid(3));  // runs, but is not its machine's gacha
    // Once the pobbin gacha has ended its pieces come from no machine.
    GameManager::getInstance()->setServerTime(2000);
    // The end date is exclusive: at 2000 gacha 2 is already over. Its lineup leaves the list
    // without another call to getGachaLineup.
    EXPECT_EQ(gacha->getGachaType(7), 0);
    EXPECT_EQ(gacha->getGachaLineupDataList().size(), 1u);
    EXPECT_FALSE(gacha->isGachaValid(2));
}

// Slots are built from the lineup, one for each row, and an update takes effect only if both the
// piece and its order match.
TEST_F(GachaState, BoxSlotsCountDownToEmpty) {
    loadTables(R"("MastBoxGachaLineup": [{"gachaId": 11, "order": 1, "mipoId": 40}, {"gachaId": 11, "order": 2,
        "mipoId": 41}, {"gachaId": 11, "order": 3, "mipoId": 42}, {"gachaId": 11, "order": 4, "mipoId": 43}])");
    GachaInfo* gacha = GachaInfo::getInstance();
    gacha->setBoxGachaId(11);
    // The -7 is a marker: without slots the count leaves both variables untouched.
    int remaining = -7, total = -7;
    gacha->getBoxGachaCount(remaining, total);
    EXPECT_EQ(remaining, -7);  // no slot list yet
    EXPECT_FALSE(gacha->isPlayBoxGacha());
    gacha->makePlayBoxGacha(11);
    gacha->updateBoxGachaData(11, 41, 2, 1);
    gacha->updateBoxGachaData(11, 99, 3, 1);  // another piece at that slot: no change
    gacha->getBoxGachaCount(remaining, total);
    EXPECT_EQ(remaining, 3);
    EXPECT_EQ(total, 4);
    EXPECT_TRUE(gacha->isPlayBoxGacha());
    // Order 1 to 4 gives the pieces 40 to 43. Slot 2 was already taken above, and taking it again
    // does not disturb the count.
    for (int order = 1; order <= 4; ++order) gacha->updateBoxGachaData(11, 39 + order, order, 1);
    EXPECT_FALSE(gacha->isPlayBoxGacha());
    gacha->makePlayBoxGacha(11);  // the box is filled again
    gacha->getBoxGachaCount(remaining, total);
    EXPECT_EQ(remaining, 4);
    EXPECT_EQ(total, 4);
    // A box without a lineup in the masters throws and does not become an empty box.
    EXPECT_THROW(gacha->makePlayBoxGacha(12), std::out_of_range);
}

TEST_F(GachaState, ASharedOrderChangesOnlyTheLaterSlot) {
    GachaInfo* gacha = GachaInfo::getInstance();
    // The slots are put into the map by hand to get two with the same order, 7.
    gacha->boxGachaDataMap[5].push_back(std::make_unique<BoxGachaPlayerData>());
    gacha->boxGachaDataMap[5].push_back(std::make_unique<BoxGachaPlayerData>());
    gacha->boxGachaDataMap[5][0]->set(1, 7, 0);
    gacha->boxGachaDataMap[5][1]->set(2, 7, 0);
    gacha->addBoxGachaData(5, 3, 7, 1);
    EXPECT_EQ(gacha->boxGachaDataMap[5][0]->getMipoId(), 1);
    EXPECT_EQ(gacha->boxGachaDataMap[5][1]->getMipoId(), 3);
    EXPECT_EQ(gacha->getBoxGachaData(5, 7)->getMipoId(), 1);  // the first slot is what lookups see
    EXPECT_EQ(gacha->getBoxGachaData(6, 7), nullptr);
    // For an unknown box the list getter gives an empty list, where the slot getter gives null.
    EXPECT_TRUE(gacha->getBoxGachaDataList(6)->empty());
}
