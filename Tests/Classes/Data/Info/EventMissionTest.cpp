// Event missions: groups open a day past their sub-event, one visible step per chain, the reward badges, the
// completion of an event map, the missions that count completed ones, and the ticker line of an achieved one.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Classes/Data/Info/EventTestSupport.h"
#include "Data/Info/NoticeInfo.h"

namespace {

using testing_support::EventDataTest;
using testing_support::loadTables;

constexpr int64_t DAY = 86'400'000;

class EventMission : public EventDataTest {
protected:
    void SetUp() override {
        EventDataTest::SetUp();
        clear();
    }
    void TearDown() override {
        clear();
        EventDataTest::TearDown();
    }
    static void clear() {
        events().clearEventAreaMissionDataList();
        events().clearEventAllAreaMissionDataList();
        NoticeInfo::getInstance()->clearAnnounceDataList();
    }
    static std::vector<std::string> announced() {
        std::vector<std::string> lines;
        for (const AnnounceData* line : NoticeInfo::getInstance()->getAnnounceDataList())
            lines.push_back(line->getMessage());
        return lines;
    }
};

std::vector<int> idsOf(const std::vector<EventAreaMissionMast*>& missions) {
    std::vector<int> ids;
    ids.reserve(missions.size());
    for (const auto* m : missions) ids.push_back(m->eventAreaMissionId);
    return ids;
}

std::vector<int> allAreaIds(const std::vector<EventAllAreaMissionMast*>& missions) {
    std::vector<int> ids;
    ids.reserve(missions.size());
    for (const auto* m : missions) ids.push_back(m->eventAllAreaMissionId);
    return ids;
}

// The area of sub-event 1 is map 501. Missions 1-3 are one chain of counts, 4 and 6 a chain of target scores,
// 5 a chain of its own, 7 counts completed missions, 8 lies on another map.
const char* AREA_MISSIONS = R"("MastEventAreaOpen": [{"eventId": "ev", "eventSubId": 1, "mapId": 501}],
    "MastEventAreaMission": [
        {"eventAreaMissionId": 1, "missionText": "a", "missionType": 100, "areaMapId": 501, "count": 5},
        {"eventAreaMissionId": 2, "missionText": "b", "missionType": 100, "areaMapId": 501, "count": 10},
        {"eventAreaMissionId": 3, "missionText": "c", "missionType": 100, "areaMapId": 501, "count": 20},
        {"eventAreaMissionId": 4, "missionType": 1300, "areaMapId": 501, "targetScore": 3000, "count": 1},
        {"eventAreaMissionId": 5, "missionType": 100, "areaMapId": 501, "count": 5, "addInfo": "x"},
        {"eventAreaMissionId": 6, "missionType": 1300, "areaMapId": 501, "targetScore": 2000, "count": 9},
        {"eventAreaMissionId": 7, "missionType": 9100, "areaMapId": 501, "count": 3},
        {"eventAreaMissionId": 8, "missionType": 100, "areaMapId": 502, "count": 1}])";

}  // namespace

TEST_F(EventMission, GroupsStayOpenADayPastTheirSubEvent) {
    loadTables(
        R"("MastEventAllAreaMissionGroupOpen": [{"eventId": "ev", "eventSubId": 1, "eventAllAreaMissionGroup": 7},
        {"eventId": "ev", "eventSubId": 2, "eventAllAreaMissionGroup": 8}])");
    addSubEvent("ev", 1, EventData::ALL_AREA_MISSION, 10 * DAY, 20 * DAY);
    const std::pair<int64_t, bool> cases[] = {{10 * DAY - 1, false},
                                              {10 * DAY, true},
                                              {20 * DAY + 23 * int64_t(3'600'000), true},
                                              {21 * DAY, true},
                                              {21 * DAY + 1, false}};
    for (const auto& [now, open] : cases) {
        setNow(now);
        EXPECT_EQ(events().isEventAllAreaMissionGroup("ev", 7), open) << now;
    }
    setNow(15 * DAY);
    EXPECT_FALSE(events().isEventAllAreaMissionGroup("ev", 8));  // its sub-event is not in the list
    EXPECT_FALSE(events().isEventAllAreaMissionGroup("ev", 9));
    EXPECT_FALSE(events().isEventAllAreaMissionGroup("other", 7));
}

