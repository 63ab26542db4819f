// Missions: the day's mission rides on the player document, the same all day.
#include <gtest/gtest.h>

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

}  // namespace
