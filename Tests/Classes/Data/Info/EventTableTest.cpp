// The running events: sub-events filed in place, the fest and dojo running now, received rewards, treasure
// boxes, the reward badge and the event-point cap.
#include <gtest/gtest.h>

#include "Classes/Data/Info/EventTestSupport.h"

namespace {

using testing_support::EventDataTest;
using testing_support::loadTables;

class EventTable : public EventDataTest {};

// Gives the ids in the order they are stored, which is what the in-place test compares. The list
// pointer is dereferenced unchecked and is null for an unknown event, so pass only an event that
// has been added.
std::vector<int> subIds(const EventInfo& info, const std::string& eventId) {
    std::vector<int> ids;
    for (const auto& sub : *info.getEventData(eventId)) ids.push_back(sub->getEventSubId());
    return ids;
}

}  // namespace

TEST_F(EventTable, SubEventsAreOverwrittenInPlaceAndLookedUpByIdOrKind) {
    // The ids arrive out of order on purpose: 3, 1, 2 must stay in that order, which a list sorted
    // by id would not keep.
    addSubEvent("ev", 3, EventData::POINT, 0, 10, 5);
    addSubEvent("ev", 1, EventData::MISSION, 0, 10);
    addSubEvent("ev", 2, EventData::POINT, 0, 10, 7);
    // Adding id 3 again replaces all its values but leaves it in the first slot, with no fourth
    // entry. Its last two arguments are the received rewards and the extra values keyed by stage.
    events().addEventData("ev", 3, EventData::POINT, 100, 200, 1, 2, 40, 50, true, {{1, 2}}, {{70001, 9}});
    EXPECT_EQ(subIds(events(), "ev"), (std::vector<int>{3, 1, 2}));
    // The type of the second argument picks the lookup: an int is a sub-event id, an EventData
    // kind finds the first sub-event of that kind. A kind kept in an int variable would be taken
    // for an id.
    const EventData* third = events().getEventData("ev", 3);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->getStartDate(), 100);
    EXPECT_EQ(third->getPoint(), 40);
    EXPECT_EQ(third->getFestRankingRewardNoticeFlag(), 1);
    EXPECT_EQ(third->getExtInfo(70001)->getValue(), 9);
    EXPECT_EQ(third->getExtInfo(70002), nullptr);
    // The first sub-event of a kind is the first in arrival order.
    EXPECT_EQ(events().getEventData("ev", EventData::POINT)->getEventSubId(), 3);
    EXPECT_EQ(events().getEventData("ev", EventData::DOJO), nullptr);
    EXPECT_EQ(events().getEventData("ev", 9), nullptr);
    EXPECT_EQ(events().getEventData("none"), nullptr);
    EXPECT_TRUE(events().isPointEvent("ev"));
    EXPECT_FALSE(events().isRankingFest("ev"));
    EXPECT_FALSE(events().isDojo("none"));
}

TEST_F(EventTable, TheRunningFestAndDojoExcludeBothBounds) {
    addSubEvent("b-fest", 1, EventData::RANKING_FEST, 1000, 2000);
    addSubEvent("a-fest", 1, EventData::RANKING_FEST, 1500, 3000);
    addSubEvent("dojo", 1, EventData::DOJO, 1000, 2000);
    // At 1000 nothing runs yet and at 1001 b-fest does. From 1501 to 1999 both fests run and
    // a-fest wins, although it was added later, because its id sorts first. At 2000 b-fest and the
    // dojo are over, and at 3000 a-fest is too.
    const struct {
        int64_t now;
        const char* fest;
        const char* dojo;
    } cases[] = {{1000, "", ""},       {1001, "b-fest", "dojo"}, {1999, "a-fest", "dojo"},
                 {2000, "a-fest", ""}, {1501, "a-fest", "dojo"}, {3000, "", ""}};
    for (const auto& c : cases) {
        setNow(c.now);
        const EventData* fest = events().getActiveFestEventData();
        const EventData* dojo = events().getActiveDojoEventData();
        EXPECT_EQ(fest ? fest->getEventId() : "", c.fest) << c.now;  // walked in eventId order
        EXPECT_EQ(dojo ? dojo->getEventId() : "", c.dojo) << c.now;
    }
    // The last case left the clock at 3000, when nothing runs any more, so these questions about
    // the kind of an event do not depend on the time.
    EXPECT_TRUE(events().isRankingFest("a-fest"));
    EXPECT_TRUE(events().isDojo("dojo"));
}

