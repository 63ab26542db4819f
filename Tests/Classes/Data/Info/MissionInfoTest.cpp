// The normal map's missions: which area missions the dialog lists, the daily mission text, the notice queue, the
// raised-reward periods, and the player's progress over an area's missions.
#include "Data/Info/MissionInfo.h"

#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Base/Clock.h"
#include "LoadTables.h"

namespace {

// The braces in the tests fill this by position, and every field is an int, so a changed order
// would still compile and quietly alter the tables: {3, 1300, 1, 7, 5000, 0} is mission 3 of type
// 1300 on map 1, with target 7, score 5000 and count 0.
struct Mission {
    int id, type, map, target, score, count;
};

// MissionInfo and the player both live in singletons, so what one test leaves there is seen by the
// next. The helpers write master rows and progress records, and the tests then read them back
// through the real lookups.
class MissionInfoTest : public ::testing::Test {
protected:
    // Takes back the shared state these tests touch: progress records, master rows, server time
    // and the clock. The notice queue and the reward periods are not among them, so the tests that
    // use those empty them themselves.
    void TearDown() override {
        player()->areaMissionDataMap.clear();
        testing_support::loadTables("");
        GameManager::getInstance()->setServerTime(0);
        engine::Clock::useRealTime();
    }
    // Turns the short rows into the JSON of the MastAreaMission table. The text follows from the
    // id (mission 3 gets "m3") and the reward is the same for all, since no test here looks at
    // either.
    static void load(const std::vector<Mission>& missions) {
        std::string rows;
        for (const Mission& m : missions) {
            // The comma goes before a row instead of after it, so the last row leaves no trailing
            // comma that would spoil the JSON.
            if (!rows.empty()) rows += ",";
            rows += "{\"areaMissionId\":" + std::to_string(m.id) + ",\"missionText\":\"m" + std::to_string(m.id) +
                    "\",\"missionType\":" + std::to_string(m.type) + ",\"areaMapId\":" + std::to_string(m.map) +
                    ",\"targetId\":" + std::to_string(m.target) + ",\"targetScore\":" + std::to_string(m.score) +
                    ",\"count\":" + std::to_string(m.count) + ",\"rewardCommodityId\":1,\"rewardAmount\":1}";
        }
        testing_support::loadTables("\"MastAreaMission\": [" + rows + "]");
    }
    static PlayerData* player() { return GameManager::getInstance()->getMyPlayerData(); }
    // May be called again for a mission that has a record: the area test raises mission 1 from 9
    // to 10 this way and relies on the later numbers counting.
    static void progress(int id, int current, int received) { player()->addAreaMissionData(id, current, received, 0); }
    // Keeps the order of the dialog's list, so the comparisons check the order as well as the
    // choice.
    static std::vector<int> listed(int mapId) {
        std::vector<int> ids;
        for (const AreaMissionMast* m : MissionInfo::getInstance()->getAreaMissionForDialog(mapId))
            ids.push_back(m->areaMissionId);
        return ids;
    }
};

}  // namespace

TEST_F(MissionInfoTest, DialogListsTheReceivedAndTheSmallestOpenStepOfEachKind) {
    // Types 100 and 200 give one open step per type, while type 1300 gives one per target: 7 and 8
    // are kept apart. Mission 8 belongs to map 2 and must stay out of map 1's list.
    load({{1, 100, 1, 0, 0, 10},
          {2, 100, 1, 0, 0, 20},
          {3, 1300, 1, 7, 5000, 0},
          {4, 1300, 1, 8, 3000, 0},
          {5, 1300, 1, 7, 2000, 0},
          {6, 200, 1, 0, 0, 5},
          {7, 200, 1, 0, 0, 5},
          {8, 100, 2, 0, 0, 1}});
    // 5 asks less than 3 on the same target, so it takes 3's place at the end; 7 equals 6 and loses to the lower id.
    EXPECT_EQ(listed(1), (std::vector<int>{1, 4, 5, 6}));
    // Mission 1 is now reached and received. It stays listed, and mission 2, with count 20,
    // becomes the smallest open step of type 100.
    progress(1, 10, 1);
    EXPECT_EQ(listed(1), (std::vector<int>{1, 2, 4, 5, 6}));
    EXPECT_EQ(listed(3), std::vector<int>{});
}

