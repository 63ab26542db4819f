// The mission event's list: its three groups, the single banner entry however often the list is arranged, what
// receiving all takes, and rows of two reward boxes that share an index, received and credited by their own box.
#include <gtest/gtest.h>

#include <memory>

#include "Classes/Data/Info/LoadTables.h"
#include "Classes/UI/UiFixture.h"
#include "Core/GameManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/PlayerData.h"
#include "Feature/Event/MissionEventDialog.h"

namespace {

// Shorthand for one row: `current` points held against the `count` needed, so a row is achieved
// once `current >= count`; `received` is 1 when its reward has been taken.
struct Reward {
    int box, index, current, count, received;
};

// Builds reward rows without a dialog or tables. The code under test works on raw pointers, so
// this object has to outlive every use of `list`.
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
            // The raw pointer is taken before the move empties `row`; the heap object itself stays
            // put, so the pointer remains valid however `owned` grows.
            list.push_back(row.get());
            owned.push_back(std::move(row));
        }
    }
    // box * 10 + index of each row, 0 for the banner.
    std::vector<int> keys() const {
        // Keys stay unique only while indexes are below 10: box 2, index 1 gives 21.
        std::vector<int> out;
        for (EventRewardData* row : list) out.push_back(row ? row->getRewardBoxId() * 10 + row->getIndex() : 0);
        return out;
    }
    // `arrange` reorders this in place and may put a null entry in it for the banner, so readers
    // must check for null.
    std::vector<EventRewardData*> list;

private:
    // Keeps the rows alive in creation order, untouched by any reordering of `list`.
    std::vector<std::unique_ptr<EventRewardData>> owned;
};

TEST(MissionEvent, AchievedComeFirstThenOpenThenReceivedBeforeTheLatestRequest) {
    // With 30 points, row 12 (needs 50) is still open. Row 13 (needs 20) is achieved, and row 21
    // is received but named in the latest request, so it still counts with the achieved. Row 11
    // was received earlier and goes last.
    Rows rows({{1, 1, 30, 5, 1}, {1, 2, 30, 50, 0}, {1, 3, 30, 20, 0}, {2, 1, 30, 10, 1}});
    // Box 2's first reward came with the latest request; box 1's first one before it.
    missionevent::arrange(rows.list, {EventGetRewardData(1, 2, 1)}, false);
    ASSERT_EQ(rows.list.size(), 4u);
    EXPECT_EQ(rows.list[3]->getRewardBoxId() * 10 + rows.list[3]->getIndex(), 11);
    EXPECT_EQ(rows.list[2]->getRewardBoxId() * 10 + rows.list[2]->getIndex(), 12);
    // Rows 13 and 21 fill the first two places; their order between themselves is left unchecked.
    for (size_t i = 0; i < 2; ++i) EXPECT_GE(rows.list[i]->getCurrentCount(), rows.list[i]->getCount());
}

TEST(MissionEvent, TheBannerStandsFirstOnceHoweverOftenTheListIsArranged) {
    Rows rows({{1, 1, 30, 5, 1}, {1, 2, 30, 10, 1}});
    // Each pass gets the list the previous one left, banner included, so inserting without looking
    // for an existing null would pile up three.
    for (int pass = 0; pass < 3; ++pass) missionevent::arrange(rows.list, {}, true);
    EXPECT_EQ(rows.keys(), (std::vector<int>{0, 11, 12}));
    missionevent::arrange(rows.list, {}, false);
    EXPECT_EQ(rows.keys(), (std::vector<int>{11, 12}));
}

TEST(MissionEvent, ReceivingAllTakesEveryAchievedRewardInOrderWithItsOwnBox) {
    // Row 11 is already received and row 21 has 30 of 200 points, which leaves 12 and 22.
    Rows rows({{1, 1, 30, 5, 1}, {1, 2, 30, 10, 0}, {2, 1, 30, 200, 0}, {2, 2, 30, 20, 0}});
    // The banner's null entry stands in front, as in an arranged list, and must be skipped rather
    // than read.
    rows.list.insert(rows.list.begin(), nullptr);
    std::vector<EventGetRewardData> keys = missionevent::pickAll(rows.list);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].getRewardBoxId() * 10 + keys[0].getIndex(), 12);
    EXPECT_EQ(keys[1].getRewardBoxId() * 10 + keys[1].getIndex(), 22);
    EXPECT_TRUE(missionevent::pickAll({}).empty());
}