TEST_F(EventTable, ReceivedRewardsBoxesAndCompletion) {
    // Sub-event 1 has box 1 with two rewards and box 2 with one, and sub-event 2 has a box 1 with
    // a single reward: four rows for the event in all. The completion checks below count down from
    // these.
    loadTables(R"("MastEventReward": [
        {"eventId": "ev", "eventSubId": 1, "rewardBoxId": 1, "index": 1, "needPoint": 10},
        {"eventId": "ev", "eventSubId": 1, "rewardBoxId": 1, "index": 2, "needPoint": 20},
        {"eventId": "ev", "eventSubId": 1, "rewardBoxId": 2, "index": 1, "needPoint": 30},
        {"eventId": "ev", "eventSubId": 2, "rewardBoxId": 1, "index": 1, "needPoint": 5}])");
    addSubEvent("ev", 1, EventData::POINT, 0, 10, 100);
    addSubEvent("ev", 2, EventData::POINT, 0, 10, 100);
    EXPECT_EQ(events().getEventRewardMastList("ev")->size(), 4u);
    EXPECT_EQ(events().getEventRewardMastList("ev", 1).size(), 3u);
    EXPECT_EQ(events().getEventRewardMast("ev", 1, 2, 1)->needPoint, 30);
    // A reward is found by sub-event, box and index together; box 2 exists only under sub-event 1,
    // so this gives null.
    EXPECT_EQ(events().getEventRewardMast("ev", 2, 2, 1), nullptr);
    EXPECT_EQ(events().getEventRewardMastFromRewardBoxId("ev", 1, 1).size(), 2u);

    events().addAlreadyItem("ev", 1, 1, 1);
    // The repeat must not pass for a second reward: box 1 still lacks index 2 and is not complete
    // in the check below.
    events().addAlreadyItem("ev", 1, 1, 1);  // a pair is recorded once
    // A reward for an unknown event is dropped and does not create the event, which is why the
    // checks on "none" stay false.
    events().addAlreadyItem("none", 1, 1, 2);
    EXPECT_TRUE(events().isAlreadyItem("ev", 1, 1, 1));
    EXPECT_FALSE(events().isAlreadyItem("ev", 2, 1, 1));
    EXPECT_FALSE(events().isRewardBoxComplete("ev", 1, 1));
    events().addAlreadyItem("ev", 1, 1, 2);
    EXPECT_TRUE(events().isRewardBoxComplete("ev", 1, 1));
    // Sub-event 2's box 1 has one row; only the first point sub-event's received list is read.
    EXPECT_TRUE(events().isRewardBoxComplete("ev", 2, 1));
    EXPECT_FALSE(events().isRewardBoxComplete("ev", 1, 2));
    // No row is left to receive, so the answer is true, but only for an event that exists; the
    // same box under an unknown event is not complete.
    EXPECT_TRUE(events().isRewardBoxComplete("ev", 1, 9));  // a box without rows
    EXPECT_FALSE(events().isRewardBoxComplete("none", 1, 9));

    // Received rewards of every sub-event count against all the event's rows.
    EXPECT_FALSE(events().isEventComplete("ev"));
    // This is the third of the four rows. Only the reward from box 2 of sub-event 1, added next,
    // makes the event complete.
    events().addAlreadyItem("ev", 2, 1, 1);
    EXPECT_FALSE(events().isEventComplete("ev"));
    events().addAlreadyItem("ev", 1, 2, 1);
    EXPECT_TRUE(events().isEventComplete("ev"));
    EXPECT_FALSE(events().isEventComplete("none"));
}

