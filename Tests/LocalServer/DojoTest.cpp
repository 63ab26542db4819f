// The sample dojo: the running season on every event list, a new player unranked among the dojo crowd, and the
// veteran's finished seasons, each certified once with its result and reward and kept as a record, and the
// dojo's stages: started in the running season only, the clears raising the level and paying its reward.
#include <gtest/gtest.h>

#include <string>

#include "LocalServer/ServerFixture.h"

namespace {

// Equals 1,209,600,000 ms. Moving the server clock by this much is expected to land in the
// following season, wherever in the current one a test began.
constexpr int64_t SEASON_MS = 14LL * 24 * 3600 * 1000;

// The helpers hand post() bare JSON members without the outer braces. A play takes two calls:
// start() opens it, and finish() needs the whole answer of that start to build its result.
class DojoTest : public ServerTest {
protected:
    // The id of the running season, from the event list every answer carries.
    std::string seasonId() {
        // Asked afresh on each call, so after the clock moves the helpers address the new season
        // rather than a remembered one.
        rapidjson::Document answer = playerData();
        for (const auto& event : answer["eventList"].GetArray()) {
            // The text is copied into the returned string before the document that owns it is
            // destroyed.
            if (event["type"].GetInt() == 16) return event["eventId"].GetString();
        }
        // Empty when no event of type 16 is listed; a test can check for that before using the id.
        return {};
    }
    // Not a pure read: the first call after a season has ended delivers its result and clears the
    // notice, so how often and when a test calls this matters.
    rapidjson::Document dojoInfo() { return post("/eventDojo/getDojoInfo", "\"eventId\":\"" + seasonId() + "\""); }

    // Stage 0 leaves the choice to the server, whose answer then carries a real eventStageId of 1
    // or more.
    rapidjson::Document start(const std::string& eventId, int stageId = 0) {
        return post("/eventDojo/dojoStagePlay", "\"eventId\":\"" + eventId +
                                                    "\",\"eventStageId\":" + std::to_string(stageId) +
                                                    ",\"useCommodityIdList\":[],\"movieCommodityIdList\":[],"
                                                    "\"discountFlg\":0,\"langId\":3,\"forcePlayFlg\":1");
    }

    // The defaults describe a three-star clear. Tests fill the members by position, so {500, 0, 0}
    // is score 500, no star, type 0, and reordering the members would silently change those tests.
    struct Finish {
        int score = 100000;
        int star = 3;
        int type = 1;
        int stageDelta = 0;  // sent for another stage than the one started
    };