// Box 1 and box 2 both have an index 1, with different rewards; box 2 alone has an index 2.
class MissionEventBoxes : public uitest::UiScreen {
protected:
    void SetUp() override {
        uitest::UiScreen::SetUp();
        testing_support::loadTables(R"("MastEventReward": [
            {"eventId": "me1", "eventSubId": 1, "rewardBoxId": 1, "index": 1, "eventText": "a", "needPoint": 1,
             "commodityId": 511, "paramId": 0, "amount": 100},
            {"eventId": "me1", "eventSubId": 1, "rewardBoxId": 2, "index": 1, "eventText": "b", "needPoint": 1,
             "commodityId": 512, "paramId": 0, "amount": 7},
            {"eventId": "me1", "eventSubId": 1, "rewardBoxId": 2, "index": 2, "eventText": "c", "needPoint": 1,
             "commodityId": 511, "paramId": 0, "amount": 50}])");
        EventInfo* events = EventInfo::getInstance();
        events->clearEventDataList();
        events->addEventData("me1", 1, EventData::MISSION, 0, 4'000'000'000'000, 0, 1, 5, 5, false, {}, {});
        // Fixed starting balances, so that the tests can check exact sums; the player data is
        // shared through GameManager and would otherwise carry over.
        me()->SetCoin(1000);
        me()->SetRuby(20);
        me()->SetFreeRuby(10);
    }
    void TearDown() override {
        // Events and tables are global, so both are emptied here for the tests that follow.
        EventInfo::getInstance()->clearEventDataList();
        testing_support::loadTables("");
        uitest::UiScreen::TearDown();
    }
    static PlayerData* me() { return GameManager::getInstance()->getMyPlayerData(); }
};

TEST_F(MissionEventBoxes, EachReceivedKeyIsCreditedFromItsOwnBoxAndTheRewardsMerge) {
    engine::RefPtr<MissionEventDialog> dialog(MissionEventDialog::createWithEventId("me1"));
    ASSERT_TRUE(dialog);
    // Creating the dialog fills the shared rows, one for each master reward of the event.
    ASSERT_EQ(missionEventRows().size(), 3u);
    // Box 2's first reward is rubies, not box 1's coins; a key without a master (box 3) credits nothing.
    dialog->applyRewards({EventGetRewardData(1, 2, 1), EventGetRewardData(1, 2, 2), EventGetRewardData(1, 1, 1),
                          EventGetRewardData(1, 3, 1)});
    // The 7 rubies raise both counts: 20 + 7 = 27 in total and 10 + 7 = 17 free.
    EXPECT_EQ(me()->GetRuby(), 27);
    EXPECT_EQ(me()->GetFreeRuby(), 17);
    // 1000 + 50 from box 2's second reward + 100 from box 1's first.
    EXPECT_EQ(me()->GetCoin(), 1150);
    std::vector<std::pair<int, int>> merged;
    for (const auto& reward : dialog->getRewards()) merged.emplace_back(reward->getCommodityId(), reward->getAmount());
    // Merged entries keep the order in which a commodity first appears in the keys: rubies from
    // the first key, then coins as 50 + 100.
    EXPECT_EQ(merged, (std::vector<std::pair<int, int>>{{512, 7}, {511, 150}}));
    for (const EventRewardData* row : missionEventRows()) EXPECT_EQ(row->getReceivedReward(), 1);
}

TEST_F(MissionEventBoxes, ReceivingOneBoxsRewardLeavesTheOtherBoxsRowOfTheSameIndexOpen) {
    engine::RefPtr<MissionEventDialog> dialog(MissionEventDialog::createWithEventId("me1"));
    ASSERT_TRUE(dialog);
    dialog->applyRewards({EventGetRewardData(1, 1, 1)});
    EXPECT_EQ(me()->GetCoin(), 1100);
    // Looking the reward up by index alone could have credited box 2's rubies here.
    EXPECT_EQ(me()->GetRuby(), 20);
    for (const EventRewardData* row : missionEventRows()) {
        EXPECT_EQ(row->getReceivedReward(), row->getRewardBoxId() == 1 ? 1 : 0) << row->getRewardBoxId();
    }
}

}  // namespace