TEST_F(EventTable, TheBadgeLooksForAReachableRewardNotYetReceived) {
    loadTables(R"("MastEventReward": [
        {"eventId": "ev", "eventSubId": 1, "rewardBoxId": 1, "index": 1, "needPoint": 10},
        {"eventId": "ev", "eventSubId": 1, "rewardBoxId": 1, "index": 2, "needPoint": 50},
        {"eventId": "pt", "eventSubId": 1, "rewardBoxId": 1, "index": 1, "needPoint": 0}])");
    addSubEvent("pt", 1, EventData::POINT, 0, 10, 100);
    // The event has 100 points and its reward needs none, so only the kind of the sub-event keeps
    // the badge off.
    EXPECT_FALSE(events().isExistGetItem("pt"));  // point events have no badge
    EXPECT_FALSE(events().isExistGetItem(""));

    // The rewards need 10 and 50 points. Reaching the exact number is enough, so 9 shows no badge
    // and 10 does. With index 1 received, 60 points still leave the second reward waiting, while
    // 10 points leave nothing.
    const struct {
        int type;
        int point;
        int maxPoint;
        std::vector<AlreadyGetIndex> got;
        bool badge;
    } cases[] = {
        {EventData::MISSION, 9, 100, {}, false},
        {EventData::MISSION, 10, 0, {}, true},
        {EventData::MISSION, 10, 0, {{1, 1}}, false},
        {EventData::MISSION, 10, 0, {{7, 1}}, false},  // only the index is compared
        {EventData::MISSION, 60, 0, {{1, 1}}, true},
        {EventData::MISSION_MAX_POINT, 0, 50, {{1, 1}}, true},  // judged by maxPoint
        {EventData::MISSION_MAX_POINT, 50, 10, {{1, 1}}, false},
        {EventData::FEST_POINT_MISSION, 10, 0, {}, true},
        {EventData::FEST_POINT_MISSION_2, 10, 0, {}, true},
        {EventData::AREA, 10, 0, {}, false},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty table, so the kind, points and received list of the
        // sub-event added next are the only input.
        events().clearEventDataList();
        addSubEvent("ev", 1, c.type, 0, 10, c.point, c.maxPoint, c.got);
        EXPECT_EQ(events().isExistGetItem("ev"), c.badge) << c.type << " " << c.point << " " << c.maxPoint;
    }
}

TEST_F(EventTable, EventPointsFitUnderTheCapOfTheFirstPointSubEvent) {
    addSubEvent("ev", 1, EventData::MISSION, 0, 10, 0);
    addSubEvent("ev", 2, EventData::POINT, 0, 10, 990);
    addSubEvent("ev", 3, EventData::POINT, 0, 10, 0);
    addSubEvent("mission", 1, EventData::MISSION, 0, 10, 0);
    // The 990 points held plus 9 make 999 and fit, code 22; plus 10 make 1000 and are refused with
    // 26. Sub-event 3 holds 0 points and would have let the 10 through, so it is the first point
    // sub-event that counts. Another commodity, an event without a point sub-event and an unknown
    // event all give 30. A negative amount is accepted as well.
    const struct {
        const char* eventId;
        int commodityId;
        int amount;
        int code;
    } cases[] = {{"ev", 270001, 9, 22},      {"ev", 270001, 10, 26},  {"ev", 511, 1, 30},
                 {"mission", 270001, 1, 30}, {"none", 270001, 1, 30}, {"ev", 270001, -990, 22}};
    for (const auto& c : cases) {
        EXPECT_EQ(events().checkGetEventPointResultCode(c.eventId, c.commodityId, c.amount), c.code)
            << c.eventId << " " << c.commodityId << " " << c.amount;
    }
    // The event id plays no part here: "anything" was never added, and the commodity alone
    // decides.
    EXPECT_TRUE(events().isEventPointCommodityId("anything", 270001));
    EXPECT_FALSE(events().isEventPointCommodityId("ev", 511));
}

TEST_F(EventTable, AMasterReloadKeepsTheEventTable) {
    loadTables(R"("MastEventAreaOpen": [{"eventId": "ev", "eventSubId": 2, "index": "a", "mapId": 501},
        {"eventId": "ev", "eventSubId": 2, "index": "b", "mapId": 502}])");
    addSubEvent("ev", 2, EventData::AREA, 0, 10);
    // Two rows match this sub-event, and the first one loaded is returned; map 502 is not
    // reachable through this lookup.
    EXPECT_EQ(events().getEventAreaOpenMast("ev", 2)->mapId, 501);
    EXPECT_EQ(events().getEventAreaOpenMast("ev", 1), nullptr);
    // Loading no tables empties the master rows, but the sub-events were added at run time and
    // live apart from them, so they must survive. An area lookup can therefore turn null while its
    // event is still there.
    loadTables("");
    EXPECT_EQ(events().getEventAreaOpenMast("ev", 2), nullptr);
    EXPECT_NE(events().getEventData("ev", 2), nullptr);
}
