// The sample area event: its sub-events on every answer, the player's progress on its area missions, and the
// refusals of their reward, which change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "LocalServer/Players.h"
#include "LocalServer/ServerFixture.h"

using localserver::DAY_MS;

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
    ASSERT_EQ(data["eventAreaMissionProgress"].Size(), 5u);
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

// A player who has not reached the challenge's stage is offered none while it runs.
TEST_F(EventTest, ARainbowChallengeOnAStageNotReachedYetOffersNone) {
    newPlayer();
    now_ = 1785542400000LL + 6 * DAY_MS;
    server_.setClock(now_);
    auto unreached = post("/event/rainbowChallengeStageInfo");
    EXPECT_EQ(unreached["lotteryFlag"].GetInt(), 1);
    EXPECT_EQ(unreached["rainbowFlagStageList"].Size(), 0u);
    server_.setStageStar(4, 1);
    EXPECT_EQ(post("/event/rainbowChallengeStageInfo")["rainbowFlagStageList"].Size(), 1u);
}

TEST_F(EventTest, RainbowChallengesRunTwoWeeksInAugustOnTheirOwnStages) {
    restartServer(true);
    newPlayer();
    struct Case {
        int64_t at;
        size_t eventsLeft;
        int stageId;  // 0: none running
    } cases[] = {
        {1785542400000LL - 1, 2, 0},            // the night before the first
        {1785542400000LL + 6 * DAY_MS, 2, 5},   // the first week
        {1785542400000LL + 8 * DAY_MS, 1, 12},  // the second, the last
        {1785542400000LL + 15 * DAY_MS, 0, 0},  // after both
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
    constexpr int64_t SPAN = 14 * DAY_MS;
    now_ = START_MS / SPAN * SPAN + DAY_MS + 3600000;  // the second day of a period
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
        {1788220800000LL + 3 * DAY_MS, true, 0},
        {1790812800000LL + 3 * DAY_MS, false, 1},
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

namespace {

int eventPoints(const rapidjson::Document& answer) {
    for (const auto& e : answer["eventList"].GetArray()) {
        if (std::string(e["eventId"].GetString()) == "ev001" && e["type"].GetInt() == 4) return e["point"].GetInt();
    }
    return -1;
}

int starOf(const rapidjson::Document& answer, int eventStageId) {
    for (const auto& row : answer["eventStageList"].GetArray()) {
        if (row["eventStageId"].GetInt() == eventStageId) return row["star"].GetInt();
    }
    return 0;
}

// An event stage is played as a normal one: its clear keeps the stars, which earn the event's points, pays the
// first clear's coins and opens the next stage; the event's friend list comes with the answer.
TEST_F(EventTest, AnEventStageClearedEarnsItsStarsPointsAndCoinsAndOpensTheNext) {
    newPlayer();
    const std::string play = "/eventArea/eventStagePlay", result = "/eventArea/setPlayEventStageResult";
    EXPECT_EQ(code(startEventStage(play, "ev001", 2)), 10009);  // the first stage is not cleared yet
    const int coins = coin();
    rapidjson::Document started = startEventStage(play, "ev001", 1);
    ASSERT_EQ(code(started), 0);
    rapidjson::Document done = finishEventStage(result, "ev001", started, 1, 1000000, 3);
    ASSERT_EQ(code(done), 0);
    EXPECT_EQ(done["hiScoreUpdateFlg"].GetInt(), 1);
    ASSERT_EQ(done["rewardList"].Size(), 1u);
    const int reward = done["rewardList"][0]["amount"].GetInt();
    EXPECT_EQ(done["coin"].GetInt(), coins + reward);
    EXPECT_EQ(eventPoints(done), 30);
    EXPECT_EQ(starOf(done, 1), 3);
    EXPECT_EQ(done["eventFriendList"].Size(), 1u);

    // A replay with fewer stars keeps the best and pays no first-clear coins again.
    rapidjson::Document again = startEventStage(play, "ev001", 1);
    rapidjson::Document replayed = finishEventStage(result, "ev001", again, 1, 10, 1);
    ASSERT_EQ(code(replayed), 0);
    EXPECT_EQ(replayed["rewardList"].Size(), 0u);
    EXPECT_EQ(replayed["hiScoreUpdateFlg"].GetInt(), 0);
    EXPECT_EQ(eventPoints(replayed), 30);
    EXPECT_EQ(code(startEventStage(play, "ev001", 2)), 0);
}

TEST_F(EventTest, AnEventPlayIsClosedByTheEventsOwnResultOnly) {
    newPlayer();
    const std::string result = "/eventArea/setPlayEventStageResult";
    EXPECT_EQ(code(startEventStage("/eventArea/eventStagePlay", "ev999", 1)), 10902);
    EXPECT_EQ(code(startEventStage("/eventArea/eventStagePlay", "ev001", 7)), 10009);
    // A normal play cannot be finished as an event's.
    rapidjson::Document normal = post("/stagePlay/stagePlay",
                                      "\"stageId\":1,\"useCommodityIdList\":[],\"movieCommodityIdList\":[],"
                                      "\"discountFlg\":0,\"langId\":3,\"forcePlayFlg\":0");
    ASSERT_EQ(code(normal), 0);
    normal.AddMember("eventStagePlaySeq", normal["stagePlaySeq"].GetInt64(), normal.GetAllocator());
    EXPECT_EQ(code(finishEventStage(result, "ev001", normal, 1, 1000000, 3)), 10009);
    // Nor an event play as a normal one, or for another stage.
    rapidjson::Document started = startEventStage("/eventArea/eventStagePlay", "ev001", 1);
    const std::string seq = std::to_string(started["eventStagePlaySeq"].GetInt64());
    EXPECT_EQ(code(post("/stagePlay/setPlayStageResult",
                        "\"stagePlaySeq\":" + seq +
                            ",\"stageId\":1,\"tutorialId\":0,\"score\":1000000,\"star\":3,\"playResultType\":1,"
                            "\"residualMove\":3,\"continueCount\":0,\"skillCoin\":20,\"gimmickCoin\":0,"
                            "\"activeSkillPoint\":40,\"eventPoint\":0,\"matchString\":\"" +
                            resultDigest(1000000, 20, 0, 0, 3, 1, started["keepData"].GetString()) +
                            "\",\"eachTurnResultList\":[],\"playGimmickList\":[],\"useCommodityList\":[]")),
              10009);
    EXPECT_EQ(code(finishEventStage(result, "ev001", started, 2, 1000000, 3)), 10009);
    EXPECT_EQ(starOf(playerData(), 1), 0);
    EXPECT_EQ(code(finishEventStage(result, "ev001", started, 1, 1000000, 3)), 0);
}

// An area mission's event points go to the event's store, which holds at most 999, the most the map's
// three-digit header shows.
TEST_F(EventTest, AnAreaMissionsEventPointsFillTheStoreUpToItsLimit) {
    newPlayer();
    server_.setEventStageStar(1, 3);
    EXPECT_EQ(eventPoints(playerData()), 30);
    rapidjson::Document answer =
        post("/eventArea/eventAreaMissionGetReward", R"("eventAreaMissionIdList":[5],"eventId":"ev001")");
    ASSERT_EQ(code(answer), 0);
    EXPECT_EQ(eventPoints(answer), 999);
    EXPECT_EQ(code(post("/eventArea/eventAreaMissionGetReward", R"("eventAreaMissionIdList":[5],"eventId":"ev001")")),
              10009);
}

// The revival list's request brings the friends' event progress, as the friend list does.
TEST_F(EventTest, ThePlayersEventInfoCarriesTheEventFriendList) {
    newPlayer();
    rapidjson::Document answer = post("/player/getPlayerEventInfo");
    ASSERT_EQ(answer["eventFriendList"].Size(), 1u);
    EXPECT_EQ(answer["eventFriendList"][0]["friendList"].Size(), 4u);
}

}  // namespace

namespace {

// Each fortnight is a fresh event: the stages, points, rewards and area missions of the one before are gone once
// it ends, and what is claimed before a stage of the new one is played belongs to the ended one.
TEST_F(EventTest, ANewPeriodIsAFreshEventAndClaimsOfTheEndedOneAreOver) {
    constexpr int64_t SPAN = 14 * DAY_MS;
    now_ = START_MS / SPAN * SPAN + DAY_MS + 3600000;
    server_.setClock(now_);
    newPlayer();
    const std::string box = R"("eventId":"ev001","targetList":[{"eventSubId":2,"rewardBoxId":1,"index":1}])";
    const std::string mission = R"("eventAreaMissionIdList":[1],"eventId":"ev001")";
    auto clearFirstStage = [this] {
        rapidjson::Document started = startEventStage("/eventArea/eventStagePlay", "ev001", 1);
        ASSERT_EQ(code(started), 0);
        ASSERT_EQ(code(finishEventStage("/eventArea/setPlayEventStageResult", "ev001", started, 1, 1000000, 3)), 0);
    };
    clearFirstStage();
    ASSERT_EQ(code(post("/event/getReward", box)), 0);
    ASSERT_EQ(code(post("/eventArea/eventAreaMissionGetReward", mission)), 0);

    now_ += SPAN;
    server_.setClock(now_);
    const int coins = coin();
    EXPECT_EQ(code(post("/event/getReward", box)), 10902);
    EXPECT_EQ(code(post("/eventArea/eventAreaMissionGetReward", mission)), 10902);
    EXPECT_EQ(coin(), coins);
    const auto data = playerData();
    EXPECT_EQ(data["eventStageList"].Size(), 0u);
    EXPECT_EQ(eventPoints(data), 0);
    for (auto& e : data["eventList"].GetArray()) {
        if (std::string(e["eventId"].GetString()) == "ev001") {
            EXPECT_EQ(e["alreadyGetRewardList"].Size(), 0u) << e["eventSubId"].GetInt();
        }
    }
    for (auto& m : data["eventAreaMissionProgress"].GetArray()) {
        EXPECT_EQ(m["currentCount"].GetInt(), 0);
        EXPECT_EQ(m["isReceivedReward"].GetInt(), 0);
    }

    // Played again, the new period's rewards are there to be won.
    clearFirstStage();
    EXPECT_EQ(code(post("/event/getReward", box)), 0);
    EXPECT_EQ(code(post("/eventArea/eventAreaMissionGetReward", mission)), 0);
}

}  // namespace
