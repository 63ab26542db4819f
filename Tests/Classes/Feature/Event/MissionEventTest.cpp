// The mission event's list: its three groups, the single banner entry however often the list is arranged, what
// receiving all takes, and rows of two reward boxes that share an index.
#include <gtest/gtest.h>

#include <memory>

#include "Feature/Event/MissionEventDialog.h"

namespace {

struct Reward {
    int box, index, current, count, received;
};

class Rows {
public:
    explicit Rows(std::initializer_list<Reward> rewards) {
        for (const Reward& r : rewards) {
            auto row = std::make_unique<EventRewardData>();
            row->setEventSubId(1);
            row->setRewardBoxId(r.box);
            row->setIndex(r.index);
            row->setCurrentCount(r.current);
            row->setCount(r.count);
            row->setReceivedReward(r.received);
            list.push_back(row.get());
            owned.push_back(std::move(row));
        }
    }
    // box * 10 + index of each row, 0 for the banner.
    std::vector<int> keys() const {
        std::vector<int> out;
        for (EventRewardData* row : list) out.push_back(row ? row->getRewardBoxId() * 10 + row->getIndex() : 0);
        return out;
    }
    std::vector<EventRewardData*> list;

private:
    std::vector<std::unique_ptr<EventRewardData>> owned;
};

TEST(MissionEvent, AchievedComeFirstThenOpenThenReceivedBeforeTheLatestRequest) {
    Rows rows({{1, 1, 30, 5, 1}, {1, 2, 30, 50, 0}, {1, 3, 30, 20, 0}, {2, 1, 30, 10, 1}});
    // Box 2's first reward came with the latest request; box 1's first one before it.
    missionevent::arrange(rows.list, {EventGetRewardData(1, 2, 1)}, false);
    ASSERT_EQ(rows.list.size(), 4u);
    EXPECT_EQ(rows.list[3]->getRewardBoxId() * 10 + rows.list[3]->getIndex(), 11);
    EXPECT_EQ(rows.list[2]->getRewardBoxId() * 10 + rows.list[2]->getIndex(), 12);
    for (size_t i = 0; i < 2; ++i) EXPECT_GE(rows.list[i]->getCurrentCount(), rows.list[i]->getCount());
}

TEST(MissionEvent, TheBannerStandsFirstOnceHoweverOftenTheListIsArranged) {
    Rows rows({{1, 1, 30, 5, 1}, {1, 2, 30, 10, 1}});
    for (int pass = 0; pass < 3; ++pass) missionevent::arrange(rows.list, {}, true);
    EXPECT_EQ(rows.keys(), (std::vector<int>{0, 11, 12}));
    missionevent::arrange(rows.list, {}, false);
    EXPECT_EQ(rows.keys(), (std::vector<int>{11, 12}));
}

TEST(MissionEvent, ReceivingAllTakesEveryAchievedRewardInOrderWithItsOwnBox) {
    Rows rows({{1, 1, 30, 5, 1}, {1, 2, 30, 10, 0}, {2, 1, 30, 200, 0}, {2, 2, 30, 20, 0}});
    rows.list.insert(rows.list.begin(), nullptr);
    std::vector<EventGetRewardData> keys = missionevent::pickAll(rows.list);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].getRewardBoxId() * 10 + keys[0].getIndex(), 12);
    EXPECT_EQ(keys[1].getRewardBoxId() * 10 + keys[1].getIndex(), 22);
    EXPECT_TRUE(missionevent::pickAll({}).empty());
}

}  // namespace