TEST_F(EventMission, EachChainShowsItsNextStep) {
    loadTables(AREA_MISSIONS);
    EXPECT_EQ(idsOf(events().getEventAreaMissionMast("ev", 1)), (std::vector<int>{1, 5, 6, 7}));
    // An achieved step stays beside the next one; that one stays until it is achieved too.
    events().addEventAreaMissionData(1, 5, 0, 0);
    EXPECT_EQ(idsOf(events().getEventAreaMissionMast("ev", 1)), (std::vector<int>{1, 2, 5, 6, 7}));
    events().addEventAreaMissionData(2, 12, 1, 0);
    EXPECT_EQ(idsOf(events().getEventAreaMissionMast("ev", 1)), (std::vector<int>{1, 2, 3, 5, 6, 7}));
    EXPECT_TRUE(events().getEventAreaMissionMast("ev", 2).empty());
    EXPECT_TRUE(events().getEventAreaMissionMast("none", 1).empty());
}

TEST_F(EventMission, AllAreaChainsAreKeptApartByGroup) {
    loadTables(R"("MastEventAllAreaMissionGroupOpen": [{"eventId": "ev", "eventSubId": 1,
            "eventAllAreaMissionGroup": 1}, {"eventId": "ev", "eventSubId": 1, "eventAllAreaMissionGroup": 2},
            {"eventId": "ev", "eventSubId": 2, "eventAllAreaMissionGroup": 3}],
        "MastEventAllAreaMission": [
            {"eventAllAreaMissionId": 1, "eventAllAreaMissionGroup": 1, "missionType": 100, "count": 10},
            {"eventAllAreaMissionId": 2, "eventAllAreaMissionGroup": 2, "missionType": 100, "count": 5},
            {"eventAllAreaMissionId": 3, "eventAllAreaMissionGroup": 1, "missionType": 100, "count": 5},
            {"eventAllAreaMissionId": 4, "eventAllAreaMissionGroup": 3, "missionType": 100, "count": 1},
            {"eventAllAreaMissionId": 5, "eventAllAreaMissionGroup": 2, "missionType": 9100, "count": 2},
            {"eventAllAreaMissionId": 6, "eventAllAreaMissionGroup": 3, "missionType": 9100, "count": 2}])");
    addSubEvent("ev", 1, EventData::ALL_AREA_MISSION, 0, 10 * DAY);
    addSubEvent("ev", 2, EventData::MISSION, 20 * DAY, 30 * DAY);
    setNow(DAY);
    // 3 replaces 1 and goes to the end; 2 is a chain of its own in group 2; group 3 has not opened.
    EXPECT_EQ(allAreaIds(events().getEventAllAreaMissionMast("ev")), (std::vector<int>{2, 3, 5}));

    EXPECT_FALSE(events().isExistAllAreaMissionReward("ev"));
    events().addEventAllAreaMissionData(4, 1, 0, 0);  // achieved, but its group is closed
    EXPECT_FALSE(events().isExistAllAreaMissionReward("ev"));
    events().addEventAllAreaMissionData(3, 5, 0, 0);
    EXPECT_TRUE(events().isExistAllAreaMissionReward("ev"));
    events().addEventAllAreaMissionData(3, 5, 1, 0);
    EXPECT_FALSE(events().isExistAllAreaMissionReward("ev"));

    // The first counting mission of an open group is advanced.
    events().addAllAreaMissionCompleteCount("ev", 2);
    events().addAllAreaMissionCompleteCount("ev", 1);
    EXPECT_EQ(events().getEventAllAreaMissionData(5)->getCurrentCount(), 3);
    EXPECT_EQ(events().getEventAllAreaMissionData(6), nullptr);

    // Without an all-area sub-event there is no badge, whatever waits.
    events().clearEventDataList();
    addSubEvent("ev", 1, EventData::POINT, 0, 10 * DAY);
    events().addEventAllAreaMissionData(2, 9, 0, 0);
    EXPECT_FALSE(events().isExistAllAreaMissionReward("ev"));
    for (int kind : {EventData::ALL_AREA_MISSION_2, EventData::ALL_AREA_MISSION_3}) {
        events().clearEventDataList();
        addSubEvent("ev", 1, kind, 0, 10 * DAY);
        EXPECT_TRUE(events().isExistAllAreaMissionReward("ev")) << kind;
    }
}

