// The area-mission list's order, what receiving all takes, each row's look, and the time the event map's
// area-mission button shows.
#include <gtest/gtest.h>

#include <utility>

#include "Classes/Feature/Mission/MissionRowsFixture.h"
#include "Feature/Event/EventAreaMissionDialog.h"
#include "Map/MapWndEvent.h"

namespace {

using Rows = missionfixture::MissionRowsFixture<EventAreaMissionData, &EventAreaMissionData::setEventAreaMissionId,
                                                &EventAreaMissionData::getEventAreaMissionId>;

TEST(AreaMissionRows, WaitingRewardsComeFirstAndThisOpeningsRewardsStayInPlace) {
    // 1 received before, 2 open, 3 waiting, 4 received in this opening, 5 waiting, 6 over its target.
    Rows rows({{1, 5, 5, 511, 100, 1},
               {2, 1, 5, 511, 100, 0},
               {3, 5, 5, 511, 100, 0},
               {4, 5, 5, 511, 100, 1},
               {5, 9, 9, 101, 2, 0},
               {6, 12, 10, 101, 2, 0}});
    areamission::sortRows(rows.list, {4});
    EXPECT_EQ(rows.ids(), (std::vector<int>{3, 4, 5, 6, 2, 1}));
    // Reopened, the reward received last time sinks with the others received before.
    Rows again({{3, 5, 5, 511, 100, 0}, {4, 5, 5, 511, 100, 1}, {2, 1, 5, 511, 100, 0}});
    areamission::sortRows(again.list, {});
    EXPECT_EQ(again.ids(), (std::vector<int>{3, 2, 4}));
}

TEST(AreaMissionRows, ReceivingAllTakesWhatFitsByCommodityInRowOrder) {
    // Holding 1 clover of at most 5: two rewards of 2 fit, the third does not; coins always fit.
    Rows rows({{1, 3, 3, 101, 2, 0},
               {2, 3, 3, 101, 2, 0},
               {3, 3, 3, 511, 300, 0},
               {4, 3, 3, 101, 2, 0},
               {5, 1, 3, 511, 300, 0},
               {6, 3, 3, 511, 300, 1},
               {7, 3, 3, 110, 1, 0},
               {8, 3, 3, 801, 1, 0}});
    rows.list.insert(rows.list.begin(), nullptr);
    std::vector<std::pair<int, int>> asked;
    auto room = [&asked](int commodity, int total) {
        asked.emplace_back(commodity, total);
        return commodity == 101 && 1 + total > 5 ? 26 : 22;
    };
    auto bulk = [](int commodity) { return commodity == 101 || commodity == 511; };
    EXPECT_EQ(areamission::pickAll(rows.list, bulk, room), (std::vector<int>{1, 2, 3}));
    // A row left out does not count towards the total of the ones after it.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{101, 2}, {101, 4}, {511, 300}, {101, 6}}));
}

TEST(AreaMissionRows, EachRowShowsItsState) {
    using areamission::RowState;
    Rows rows({{1, 5, 5, 511, 1, 1}, {2, 5, 5, 511, 1, 1}, {3, 2, 5, 511, 1, 0}, {4, 5, 5, 511, 1, 0}});
    struct Case {
        size_t row;
        bool now, ended;
        RowState state;
    } cases[] = {
        {0, true, false, RowState::RECEIVED_NOW},
        {1, false, true, RowState::RECEIVED_BEFORE},
        {2, false, true, RowState::FAILED},
        {2, false, false, RowState::OPEN},
        // An achieved reward can still be received after the end; the server then says the event is over.
        {3, false, true, RowState::RECEIVABLE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(areamission::rowState(*rows.list[c.row], c.now, c.ended), c.state) << c.row;
    }
}

TEST(EventTimeLimit, DaysWhileADayIsLeftThenTheClockThenTheEnd) {
    constexpr int64_t S = 1000, H = 3600 * S, D = 24 * H;
    struct Case {
        int64_t left;
        int days;
        int64_t clock;
        bool ended;
    } cases[] = {
        {5 * D + 3 * H, 5, 0, false},
        {150 * D, 99, 0, false},
        {100 * D, 99, 0, false},
        {D, 1, 0, false},
        {5 * H + 3 * (60 * S) + 2 * S, 0, 50302, false},
        {D - S, 0, 235959, false},
        {1000, 0, 1, false},
        {999, 0, 0, true},
        {-5 * S, 0, 0, true},
    };
    for (const Case& c : cases) {
        MapWndEvent::TimeLimit limit = MapWndEvent::timeLimitOf(c.left);
        EXPECT_EQ(limit.days, c.days) << c.left;
        EXPECT_EQ(limit.clock, c.clock) << c.left;
        EXPECT_EQ(limit.ended, c.ended) << c.left;
    }
}

}  // namespace
