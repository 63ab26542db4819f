// Missions: the day's mission rides on the player document, the same all day; the missions across every area
// run in their events' fortnights.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "LocalServer/Players.h"
#include "LocalServer/ServerFixture.h"

namespace {

class MissionTest : public ServerTest {};

TEST_F(MissionTest, TheDaysMissionIsTheSameAllDayAndChangesTheNextDay) {
    newPlayer();
    auto first = post("/player/getPlayerAllData");
    ASSERT_TRUE(first.HasMember("dailyMissionProgress"));
    const auto& mission = first["dailyMissionProgress"];
    EXPECT_GT(mission["count"].GetInt(), 0);
    EXPECT_EQ(mission["currentCount"].GetInt(), 0);
    const int id = mission["dailyMissionId"].GetInt();
    EXPECT_EQ(post("/mission/daily/lot")["dailyMissionProgress"]["dailyMissionId"].GetInt(), id);
    server_.advanceClock(24LL * 3600 * 1000);
    EXPECT_NE(post("/mission/daily/lot")["dailyMissionProgress"]["dailyMissionId"].GetInt(), id);
}

using localserver::DAY_MS;
constexpr int64_t JUNE_2026 = 1780272000000LL, NOVEMBER_2026 = 1793491200000LL;

// Each event of missions across every area runs in its own fortnight with the missions of its own groups; a
// reward is claimed only from the event that runs, and the mission that counts received missions counts only
// those of its own event.
TEST_F(MissionTest, EachAllAreaMissionEventRunsInItsFortnightWithItsOwnMissions) {
    newPlayer();
    for (int stage = 1; stage <= 5; ++stage) server_.setStageStar(stage, 3);
    auto look = [this] {
        std::map<std::string, int> events;
        std::map<int, int> progress;
        const auto data = playerData();
        for (auto& e : data["eventList"].GetArray()) {
            const std::string id = e["eventId"].GetString();
            if (id == "ev003" || id == "ev004") events[id] = e["type"].GetInt();
        }
        for (auto& m : data["eventAllAreaMissionProgress"].GetArray())
            progress[m["eventAllAreaMissionId"].GetInt()] = m["currentCount"].GetInt();
        return std::make_pair(events, progress);
    };
    auto claim = [this](const char* eventId, const std::string& ids) {
        return code(post("/event/allAreaMissionGetReward",
                         std::string("\"eventId\":\"") + eventId + "\",\"eventAllAreaMissionIdList\":[" + ids + "]"));
    };
    now_ = JUNE_2026 + 2 * DAY_MS;
    server_.setClock(now_);
    auto [events, progress] = look();
    EXPECT_EQ(events, (std::map<std::string, int>{{"ev004", 15}}));
    EXPECT_EQ(progress, (std::map<int, int>{{7, 3}, {8, 5}, {9, 15}, {10, 15}}));
    EXPECT_EQ(claim("ev003", "1"), 10902);
    EXPECT_NE(claim("ev004", "1"), 0);   // the other event's mission
    EXPECT_NE(claim("ev004", "10"), 0);  // not achieved
    const int coins = coin();
    ASSERT_EQ(claim("ev004", "7,8,9"), 0);
    EXPECT_EQ(coin(), coins + 200);
    std::map<int, int> materials;
    const auto data = playerData();
    for (auto& m : data["gardeningMaterialList"].GetArray())
        materials[m["materialId"].GetInt()] = m["materialCount"].GetInt();
    EXPECT_EQ(materials[11], 3);
    EXPECT_EQ(materials[12], 3);
    EXPECT_NE(claim("ev004", "7"), 0);  // taken already

    now_ = NOVEMBER_2026 + 2 * DAY_MS;
    server_.setClock(now_);
    std::tie(events, progress) = look();
    EXPECT_EQ(events, (std::map<std::string, int>{{"ev003", 6}}));
    EXPECT_EQ(progress, (std::map<int, int>{{1, 3}, {2, 5}, {3, 15}, {4, 15}, {5, 0}, {6, 1}}));
    EXPECT_EQ(claim("ev004", "9"), 10902);
    ASSERT_EQ(claim("ev003", "1,2"), 0);
    EXPECT_EQ(look().second[5], 2);
}

}  // namespace
