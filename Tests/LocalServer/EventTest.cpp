// The sample area event: its sub-events on every answer, the player's progress on its area missions, and the
// refusals of their reward, which change nothing.
#include <gtest/gtest.h>

#include <string>

#include "LocalServer/ServerFixture.h"

namespace {

class EventTest : public ServerTest {};

TEST_F(EventTest, TheAreaAndItsPointsRideOnEveryAnswerAndTheMissionsStartOpen) {
    newPlayer();
    auto data = playerData();
    ASSERT_TRUE(data.HasMember("eventList"));
    std::vector<std::pair<int, int>> subEvents;
    for (auto& e : data["eventList"].GetArray()) {
        // The sample fest rides on the same list.
        if (std::string(e["eventId"].GetString()) != "ev001") continue;
        EXPECT_LT(e["startDate"].GetInt64(), e["endDate"].GetInt64());
        subEvents.emplace_back(e["eventSubId"].GetInt(), e["type"].GetInt());
    }
    EXPECT_EQ(subEvents, (std::vector<std::pair<int, int>>{{1, 1}, {2, 4}}));
    EXPECT_EQ(data["eventStageList"].Size(), 0u);
    ASSERT_EQ(data["eventAreaMissionProgress"].Size(), 4u);
    for (auto& m : data["eventAreaMissionProgress"].GetArray()) {
        EXPECT_EQ(m["currentCount"].GetInt(), 0);
        EXPECT_EQ(m["isReceivedReward"].GetInt(), 0);
    }
}

TEST_F(EventTest, AnOpenMissionAnUnknownOneAndAnotherEventAreRefusedAndPayNothing) {
    newPlayer();
    const int coins = playerData()["playerData"]["coin"].GetInt();
    struct Case {
        const char* members;
        int code;
    } cases[] = {
        {R"("eventAreaMissionIdList":[2],"eventId":"ev001")", 10009},
        {R"("eventAreaMissionIdList":[99],"eventId":"ev001")", 10009},
        {R"("eventAreaMissionIdList":[2],"eventId":"ev999")", 10902},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(code(post("/eventArea/eventAreaMissionGetReward", c.members)), c.code) << c.members;
    }
    auto after = playerData();
    EXPECT_EQ(after["playerData"]["coin"].GetInt(), coins);
    for (auto& m : after["eventAreaMissionProgress"].GetArray()) EXPECT_EQ(m["isReceivedReward"].GetInt(), 0);
}

}  // namespace
