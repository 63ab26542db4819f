// The sample fest: the veteran ranked in the running term, each settled term's rewards handed out once to the gift box,
// and the point missions' rewards refused until their points are reached and after they were taken.
#include <gtest/gtest.h>

#include <string>

#include "LocalServer/Players.h"
#include "LocalServer/ServerFixture.h"

namespace {

using localserver::DAY_MS;

class FestTest : public ServerTest {
protected:
    rapidjson::Document ranking() { return post("/eventFes/fesRanking", "\"eventId\":\"fs001\""); }
    const rapidjson::Value* term(const rapidjson::Document& answer, int termId) {
        for (const auto& result : answer["fesDataList"].GetArray()) {
            if (result["fesTermId"].GetInt() == termId) return &result;
        }
        return nullptr;
    }
    int rubyGifts() {
        int count = 0;
        const rapidjson::Document box = post("/giftbox/getGiftBoxList");  // kept: the loop reads into it
        for (const auto& gift : box["giftList"].GetArray()) count += gift["commodityId"].GetInt() == 512 ? 1 : 0;
        return count;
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
    const int rubyGiftsBefore = rubyGifts();
    server_.advanceClock(5 * DAY_MS);
    rapidjson::Document settled = ranking();
    const rapidjson::Value* done = term(settled, 1);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ((*done)["fixFlag"].GetInt(), 1);
    ASSERT_GT((*done)["fesGetRewardList"].Size(), 0u);
    // The rewards wait in the gift box, one gift each; the wallet is as it was until they are taken.
    EXPECT_EQ(ruby(), rubyBefore);
    EXPECT_EQ(rubyGifts(), rubyGiftsBefore + 1);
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

// A placed player stands at that rank once the term is over, or last when the rank lies beyond everyone; a
// lucky rank's clovers that find the wallet full go to the gift box rather than being lost.
TEST_F(FestTest, APlacedPlayerEndsTheTermAtThatRankAndAFullWalletsCloversGoToTheGiftBox) {
    restartServer(true);
    newPlayer();
    server_.setClovers(5);
    const int everyone = int((*term(ranking(), 1))["fesRankingList"].Size());
    server_.setFestTermRank(1, 8);
    server_.advanceClock(5 * DAY_MS);
    const rapidjson::Document settled = ranking();
    EXPECT_EQ((*term(settled, 1))["myRank"].GetInt(), 8);
    bool lucky = false;
    for (const auto& reward : (*term(settled, 1))["fesGetRewardList"].GetArray())
        lucky |= reward["rewardType"].GetInt() == 2 && reward["commodityId"].GetInt() == 101;
    EXPECT_TRUE(lucky);
    EXPECT_EQ(clover(), 5);
    int cloverGifts = 0;
    const rapidjson::Document gifts = post("/giftbox/getGiftBoxList");
    for (const auto& gift : gifts["giftList"].GetArray())
        if (gift["commodityId"].GetInt() == 101 && gift["number"].GetInt() == 5) ++cloverGifts;
    EXPECT_EQ(cloverGifts, 1);

    const struct { int asked, expected; } cases[] = {{1, 1}, {20, 20}, {everyone, everyone}, {99, everyone}};
    for (const auto& c : cases) {
        server_.setFestTermRank(1, c.asked);
        EXPECT_EQ((*term(ranking(), 1))["myRank"].GetInt(), c.expected) << c.asked;
    }
}

}  // namespace

namespace {

// The running term's stage is the only one a fest play may start; a clear's score counts for the term and
// moves the player up its ranking, the term keeping the best.
TEST_F(FestTest, AClearOfTheTermsStageEntersThePlayerAndKeepsTheBestScore) {
    newPlayer();
    const std::string play = "/eventFes/fesStagePlay", result = "/eventFes/fesStageResult";
    EXPECT_EQ(code(startEventStage(play, "fs001", 7)), 10009);  // term B's stage while term A runs
    EXPECT_EQ(code(startEventStage(play, "fs999", 4)), 10902);
    rapidjson::Document started = startEventStage(play, "fs001", 4);
    ASSERT_EQ(code(started), 0);
    // A score no play of the stage can reach is refused however it is digested, and leaves the play open.
    for (int forged : {50000000, 2147483647}) {
        EXPECT_EQ(code(finishEventStage(result, "fs001", started, 4, forged, 3)), 10009) << forged;
    }
    rapidjson::Document done = finishEventStage(result, "fs001", started, 4, 100000, 3);
    ASSERT_EQ(code(done), 0);
    EXPECT_EQ(done["fesTermId"].GetInt(), 1);
    EXPECT_EQ(done["preRank"].GetInt(), 0);
    const int rank = done["nowRank"].GetInt();
    EXPECT_GT(rank, 0);
    EXPECT_EQ(done["hiScoreUpdateFlg"].GetInt(), 1);
    EXPECT_GE(done["fesPlayerList"].Size(), done["fesRankingList"].Size());
    const rapidjson::Value* own = nullptr;
    for (const auto& row : done["fesRankingList"].GetArray()) {
        if (row["playerId"].GetString() == playerId_) own = &row;
    }
    ASSERT_NE(own, nullptr);
    EXPECT_EQ((*own)["score"].GetInt(), 100000);
    EXPECT_EQ((*own)["rank"].GetInt(), rank);

    rapidjson::Document again = startEventStage(play, "fs001", 4);
    rapidjson::Document lower = finishEventStage(result, "fs001", again, 4, 5000, 1);
    EXPECT_EQ(lower["preRank"].GetInt(), rank);
    EXPECT_EQ(lower["nowRank"].GetInt(), rank);
    EXPECT_EQ(lower["hiScoreUpdateFlg"].GetInt(), 0);
    const rapidjson::Document after = ranking();
    const rapidjson::Value* term1 = term(after, 1);
    ASSERT_NE(term1, nullptr);
    EXPECT_EQ((*term1)["myRank"].GetInt(), rank);
}

// A play begun in a term counts for none once the term is being aggregated, and no play starts then.
TEST_F(FestTest, NoFestPlayStartsOrCountsWhileTheTermIsAggregated) {
    newPlayer();
    rapidjson::Document started = startEventStage("/eventFes/fesStagePlay", "fs001", 4);
    ASSERT_EQ(code(started), 0);
    constexpr int64_t CYCLE = 16 * DAY_MS;
    const int64_t aggregation = now_ / CYCLE * CYCLE + 5 * DAY_MS - 10LL * 60 * 1000;
    server_.advanceClock(aggregation - now_);
    now_ = aggregation;
    EXPECT_EQ(code(finishEventStage("/eventFes/fesStageResult", "fs001", started, 4, 100000, 3)), 12002);
    EXPECT_EQ(code(startEventStage("/eventFes/fesStagePlay", "fs001", 4)), 12002);
    EXPECT_EQ(term(ranking(), 1), nullptr);
}

}  // namespace
