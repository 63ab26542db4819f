// The all-area mission list's order and what receiving all takes.
#include <gtest/gtest.h>

#include "Classes/Feature/Mission/MissionRowsFixture.h"
#include "Feature/Mission/AllAreaMissionEventDialog.h"

namespace {

using Rows = missionfixture::MissionRowsFixture<MissionData, &MissionData::setAllAreaMissionId,
                                                &MissionData::getAllAreaMissionId>;

TEST(AllAreaMissionRows, ReadyRewardsFirstAndThisOpeningsRewardsKeepTheirPlace) {
    // 1 received before, 2 running, 3 ready, 4 received in this opening, 5 ready.
    Rows rows({{1, 5, 5, 511, 100, 1},
               {2, 1, 5, 511, 100, 0},
               {3, 5, 5, 511, 100, 0},
               {4, 5, 5, 511, 100, 1},
               {5, 9, 9, 101, 1, 0}});
    allareamission::sortRows(rows.list, {4});
    EXPECT_EQ(rows.ids(), (std::vector<int>{3, 4, 5, 2, 1}));
    allareamission::sortRows(rows.list, {});
    EXPECT_EQ(rows.ids(), (std::vector<int>{3, 5, 2, 4, 1}));
}

TEST(AllAreaMissionRows, ReceivingAllWithThreeCloversHeldTakesTwoOfThreeOneCloverMissions) {
    Rows rows({{1, 1, 1, 101, 1, 0},
               {2, 1, 1, 101, 1, 0},
               {3, 1, 1, 101, 1, 0},
               {4, 1, 1, 801, 1, 0},
               {5, 1, 1, 110, 1, 0},
               {6, 0, 1, 511, 100, 0},
               {7, 1, 1, 511, 100, 1},
               {8, 1, 1, 511, 100, 0}});
    rows.list.insert(rows.list.begin(), nullptr);
    auto bulk = [](int commodity) { return commodity == 101 || commodity == 511; };
    auto room = [](int commodity, int total) { return commodity == 101 && 3 + total > 5 ? 26 : 22; };
    EXPECT_EQ(allareamission::pickAll(rows.list, bulk, room), (std::vector<int>{1, 2, 8}));
    // Only pieces and endless clovers ready: nothing is taken.
    Rows none({{4, 1, 1, 801, 1, 0}, {5, 1, 1, 110, 1, 0}});
    EXPECT_TRUE(allareamission::pickAll(none.list, bulk, room).empty());
}

}  // namespace
