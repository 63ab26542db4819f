// The sample area event: its sub-events on every answer, the player's progress on its area missions, and the
// refusals of their reward, which change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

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
    EXPECT_EQ(subEvents, (std::vector<std::pair<int, int>>{{1, 1}, {2, 4}, {3, 8}}));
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

// A login through a campaign link, which carries the campaign's code.
class CampaignTest : public ServerTest {
protected:
    rapidjson::Document loginWithCode(const std::string& code) {
        std::string members = loginBody(userKey_);
        const std::string empty = "\"eventCode\":\"\"";
        members.replace(members.find(empty), empty.size(), "\"eventCode\":\"" + code + "\"");
        rapidjson::Document answer = post("/login/login", members);
        // Each login hands out a new token; the later requests carry it.
        if (answer.HasMember("token")) token_ = answer["token"].GetString();
        return answer;
    }
};

TEST_F(CampaignTest, TheRunningCampaignGivesItsPieceOnceAndTheOverOneTellsSo) {
    newPlayer();
    struct Case {
        const char* code;
        int status;
        int piece;  // 0: no reward
    } cases[] = {
        {"mipo_spring", 1, 12}, {"mipo_spring", 0, 0},  // already given
        {"mipo_winter", 2, 0},  {"no_such_campaign", 0, 0}, {"", 0, 0},
    };
    for (const Case& c : cases) {
        auto answer = loginWithCode(c.code);
        EXPECT_EQ(answer["eventStatus"].GetInt(), c.status) << c.code;
        const auto& rewards = answer["eventRewardList"];
        ASSERT_EQ(rewards.Size(), c.piece ? 1u : 0u) << c.code;
        if (c.piece) {
            EXPECT_EQ(rewards[0]["commodityId"].GetInt(), 801);
            EXPECT_EQ(rewards[0]["paramId"].GetInt(), c.piece);
        }
        // The logos are served with the resources.
        EXPECT_NE(std::string(answer["bannerUrl"].GetString()).find("/resource/"), std::string::npos);
    }
    bool owned = false;
    const auto data = playerData();
    for (auto& piece : data["playerMipo"].GetArray()) owned |= piece["mipoId"].GetInt() == 12;
    EXPECT_TRUE(owned);
}

TEST_F(CampaignTest, AnAccountWithoutAPlayerYetGetsNothing) {
    auto answer = loginWithCode("mipo_spring");
    EXPECT_EQ(answer["eventStatus"].GetInt(), 0);
    EXPECT_EQ(answer["eventRewardList"].Size(), 0u);
}

TEST_F(EventTest, RainbowChallengesRunTwoWeeksInAugustOnTheirOwnStages) {
    newPlayer();
    struct Case {
        int64_t at;
        size_t eventsLeft;
        int stageId;  // 0: none running
    } cases[] = {
        {1785542400000LL - 1, 2, 0},                // the night before the first
        {1785542400000LL + 6 * 86400000LL, 2, 5},   // the first week
        {1785542400000LL + 8 * 86400000LL, 1, 12},  // the second, the last
        {1785542400000LL + 15 * 86400000LL, 0, 0},  // after both
    };
    for (const Case& c : cases) {
        now_ = c.at;
        server_.setClock(now_);
        EXPECT_EQ(playerData()["rainbowFlagEventList"].Size(), c.eventsLeft) << c.at;
        auto answer = post("/event/rainbowChallengeStageInfo");
        EXPECT_EQ(answer["lotteryFlag"].GetInt(), c.stageId ? 1 : 0) << c.at;
        const auto& stages = answer["rainbowFlagStageList"];
        ASSERT_EQ(stages.Size(), c.stageId ? 1u : 0u) << c.at;
        if (c.stageId) {
            EXPECT_EQ(stages[0]["stageId"].GetInt(), c.stageId);
            EXPECT_EQ(stages[0]["clearFlag"].GetInt(), 0);
        }
    }
}

TEST_F(EventTest, TheFriendListRanksThePlayerAndTheFriendsWhoPlayedTheEventByFlags) {
    newPlayer();
    auto answer = post("/friend/friendList");
    ASSERT_EQ(answer["eventFriendList"].Size(), 1u);
    const auto& block = answer["eventFriendList"][0];
    EXPECT_STREQ(block["eventId"].GetString(), "ev001");
    std::vector<std::tuple<std::string, int, int>> rows;
    for (auto& row : block["friendList"].GetArray()) {
        rows.emplace_back(row["playerId"].GetString(), row["rank"].GetInt(), row["eventStageFlagCount"].GetInt());
    }
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return std::get<1>(a) < std::get<1>(b); });
    // The three computer-run friends have played one, three and six stages; the player none yet.
    EXPECT_EQ(rows, (std::vector<std::tuple<std::string, int, int>>{
                        {"900000003", 1, 15}, {"900000002", 2, 7}, {"900000001", 3, 2}, {playerId_, 4, 0}}));
}