// The words name and count are placeholders, and the first occurrence of either is replaced; a
// later one stays as plain text.
TEST_F(MissionInfoTest, DailyTextFillsTheFirstNameAndCount) {
    const struct {
        const char *text, *expected;
    } cases[] = {
        {"collect count of name", "collect 12 of Mipo"},
        {"count then count again", "12 then count again"},
        {"name and name", "Mipo and name"},
        {"nothing to fill", "nothing to fill"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(MissionInfo::getDailyMissionText(c.text, "Mipo", 12), c.expected) << c.text;
    // A name holding the word count is not filled again.
    EXPECT_EQ(MissionInfo::getDailyMissionText("name count", "count", 3), "3 count");
}

TEST_F(MissionInfoTest, NoticesComeLowestDrawFirstAndADrawIsQueuedOnce) {
    MissionInfo* info = MissionInfo::getInstance();
    // The queue belongs to the singleton, so leftovers would upset the size check below.
    info->noticeMap.clear();
    info->addNotice(DailyMissionData{9, 1, 0, 5, 5, 1, 0});
    info->addNotice(DailyMissionData{4, 2, 0, 5, 5, 1, 0});
    // Draw 9 is already queued with mission 1. The earlier entry wins, so mission 3 is dropped and
    // two entries remain.
    info->addNotice(DailyMissionData{9, 3, 0, 5, 5, 1, 0});
    ASSERT_EQ(info->noticeMap.size(), 2u);
    // Reading a notice also takes it out of the queue: draw 4 comes first with mission 2, then
    // draw 9 with mission 1, and nothing is left.
    EXPECT_EQ(info->getNotice().dailyMissionId, 2);
    EXPECT_EQ(info->getNotice().dailyMissionId, 1);
    EXPECT_TRUE(info->noticeMap.empty());
}

TEST_F(MissionInfoTest, RewardPeriodsIncludeBothEndsAndAKnownSeqIsMoved) {
    engine::Clock::useSteppedTime(0);
    GameManager::getInstance()->setServerTime(5000);
    MissionInfo* info = MissionInfo::getInstance();
    info->clearDailyMissionRewardEventDataMap();
    // Ends one millisecond before the current time of 5000, so no period is valid yet.
    info->addDailyMissionRewardEventData(2, 1000, 4999);
    EXPECT_EQ(info->getValidDailyMissionRewardEventData(), nullptr);
    info->addDailyMissionRewardEventData(3, 5000, 6000);
    // Seq 2 now ends exactly at 5000, where seq 3 starts. Both hold at this moment and seq 2 is
    // returned; the size of 2 shows that its old entry was replaced, not doubled.
    info->addDailyMissionRewardEventData(2, 1000, 5000);
    ASSERT_NE(info->getValidDailyMissionRewardEventData(), nullptr);
    EXPECT_EQ(info->getValidDailyMissionRewardEventData()->getDailyMissionRewardEventSeq(), 2);
    EXPECT_EQ(info->dailyMissionRewardEventDataMap.size(), 2u);
    info->clearDailyMissionRewardEventDataMap();
    EXPECT_EQ(info->getValidDailyMissionRewardEventData(), nullptr);
}

TEST_F(MissionInfoTest, AreaProgressCompletionAndWaitingRewards) {
    // Mission 1 is an ordinary one that needs 10; missions 2 and 3, of type 9100, are last-stage
    // missions that need 1.
    load({{1, 100, 1, 0, 0, 10}, {2, 9100, 1, 0, 0, 1}, {3, 9100, 1, 0, 0, 1}});
    EXPECT_TRUE(player()->isAreaMissionComplete(5));  // no missions
    EXPECT_FALSE(player()->hasUnreceiveClearAreaMission(5));
    EXPECT_FALSE(player()->isAreaMissionComplete(1));

    player()->checkAndSetClearLastAreaMission(1, 1);  // the first last-stage mission gets a record
    ASSERT_NE(player()->getAreaMissionData(2), nullptr);
    EXPECT_EQ(player()->getAreaMissionData(2)->currentCount, 1);
    EXPECT_EQ(player()->getAreaMissionData(3), nullptr);
    EXPECT_TRUE(player()->hasUnreceiveClearAreaMission(1));
    // The second argument is added to the record: 1 + 2 gives 3, which is not cut to the mission's
    // count of 1.
    player()->checkAndSetClearLastAreaMission(1, 2);
    EXPECT_EQ(player()->getAreaMissionData(2)->currentCount, 3);

    progress(1, 9, 0);
    progress(2, 3, 1);
    EXPECT_FALSE(player()->hasUnreceiveClearAreaMission(1));  // 9 of 10, and the reached one is received
    progress(3, 1, 1);
    // Both last-stage missions are received, but mission 1 still stands at 9 of 10 and keeps the
    // map incomplete.
    EXPECT_FALSE(player()->isAreaMissionComplete(1));
    progress(1, 10, 1);
    EXPECT_TRUE(player()->isAreaMissionComplete(1));

    // Map 1's missions already have records, so the size is compared instead of checking for an
    // empty map.
    const size_t before = player()->areaMissionDataMap.size();
    player()->checkAndSetClearLastAreaMission(2, 1);  // map 2 has no last-stage mission
    EXPECT_EQ(player()->areaMissionDataMap.size(), before);
}

TEST_F(MissionInfoTest, TheDailyMissionIsOverOnTheNextUtc9Day) {
    engine::Clock::useSteppedTime(0);
    // 2026-01-01 14:59:59 UTC is 23:59:59 at UTC+9.
    const int64_t lastSecond = 1767279599000;
    GameManager::getInstance()->setServerTime(lastSecond);
    DailyMissionData mission;
    // 86,399,000 ms is a day less one second, so the mission dates from the first second of the
    // day whose last second is now.
    mission.regDt = lastSecond - 86'399'000;  // 00:00:00 that day
    EXPECT_FALSE(mission.isOverTheDay());
    // One more second is midnight at UTC+9 but just 15:00 UTC on the same date, so a comparison by
    // UTC day would not pass here.
    GameManager::getInstance()->setServerTime(lastSecond + 1000);
    EXPECT_TRUE(mission.isOverTheDay());
}
