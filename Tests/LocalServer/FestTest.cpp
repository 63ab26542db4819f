// The sample fest: the veteran ranked in the running term, each settled term's rewards handed out once, and the
// point missions' rewards refused until their points are reached and after they were taken.
#include <gtest/gtest.h>

#include <string>

#include "LocalServer/ServerFixture.h"

namespace {

constexpr int64_t DAY_MS = 24LL * 3600 * 1000;

class FestTest : public ServerTest {
protected:
    rapidjson::Document ranking() { return post("/eventFes/fesRanking", "\"eventId\":\"fs001\""); }
    const rapidjson::Value* term(const rapidjson::Document& answer, int termId) {
        for (const auto& result : answer["fesDataList"].GetArray()) {
            if (result["fesTermId"].GetInt() == termId) return &result;
        }
        return nullptr;
    }
    rapidjson::Document claim(int subId, int index) {
        return post("/eventFes/getPointReward",
                    "\"eventId\":\"fs001\",\"targetList\":[{\"eventSubId\":" + std::to_string(subId) +
                        ",\"rewardBoxId\":1,\"index\":" + std::to_string(index) + "}]");
    }
};

TEST_F(FestTest, ANewPlayerHasNotEnteredAndTheEventListCarriesTheFestsThreeSubEvents) {
    newPlayer();
    rapidjson::Document answer = ranking();
    EXPECT_EQ(code(answer), 0);
    EXPECT_EQ(answer["fesDataList"].Size(), 0u);
    int fest = 0;
    for (const auto& event : answer["eventList"].GetArray()) {
        if (std::string(event["eventId"].GetString()) == "fs001") ++fest;
    }
    EXPECT_EQ(fest, 3);
}

TEST_F(FestTest, ASettledTermsRewardsComeOnceWithTheFirstRankingAfterIt) {
    restartServer(true);
    newPlayer();
    rapidjson::Document first = ranking();
    const rapidjson::Value* running = term(first, 1);
    ASSERT_NE(running, nullptr);
    EXPECT_EQ((*running)["fixFlag"].GetInt(), 0);
    EXPECT_GT((*running)["myRank"].GetInt(), 0);
    EXPECT_EQ((*running)["fesGetRewardList"].Size(), 0u);
    // Every listed player comes with a profile.
    EXPECT_GE(first["fesPlayerList"].Size(), (*running)["fesRankingList"].Size());

    const int rubyBefore = ruby();
    server_.advanceClock(5 * DAY_MS);
    rapidjson::Document settled = ranking();
    const rapidjson::Value* done = term(settled, 1);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ((*done)["fixFlag"].GetInt(), 1);
    ASSERT_GT((*done)["fesGetRewardList"].Size(), 0u);
    EXPECT_GT(ruby(), rubyBefore);
    EXPECT_EQ((*term(ranking(), 1))["fesGetRewardList"].Size(), 0u);
}

TEST_F(FestTest, APointRewardIsRefusedUntilReachedAndOnceTaken) {
    restartServer(true);
    newPlayer();
    // A day and a third into the first term the veteran holds 167 fest points: 100 is reached, 300 is not.
    EXPECT_EQ(code(claim(2, 2)), 10009);
    EXPECT_EQ(code(claim(2, 1)), 0);
    EXPECT_EQ(code(claim(2, 1)), 10009);
    EXPECT_EQ(code(claim(2, 9)), 10009);
    rapidjson::Document listed = ranking();
    bool taken = false;
    for (const auto& event : listed["eventList"].GetArray()) {
        if (std::string(event["eventId"].GetString()) != "fs001" || event["eventSubId"].GetInt() != 2) continue;
        for (const auto& got : event["alreadyGetRewardList"].GetArray()) taken |= got["index"].GetInt() == 1;
    }
    EXPECT_TRUE(taken);
}

}  // namespace