TEST_F(EventMission, RewardBadgeAndCompletionOfTheArea) {
    loadTables(AREA_MISSIONS);
    EXPECT_FALSE(events().isExistAreaMissionReward("ev"));  // no area sub-event yet
    EXPECT_FALSE(events().isAreaMissionComplete("ev"));
    addSubEvent("ev", 1, EventData::AREA, 0, DAY);
    events().addEventAreaMissionData(8, 1, 0, 0);  // achieved on another map
    EXPECT_FALSE(events().isExistAreaMissionReward("ev"));
    events().addEventAreaMissionData(1, 4, 0, 0);
    EXPECT_FALSE(events().isExistAreaMissionReward("ev"));
    events().addEventAreaMissionData(1, 5, 0, 0);
    EXPECT_TRUE(events().isExistAreaMissionReward("ev"));

    for (int id : {1, 5, 6, 7}) events().addEventAreaMissionData(id, 99, 1, 0);
    // Step 2 of the first chain has shown up and is not received.
    EXPECT_FALSE(events().isAreaMissionComplete("ev"));
    for (int id : {2, 3}) events().addEventAreaMissionData(id, 99, 1, 0);
    EXPECT_TRUE(events().isAreaMissionComplete("ev"));

    // An area without missions is not complete.
    events().clearEventDataList();
    loadTables(R"("MastEventAreaOpen": [{"eventId": "ev", "eventSubId": 1, "mapId": 777}])");
    addSubEvent("ev", 1, EventData::AREA, 0, DAY);
    EXPECT_FALSE(events().isAreaMissionComplete("ev"));
}

TEST_F(EventMission, CountingAndAnnouncingMissions) {
    loadTables(AREA_MISSIONS);
    events().addAreaMissionCompleteCount("ev", 1, 2);
    const EventAllAreaMissionData* counter = events().getEventAreaMissionData(7);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->getCurrentCount(), 2);
    EXPECT_EQ(counter->getIsReceivedReward(), 0);
    EXPECT_EQ(counter->getIsJustAchieved(), 0);
    events().addAreaMissionCompleteCount("ev", 1, 1);
    EXPECT_EQ(counter->getCurrentCount(), 3);
    events().addAreaMissionCompleteCount("ev", 9, 1);  // no area: map 0 has no counting mission
    EXPECT_EQ(counter->getCurrentCount(), 3);
    EXPECT_TRUE(announced().empty());

    events().addEventAreaMissionData(2, 10, 0, 2);
    EXPECT_TRUE(announced().empty());
    events().addEventAreaMissionData(2, 10, 0, 1);
    events().addEventAreaMissionData(2, 10, 0, 1);
    EXPECT_EQ(announced(), (std::vector<std::string>{"b", "b"}));
    EXPECT_EQ(NoticeInfo::getInstance()->getFrontAnnouncData()->getType(), AnnounceData::MISSION);
    EXPECT_THROW(events().addEventAreaMissionData(99, 1, 0, 1), std::out_of_range);
}

TEST_F(EventMission, AreaMissionsInTheShapeOfNormalOnes) {
    loadTables(AREA_MISSIONS);
    const std::vector<AreaMissionMast*> copies = events().getEventAreaMission(501);
    ASSERT_EQ(copies.size(), 7u);
    EXPECT_EQ(copies[0]->toString(), "1,a,100,501,0,0,5,0,0");
    EXPECT_EQ(copies[3]->targetScore, 3000);
    EXPECT_EQ(events().getEventAreaMission(502).size(), 1u);
    EXPECT_EQ(events().areaMissionMastMap.size(), 1u);  // the copies of the last map asked
    loadTables("");
    EXPECT_EQ(events().areaMissionMastMap.size(), 1u);  // a master reload keeps them
}