    // The started answer must come from a successful start, because its play number, stage and
    // keepData are read without a check.
    rapidjson::Document finish(const rapidjson::Document& started, const Finish& f,
                               const char* path = "/eventDojo/dojoStageResult") {
        const std::string seq = std::to_string(started["eventStagePlaySeq"].GetInt64());
        const std::string stage = std::to_string(started["eventStageId"].GetInt() + f.stageDelta);
        // Serves as a flag: a path containing "Dojo" gets the event field names, and another path
        // gets the ordinary stage names.
        const std::string dojo = std::string(path).find("Dojo") != std::string::npos ? "true" : "";
        const std::string ids = dojo.empty() ? "\"stagePlaySeq\":" + seq + ",\"stageId\":" + stage + ",\"tutorialId\":0"
                                             : "\"eventId\":\"" + seasonId() + "\",\"eventStagePlaySeq\":" + seq +
                                                   ",\"eventStageId\":" + stage +
                                                   ",\"eventTutorialId\":0,\"scoreBonusPoint\":0,"
                                                   "\"balloonBonusCount\":0";
        // The digest covers the same score, star and type as the body, plus the keepData of the
        // start, so both must be built from the same values.
        return post(path, ids + ",\"score\":" + std::to_string(f.score) + ",\"star\":" + std::to_string(f.star) +
                              ",\"playResultType\":" + std::to_string(f.type) +
                              ",\"residualMove\":3,\"continueCount\":0,\"skillCoin\":0,\"gimmickCoin\":0,"
                              "\"activeSkillPoint\":40,\"eventPoint\":0,\"matchString\":\"" +
                              resultDigest(f.score, 0, 0, 0, f.star, f.type, started["keepData"].GetString()) +
                              "\",\"eachTurnResultList\":[],\"playGimmickList\":[],\"useCommodityList\":[]");
    }
};

TEST_F(DojoTest, ANewPlayerIsUnrankedInARunningSeasonAndAnOtherSeasonIsRefused) {
    newPlayer();
    const std::string id = seasonId();
    ASSERT_FALSE(id.empty());
    rapidjson::Document answer = dojoInfo();
    ASSERT_EQ(code(answer), 0);
    // -1 means not entered at all, which differs from level 0, where a player stands after
    // starting a first play.
    EXPECT_EQ(answer["dojoLevel"].GetInt(), -1);
    EXPECT_EQ(answer["dojoLevelResultList"].Size(), 0u);
    EXPECT_EQ(answer["dojoLevelRecordList"].Size(), 0u);
    const auto& rows = answer["dojoLevelRankingList"].GetArray();
    ASSERT_GT(rows.Size(), 0u);
    // Equal levels share a rank; every row names its player.
    for (rapidjson::SizeType i = 1; i < rows.Size(); ++i) {
        EXPECT_GE(rows[i - 1]["dojoLevel"].GetInt(), rows[i]["dojoLevel"].GetInt());
        // A tie repeats the rank above, and a lower level takes its position in the list: levels
        // 20, 20, 18 rank 1, 1, 3.
        const int expected = rows[i - 1]["dojoLevel"].GetInt() == rows[i]["dojoLevel"].GetInt()
                                 ? rows[i - 1]["rank"].GetInt()
                                 : int(i) + 1;
        EXPECT_EQ(rows[i]["rank"].GetInt(), expected);
        EXPECT_TRUE(rows[i].HasMember("userName"));
    }
    EXPECT_EQ(code(post("/eventDojo/getDojoInfo", "\"eventId\":\"dj999\"")), 10902);
}

TEST_F(DojoTest, AFinishedSeasonIsCertifiedOnceAndStaysAsARecord) {
    // Must precede newPlayer(): the player made after this restart already has a level and past
    // seasons, unlike in the tests without it.
    restartServer(true);
    newPlayer();
    rapidjson::Document first = dojoInfo();
    ASSERT_EQ(code(first), 0);
    EXPECT_EQ(first["dojoLevel"].GetInt(), 12);
    ASSERT_EQ(first["dojoLevelResultList"].Size(), 1u);
    const auto& result = first["dojoLevelResultList"][0];
    EXPECT_EQ(result["dojoLevel"].GetInt(), 20);
    EXPECT_GT(result["rank"].GetInt(), 0);
    ASSERT_EQ(result["dojoLevelRankingRewardList"].Size(), 1u);
    EXPECT_NE(result["dojoLevelRankingRewardList"][0]["commodityId"].GetInt(), 0);
    EXPECT_EQ(first["dojoLevelRecordList"].Size(), 2u);
    EXPECT_EQ(code(dojoInfo()), 0);
    // The first call used up the result, so later calls in the same season list none.
    EXPECT_EQ(dojoInfo()["dojoLevelResultList"].Size(), 0u);

    // Kept before the clock moves, since seasonId() will then name the next season.
    const std::string before = seasonId();
    server_.advanceClock(SEASON_MS);
    EXPECT_NE(seasonId(), before);
    // The notice has to be read before dojoInfo(), which lowers it again as checked at the end.
    EXPECT_EQ(playerData()["dojoResultNoticeFlag"].GetInt(), 1);
    rapidjson::Document next = dojoInfo();
    ASSERT_EQ(next["dojoLevelResultList"].Size(), 1u);
    // 12 was the running level before the clock moved, now reported as the final one.
    EXPECT_EQ(next["dojoLevelResultList"][0]["dojoLevel"].GetInt(), 12);
    EXPECT_EQ(std::string(next["dojoLevelResultList"][0]["eventId"].GetString()), before);
    // The newly certified season joins the two earlier records, while the level in the new season
    // starts again at -1.
    EXPECT_EQ(next["dojoLevelRecordList"].Size(), 3u);
    EXPECT_EQ(next["dojoLevel"].GetInt(), -1);
    EXPECT_EQ(playerData()["dojoResultNoticeFlag"].GetInt(), 0);
}

TEST_F(DojoTest, AFirstClearEntersANewPlayerAtTheFirstDanAndPaysItsReward) {
    newPlayer();
    // Taken before the play, so the 100 paid by the clear can be checked against the balance.
    const int coins = coin();
    rapidjson::Document started = start(seasonId());
    ASSERT_EQ(code(started), 0);
    EXPECT_EQ(started["clover"].GetInt(), 4);
    EXPECT_GE(started["eventStageId"].GetInt(), 1);
    EXPECT_GT(started["eventStagePlaySeq"].GetInt64(), 0);
    // Entered at level 0 by the start, raised by the one clear the first dan needs.
    EXPECT_EQ(dojoInfo()["dojoLevel"].GetInt(), 0);

    rapidjson::Document result = finish(started, {});
    ASSERT_EQ(code(result), 0);
    EXPECT_EQ(result["preDojoLevel"].GetInt(), 0);
    EXPECT_EQ(result["nowDojoLevel"].GetInt(), 1);
    // The clear that raises the level is used up by it and leaves no step towards the next.
    EXPECT_EQ(result["dojoLevelStepCount"].GetInt(), 0);
    ASSERT_EQ(result["rewardList"].Size(), 1u);
    EXPECT_EQ(result["rewardList"][0]["commodityId"].GetInt(), 511);
    EXPECT_EQ(result["rewardList"][0]["amount"].GetInt(), 100);
    EXPECT_EQ(result["coin"].GetInt(), coins + 100);
    EXPECT_EQ(dojoInfo()["dojoLevel"].GetInt(), 1);
    // The play is finished: a second result for it is refused.
    EXPECT_EQ(code(finish(started, {})), 10009);
}

TEST_F(DojoTest, ClearsCountAsStepsUntilTheNextLevelAndAFailureCountsNone) {
    restartServer(true);
    newPlayer();
    ASSERT_EQ(code(dojoInfo()), 0);
    rapidjson::Document failed = finish(start(seasonId()), {500, 0, 0});
    ASSERT_EQ(code(failed), 0);
    EXPECT_EQ(failed["nowDojoLevel"].GetInt(), 12);
    // The player already held two steps, and the failure neither adds to nor resets them. The next
    // clear is the third and raises 12 to 13.
    EXPECT_EQ(failed["dojoLevelStepCount"].GetInt(), 2);
    EXPECT_EQ(failed["rewardList"].Size(), 0u);

    rapidjson::Document raised = finish(start(seasonId()), {});
    ASSERT_EQ(code(raised), 0);
    EXPECT_EQ(raised["preDojoLevel"].GetInt(), 12);
    EXPECT_EQ(raised["nowDojoLevel"].GetInt(), 13);
    EXPECT_EQ(raised["dojoLevelStepCount"].GetInt(), 0);
    ASSERT_EQ(raised["rewardList"].Size(), 1u);
    // The reward grows with the level reached: 100 at level 1, 1300 at level 13.
    EXPECT_EQ(raised["rewardList"][0]["amount"].GetInt(), 1300);

    rapidjson::Document step = finish(start(seasonId()), {});
    EXPECT_EQ(step["nowDojoLevel"].GetInt(), 13);
    EXPECT_EQ(step["dojoLevelStepCount"].GetInt(), 1);
    EXPECT_EQ(step["rewardList"].Size(), 0u);
    // The ranking the result carries has the player at the new level.
    bool found = false;
    for (const auto& row : step["dojoLevelRankingList"].GetArray()) {
        // HasMember comes first because RapidJSON asserts on reading an absent member. Matching
        // level and player together keeps a row with the old level from passing.
        if (row.HasMember("dojoLevel") && row["dojoLevel"].GetInt() == 13 && row["playerId"].GetString() == playerId_) {
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(DojoTest, APlayIsRefusedOutsideItsSeasonWithoutACloverOrForAnotherStage) {
    newPlayer();
    EXPECT_EQ(code(start("dj999")), 10902);
    // The season is right here, but a new player may not pick stage 3.
    EXPECT_EQ(code(start(seasonId(), 3)), 10009);

    rapidjson::Document started = start(seasonId());
    ASSERT_EQ(code(started), 0);
    // Differs from a valid result only in naming the stage after the one started.
    EXPECT_EQ(code(finish(started, {100000, 3, 1, 1})), 10009);
    // Neither kind of result closes the other kind's play.
    EXPECT_EQ(code(finish(started, {}, "/stagePlay/setPlayStageResult")), 10009);
    const std::string seq = std::to_string(started["eventStagePlaySeq"].GetInt64());
    // Still accepted for this play, so the two refused results above did not close it.
    EXPECT_EQ(code(post("/eventDojo/dojoGetDropGardeningMaterial",
                        "\"eventId\":\"" + seasonId() + "\",\"eventStagePlaySeq\":" + seq)),
              0);
    EXPECT_EQ(
        code(post("/eventDojo/dojoGetDropGardeningMaterial", "\"eventId\":\"dj999\",\"eventStagePlaySeq\":" + seq)),
        10902);

    // A play begun before the season ended counts for none after it.
    server_.advanceClock(SEASON_MS);
    // finish() sends the new season's id with the old play number, so the refusal rests on the
    // play belonging to the season before.
    EXPECT_EQ(code(finish(started, {})), 10902);

    // The count is read once, after the clock has moved, and each start spends one clover. These
    // plays stay unfinished, which does not block the next start.
    for (int clovers = clover(); clovers > 0; --clovers) ASSERT_EQ(code(start(seasonId())), 0);
    EXPECT_EQ(code(start(seasonId())), 10015);
}

}  // namespace