// Boxes open in index order, from their day on, with three stars on their stage and enough event points; a bag
// needs the three stars alone. Every refusal leaves the coins and the received list as they were.
TEST_F(EventTest, TreasureBoxesAndBagsAreGivenOnlyOnceTheyAreReached) {
    constexpr int64_t SPAN = 14LL * 86400000;
    now_ = START_MS / SPAN * SPAN + 86400000 + 3600000;  // the second day of a period
    server_.setClock(now_);
    newPlayer();
    for (auto [stage, star] : {std::pair{1, 3}, {2, 3}, {3, 3}, {4, 1}}) server_.setEventStageStar(stage, star);
    EXPECT_EQ(playerData()["eventStageList"].Size(), 4u);
    struct Case {
        const char* targets;
        int code;
        int coins;  // gained
    } cases[] = {
        {R"({"eventSubId":2,"rewardBoxId":1,"index":2})", 10009, 0},  // index 1 is still closed
        {R"({"eventSubId":2,"rewardBoxId":1,"index":1})", 0, 300},
        {R"({"eventSubId":2,"rewardBoxId":1,"index":1})", 10009, 0},  // taken
        {R"({"eventSubId":2,"rewardBoxId":1,"index":3})", 10009, 0},  // index 2 first, and day 3 has not come
        {R"({"eventSubId":2,"rewardBoxId":2,"index":1},{"eventSubId":2,"rewardBoxId":2,"index":2})", 10009, 0},
        {R"({"eventSubId":2,"rewardBoxId":2,"index":1})", 0, 500},    // 100 points reach 50
        {R"({"eventSubId":3,"rewardBoxId":5,"index":1})", 10009, 0},  // stage 5 has no stars
        {R"({"eventSubId":3,"rewardBoxId":3,"index":1})", 0, 500},
        {R"({"eventSubId":3,"rewardBoxId":7,"index":1})", 10009, 0},  // no such reward
        {R"({"eventSubId":"3","rewardBoxId":3})", 10009, 0},
    };
    for (const Case& c : cases) {
        const int before = coin();
        EXPECT_EQ(code(post("/event/getReward", std::string(R"("eventId":"ev001","targetList":[)") + c.targets + "]")),
                  c.code)
            << c.targets;
        EXPECT_EQ(coin() - before, c.coins) << c.targets;
    }
    EXPECT_EQ(code(post("/event/getReward",
                        R"("eventId":"ev002","targetList":[{"eventSubId":1,"rewardBoxId":1,"index":1}])")),
              10902);
    std::vector<std::tuple<int, int, int>> received;
    const auto data = playerData();
    for (auto& e : data["eventList"].GetArray()) {
        if (std::string(e["eventId"].GetString()) != "ev001") continue;
        if (e["eventSubId"].GetInt() == 2) {
            EXPECT_EQ(e["point"].GetInt(), 100);
        }
        for (auto& got : e["alreadyGetRewardList"].GetArray()) {
            received.emplace_back(e["eventSubId"].GetInt(), got["rewardBoxId"].GetInt(), got["index"].GetInt());
        }
    }
    EXPECT_EQ(received, (std::vector<std::tuple<int, int, int>>{{2, 1, 1}, {2, 2, 1}, {3, 3, 1}}));
}

// The flag missions run only in their September fortnight, and the area event is re-run as a revival in
// October's.
TEST_F(EventTest, TheMissionEventAndTheRevivalRunOnlyInTheirOwnFortnights) {
    struct Case {
        int64_t at;
        bool missions;
        int reOpen;
    } cases[] = {
        {1788220800000LL - 1, false, 0},
        {1788220800000LL + 3 * 86400000LL, true, 0},
        {1790812800000LL + 3 * 86400000LL, false, 1},
    };
    newPlayer();
    for (const Case& c : cases) {
        now_ = c.at;
        server_.setClock(now_);
        bool missions = false;
        const auto data = playerData();
        for (auto& e : data["eventList"].GetArray()) {
            std::string id = e["eventId"].GetString();
            if (id == "ev002") missions = e["type"].GetInt() == 2 && e["eventButtonFlag"].GetInt() == 1;
            if (id == "ev001") {
                EXPECT_EQ(e["reOpenFlag"].GetInt(), c.reOpen) << c.at;
            }
        }
        EXPECT_EQ(missions, c.missions) << c.at;
        // A new player has no flags yet, so the first mission is still open.
        EXPECT_EQ(code(post("/event/getReward",
                            R"("eventId":"ev002","targetList":[{"eventSubId":1,"rewardBoxId":1,"index":1}])")),
                  c.missions ? 10009 : 10902);
    }
}

}  // namespace
