// A stage from start to result: clovers, the digest, records, the next stage and the area unlock.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "LocalServer/Players.h"
#include "LocalServer/ServerFixture.h"
#include "LocalServer/Store.h"
#include "LocalServer/World.h"

namespace {

struct Result {
    int score = 0;
    int star = 0;
    int type = 1;
    int skillCoin = 0;
    int gimmickCoin = 0;
    int continues = 0;
};

class StagePlayTest : public ServerTest {
protected:
    static constexpr const char* NORMAL_START = "/stagePlay/stagePlay";
    static constexpr const char* NORMAL_RESULT = "/stagePlay/setPlayStageResult";
    static constexpr const char* TRIAL_START = "/stagePlay/trialStagePlay";
    static constexpr const char* TRIAL_RESULT = "/stagePlay/trialStagePlayResult";

    rapidjson::Document start(int stageId, const std::string& bought = "", const char* path = NORMAL_START) {
        return post(path, "\"stageId\":" + std::to_string(stageId) + ",\"useCommodityIdList\":[" + bought +
                              "],\"movieCommodityIdList\":[],\"discountFlg\":0,"
                              "\"langId\":3,\"forcePlayFlg\":1");
    }

    rapidjson::Document finish(const rapidjson::Document& started, int stageId, const Result& r,
                               const std::string& digest = "", const char* path = NORMAL_RESULT) {
        std::string match = digest.empty() ? resultDigest(r.score, r.skillCoin, r.gimmickCoin, 0, r.star, r.type,
                                                          started["keepData"].GetString())
                                           : digest;
        return post(path, "\"stagePlaySeq\":" + std::to_string(started["stagePlaySeq"].GetInt64()) +
                              ",\"stageId\":" + std::to_string(stageId) + ",\"score\":" + std::to_string(r.score) +
                              ",\"star\":" + std::to_string(r.star) + ",\"playResultType\":" + std::to_string(r.type) +
                              ",\"residualMove\":3,\"tutorialId\":0,\"continueCount\":" + std::to_string(r.continues) +
                              ",\"skillCoin\":" + std::to_string(r.skillCoin) +
                              ",\"gimmickCoin\":" + std::to_string(r.gimmickCoin) +
                              ",\"activeSkillPoint\":40,\"eventPoint\":0,\"matchString\":\"" + match +
                              "\",\"eachTurnResultList\":[],\"playGimmickList\":[],\"useCommodityList\":[]");
    }

    // Clears a stage with three stars.
    void clear(int stageId) {
        auto started = start(stageId);
        ASSERT_EQ(code(started), 0) << stageId;
        ASSERT_EQ(code(finish(started, stageId, {100000, 3})), 0) << stageId;
    }

    int recordStar(int stageId) {
        auto data = playerData();
        for (auto& row : data["stageList"].GetArray()) {
            if (row["stageId"].GetInt() == stageId) return row["star"].GetInt();
        }
        return 0;
    }
};

TEST_F(StagePlayTest, AStartSpendsACloverAndLotsTheChosenPiecesFirst) {
    newPlayer();
    auto started = start(1);
    ASSERT_EQ(code(started), 0);
    EXPECT_EQ(started["clover"].GetInt(), 4);
    EXPECT_GT(started["nextCloverRecoveryTime"].GetInt64(), START_MS);
    EXPECT_EQ(std::string(started["keepData"].GetString()).size(), 16u);
    const auto& lotted = started["lottedList"];
    ASSERT_GE(lotted.Size(), 3u);
    EXPECT_EQ(lotted[0].GetInt(), 1);
    EXPECT_EQ(lotted[1].GetInt(), 2);
    EXPECT_EQ(lotted[2].GetInt(), 3);
}

TEST_F(StagePlayTest, CloversRunOutAndComeBackWithTheClock) {
    newPlayer();
    for (int i = 0; i < 5; ++i) ASSERT_EQ(code(start(1)), 0);
    EXPECT_EQ(code(start(1)), 10015);
    EXPECT_EQ(clover(), 0);
    // One comes back every quarter of an hour, the period the client's header counts down.
    server_.advanceClock(14LL * 60 * 1000);
    EXPECT_EQ(clover(), 0);
    server_.advanceClock(60LL * 1000);
    EXPECT_EQ(clover(), 1);
    server_.advanceClock(10LL * 60 * 60 * 1000);
    EXPECT_EQ(clover(), 5);
}

// A bag the map has not shown, as on a new player's first map, is not won: the result's coins are the ones it
// names, and the bag is passed.
TEST_F(StagePlayTest, ABagTheMapDidNotShowIsNotWon) {
    newPlayer();
    const int coins = coin();
    auto result = finish(start(1), 1, {2000, 1});
    ASSERT_EQ(code(result), 0);
    EXPECT_EQ(result["mapPouchEventInfoList"].Size(), 0u);
    EXPECT_EQ(result["coin"].GetInt(), coins + result["rewardList"][0]["amount"].GetInt());
    auto bags = post("/event/mapPouchStageInfo");
    ASSERT_GT(bags["mapPouchStageList"].Size(), 0u);
    EXPECT_EQ(bags["mapPouchStageList"][0]["stageId"].GetInt(), 2);
    EXPECT_EQ(bags["mapPouchStageList"][0]["receivedFlag"].GetInt(), 1);
    // Shown now, the next bag is won when its stage is reached.
    for (int stage = 2; stage < 6; ++stage) clear(stage);
    const int before = coin();
    auto reached = finish(start(6), 6, {2000, 1});
    ASSERT_EQ(reached["mapPouchEventInfoList"].Size(), 1u);
    EXPECT_EQ(reached["mapPouchEventInfoList"][0]["stageId"].GetInt(), 7);
    int passed = 0;  // a computer-run friend stands at stage 6
    for (const char* list : {"stageOverTakeList", "scoreOverTakeList"})
        for (auto& row : reached[list].GetArray()) passed += row["rewardCoin"].GetInt();
    EXPECT_EQ(reached["coin"].GetInt(),
              before + reached["rewardList"][0]["amount"].GetInt() + passed + localserver::BAG_COINS);
}

TEST_F(StagePlayTest, AClearRecordsTheStageAndOpensTheNext) {
    newPlayer();
    EXPECT_EQ(code(start(2)), 10009);  // stage 2 waits for stage 1
    int coins = coin();
    ASSERT_EQ(code(post("/event/mapPouchStageInfo")), 0);  // the map shows the period's bags
    auto started = start(1);
    auto result = finish(started, 1, {2000, 1});
    ASSERT_EQ(code(result), 0);
    EXPECT_EQ(result["hiScoreUpdateFlg"].GetInt(), 1);
    ASSERT_EQ(result["rewardList"].Size(), 1u);
    EXPECT_EQ(result["rewardList"][0]["commodityId"].GetInt(), 511);
    int reward = result["rewardList"][0]["amount"].GetInt();
    // Reaching stage 2 also wins the reward bag that stands there.
    ASSERT_EQ(result["mapPouchEventInfoList"].Size(), 1u);
    EXPECT_EQ(result["mapPouchEventInfoList"][0]["stageId"].GetInt(), 2);
    EXPECT_EQ(result["coin"].GetInt(), coins + reward + localserver::BAG_COINS);
    EXPECT_EQ(result["clover"].GetInt(), 5);  // a first clear gives its clover back
    EXPECT_EQ(recordStar(1), 1);
    EXPECT_EQ(code(start(2)), 0);
    EXPECT_EQ(code(start(3)), 10009);

    // A lower replay keeps the best score and pays no first-clear reward again.
    auto replay = finish(start(1), 1, {1500, 1});
    EXPECT_EQ(replay["hiScoreUpdateFlg"].GetInt(), 0);
    EXPECT_EQ(replay["rewardList"].Size(), 0u);
}

TEST_F(StagePlayTest, AResultThatDoesNotMatchItsDigestIsRefused) {
    newPlayer();
    int coins = coin();
    auto started = start(1);
    const std::string keep = started["keepData"].GetString();
    struct Case {
        const char* what;
        Result sent;
        std::string digest;
    };
    const Case cases[] = {
        {"score raised after digesting", {9000, 1}, resultDigest(2000, 0, 0, 0, 1, 1, keep)},
        {"digest of another play", {2000, 1}, resultDigest(2000, 0, 0, 0, 1, 1, "0000000000000000")},
        {"upper-case digest",
         {2000, 1},
         [&] {
             std::string d = resultDigest(2000, 0, 0, 0, 1, 1, keep);
             for (char& c : d) c = static_cast<char>(std::toupper(c));
             return d;
         }()},
        {"more stars than the score earns", {1300, 3}, resultDigest(1300, 0, 0, 0, 3, 1, keep)},
    };
    for (const Case& c : cases) EXPECT_EQ(code(finish(started, 1, c.sent, c.digest)), 10009) << c.what;
    EXPECT_EQ(recordStar(1), 0);
    EXPECT_EQ(coin(), coins);
    // The play is still open, and its honest result is taken.
    EXPECT_EQ(code(finish(started, 1, {2000, 1})), 0);
    EXPECT_EQ(code(finish(started, 1, {2000, 1})), 10009);  // but only once
}

// A digest proves only that the client sent the values; what a play of the stage cannot give is refused however it
// is digested, and pays nothing. The ceiling follows the stage's board and moves, the player's pieces and what the
// play used: the sample stages place no fortune cookie, so their plays win no gimmick coins, and only a coin skill
// used in the play pays skill coins.
TEST_F(StagePlayTest, AResultBeyondWhatThePlayCanGiveIsRefused) {
    newPlayer();
    const int coins = coin();
    auto started = start(1);
    struct Case {
        const char* what;
        Result sent;
    };
    const Case cases[] = {
        {"the largest score there is", {2147483647, 4}},
        {"ten million on the first stage's small board", {10000000, 4}},
        {"six million there, with a drum bonus on every deletion", {6000000, 4}},
        {"a continue that was never bought", {3000, 3, 1, 0, 0, 1}},
        {"a million skill coins", {3000, 3, 1, 1000000, 0}},
        {"skill coins without a skill used", {3000, 3, 1, 20, 0}},
        {"gimmick coins without a gimmick that pays", {3000, 3, 1, 0, 50}},
        {"a failed play with a million coins", {100, 0, 0, 999999, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(code(finish(started, 1, c.sent)), 10009) << c.what;
    EXPECT_EQ(coin(), coins);
    EXPECT_EQ(recordStar(1), 0);
    // A score-up skill raises what a piece scores, and a coin skill pays at most 20 a use; the skills of pieces the
    // player lacks are refused and count for nothing.
    {
        localserver::Store db((dir_ / "state.sqlite").string());
        db.run("INSERT INTO pieces (player_id, mipo_id, level) VALUES (?, 26, 1)", playerId_);
    }
    const std::string seq = "\"stagePlaySeq\":" + std::to_string(started["stagePlaySeq"].GetInt64());
    EXPECT_EQ(code(post("/stagePlay/useSkill", seq + ",\"mipoId\":27")), 10009);
    ASSERT_EQ(code(post("/stagePlay/useSkill", seq + ",\"mipoId\":26")), 0);
    EXPECT_EQ(code(finish(started, 1, {3000, 3, 1, 21, 0})), 10009);
    // A high honest play with the skill's coins is taken.
    EXPECT_EQ(code(finish(started, 1, {250000, 4, 1, 20, 0})), 0);
    EXPECT_EQ(coin(), coins + 100 + 20);  // the clear and the skill coins
}

// A skill needs a full gauge, and a play's taps can fill it only so often: a coin skill used over and over is
// refused once no gauge could be full again, and its coins stop with it.
TEST_F(StagePlayTest, SkillsAreUsedNoMoreOftenThanTheTapsCanFillTheGauge) {
    newPlayer();
    {
        localserver::Store db((dir_ / "state.sqlite").string());
        db.run("INSERT INTO pieces (player_id, mipo_id, level) VALUES (?, 26, 1)", playerId_);
    }
    const int coins = coin();
    auto started = start(1);
    const std::string seq = "\"stagePlaySeq\":" + std::to_string(started["stagePlaySeq"].GetInt64());
    int taken = 0;
    for (int i = 0; i < 100; ++i) taken += code(post("/stagePlay/useSkill", seq + ",\"mipoId\":26")) == 0 ? 1 : 0;
    EXPECT_GE(taken, 2);   // a second fill of the gauge is within a play's taps
    EXPECT_LT(taken, 20);  // but not a hundred
    EXPECT_EQ(code(finish(started, 1, {3000, 3, 1, 100 * 20, 0})), 10009);
    ASSERT_EQ(code(finish(started, 1, {3000, 3, 1, taken * 20, 0})), 0);
    EXPECT_EQ(coin(), coins + 100 + taken * 20);
}

// Each item and skill of a play widens its ceiling by what it can add, and by no more.
TEST_F(StagePlayTest, TheCeilingGrowsWithTheSkillsOfThePlay) {
    newPlayer();
    {
        localserver::Store db((dir_ / "state.sqlite").string());
        db.run("UPDATE players SET unlimited_clover_end = ? WHERE player_id = ?", int64_t{1} << 50, playerId_);
    }
    // The largest score a bare failed play of stage 1 may claim, found by halving: a refused result leaves its
    // play open, a taken one closes it.
    int64_t low = 0, high = 2147483647;
    auto started = start(1);
    while (high - low > 1) {
        const int64_t mid = (low + high) / 2;
        const bool taken = code(finish(started, 1, {int(mid), 0, 0})) == 0;
        (taken ? low : high) = mid;
        if (taken) started = start(1);
    }
    EXPECT_GT(low, 250000);   // far above an honest play of the stage
    EXPECT_LT(low, 1500000);  // and the drum bonus only as far as the board's special pieces can raise it
    EXPECT_EQ(code(finish(started, 1, {int(low + 1), 0, 0})), 10009);
    // A score-up skill used in the play raises each piece's score, and the ceiling with it.
    const std::string seq = "\"stagePlaySeq\":" + std::to_string(started["stagePlaySeq"].GetInt64());
    ASSERT_EQ(code(post("/stagePlay/useSkill", seq + ",\"mipoId\":1")), 0);
    EXPECT_EQ(code(finish(started, 1, {int(low + low / 10), 0, 0})), 0);
}

// A play is continued twice at most, the first continue and then the second, each bought once for its own open
// play: another continue, one out of turn or one for a play that has ended is refused and costs nothing.
TEST_F(StagePlayTest, APlayIsContinuedTwiceAtMostAndInTurn) {
    newPlayer();
    auto started = start(1);
    const std::string seq = std::to_string(started["stagePlaySeq"].GetInt64());
    auto buy = [&](int id, const std::string& playSeq) {
        return code(post("/commodity/buyCommodity", "\"stagePlaySeq\":" + playSeq + ",\"stageId\":1,\"commodityId\":" +
                                                        std::to_string(id) + ",\"rateId\":-1,\"discountFlg\":0"));
    };
    const int rubies = ruby();
    EXPECT_EQ(buy(202, seq), 10009);  // the second before the first
    ASSERT_EQ(buy(201, seq), 0);
    EXPECT_EQ(buy(201, seq), 10009);  // the first again
    ASSERT_EQ(buy(202, seq), 0);
    EXPECT_EQ(buy(202, seq), 10009);  // a third
    EXPECT_EQ(buy(201, seq), 10009);
    EXPECT_EQ(ruby(), rubies - 9 - 12);
    // The result may name the two continues bought, and no more.
    EXPECT_EQ(code(finish(started, 1, {3000, 3, 1, 0, 0, 3})), 10009);
    ASSERT_EQ(code(finish(started, 1, {3000, 3, 1, 0, 0, 2})), 0);
    // The play has ended: its sequence, and one never given, buy nothing.
    EXPECT_EQ(buy(201, seq), 10009);
    EXPECT_EQ(buy(201, std::to_string(started["stagePlaySeq"].GetInt64() + 1)), 10009);
    EXPECT_EQ(ruby(), rubies - 9 - 12);
}

// Balances are summed in 64 bits: a reward that would take one past the most a player may hold is refused, and
// the stored balance is the one before it, never a wrapped one.
TEST_F(StagePlayTest, ARewardPastTheLargestBalanceIsRefusedNotWrapped) {
    newPlayer();
    {
        localserver::Store db((dir_ / "state.sqlite").string());
        db.run("UPDATE players SET coin = ? WHERE player_id = ?", localserver::MAX_BALANCE - 50, playerId_);
    }
    auto started = start(1);
    EXPECT_EQ(code(finish(started, 1, {3000, 3})), 10009);  // the first clear pays 100 coins
    EXPECT_EQ(coin(), localserver::MAX_BALANCE - 50);
    EXPECT_EQ(code(post("/commodity/buyCommodity",
                        "\"stagePlaySeq\":0,\"stageId\":0,\"commodityId\":501,"
                        "\"rateId\":1,\"discountFlg\":0")),
              10009);  // nor do coins bought with rubies wrap
    EXPECT_EQ(coin(), localserver::MAX_BALANCE - 50);
}

TEST_F(StagePlayTest, FailedAndAbandonedPlaysRecordNothing) {
    newPlayer();
    for (int type : {0, 2, 3}) {
        auto started = start(1);
        ASSERT_EQ(code(finish(started, 1, {500, 0, type})), 0) << type;
    }
    EXPECT_EQ(recordStar(1), 0);
    EXPECT_EQ(code(start(2)), 10009);
}

TEST_F(StagePlayTest, PreStageItemsAreUsedFromStockThenBought) {
    newPlayer();
    clear(1), clear(2), clear(3);
    int coins = coin();
    auto first = start(4, "301");
    ASSERT_EQ(code(first), 0);
    EXPECT_EQ(coin(), coins);  // the starting stock had one
    auto second = start(4, "301");
    ASSERT_EQ(code(second), 0);
    EXPECT_EQ(coin(), coins - 500);
    // Score-up and moves-up may be taken twice; a third unit, or a second of another item, is refused.
    ASSERT_EQ(code(start(4, "301,301")), 0);
    EXPECT_EQ(coin(), coins - 1500);
    EXPECT_EQ(code(start(4, "301,301,301")), 10009);
    EXPECT_EQ(code(start(4, "302,302")), 10009);
    EXPECT_EQ(code(start(4, "999")), 10009);
}

TEST_F(StagePlayTest, AnAreaOpensByFlagsOrRubies) {
    newPlayer();
    EXPECT_EQ(code(start(11)), 10009);
    EXPECT_EQ(code(post("/mapUnlock/mapUnlock", "\"mapId\":3,\"unlockType\":2")), 10009);  // not the next area
    EXPECT_EQ(code(post("/mapUnlock/mapUnlock", "\"mapId\":2,\"unlockType\":1")), 10009);  // no flags yet
    EXPECT_EQ(code(post("/mapUnlock/mapUnlock", "\"mapId\":2,\"unlockType\":3")), 10009);  // no keys

    int rubies = ruby();
    ASSERT_EQ(code(post("/mapUnlock/mapUnlock", "\"mapId\":2,\"unlockType\":2")), 0);
    EXPECT_EQ(ruby(), rubies - 10);
    EXPECT_EQ(playerData()["playerData"]["lastUnlockedNormalMapId"].GetInt(), 2);

    // Area 3 by flags: every stage of area 2 with three stars (the stages before them first).
    for (int stage = 1; stage <= 20; ++stage) {
        for (int refill = 0; refill < 1; ++refill) server_.advanceClock(3LL * 60 * 60 * 1000);
        clear(stage);
    }
    EXPECT_EQ(code(post("/mapUnlock/mapUnlock", "\"mapId\":3,\"unlockType\":1")), 0);
    EXPECT_EQ(code(start(21)), 0);
}

TEST_F(StagePlayTest, VideoKeysAreKeptUntilTheyOpenTheirArea) {
    newPlayer();
    for (int video = 1; video <= 3; ++video) {
        auto answer = post("/tapjoy/mapUnlockKeyMovieBonus", "\"mapId\":2");
        ASSERT_EQ(code(answer), 0) << video;
        ASSERT_EQ(answer["mapUnlockKey"].Size(), size_t(video));
        server_.advanceClock(3600LL * 1000);
    }
    EXPECT_EQ(code(post("/tapjoy/mapUnlockKeyMovieBonus", "\"mapId\":2")), 10009);  // three are enough
    // A stage's end and the next login tell the same keys, each from the video.
    auto started = start(1);
    ASSERT_EQ(code(started), 0);
    auto ended = finish(started, 1, {100000, 3});
    auto data = playerData();
    for (const auto* keys : {&ended["mapUnlockKey"], &data["playerData"]["mapUnlockKey"]}) {
        ASSERT_EQ(keys->Size(), 3u);
        for (rapidjson::SizeType i = 0; i < 3; ++i) {
            EXPECT_EQ((*keys)[i]["mapId"].GetInt(), 2);
            EXPECT_EQ((*keys)[i]["order"].GetInt(), int(i) + 1);
            EXPECT_EQ((*keys)[i]["fromPlayerId"].GetString(), std::string("FROMWATCHVIDEO00000000000000DUMMYPLAYERID"));
        }
    }
    ASSERT_EQ(code(post("/mapUnlock/mapUnlock", "\"mapId\":2,\"unlockType\":3")), 0);
    EXPECT_EQ(playerData()["playerData"]["mapUnlockKey"].Size(), 0u);
    EXPECT_EQ(code(post("/mapUnlock/mapUnlock", "\"mapId\":3,\"unlockType\":3")), 10009);  // spent with area 2
}

// A state saved when keys were a bare count of item 701 keeps them: they become keys of unknown giver for the
// next area, still enough to open it, and are moved once.
TEST_F(StagePlayTest, KeysCountedInAnOlderStateAreKeptForTheNextArea) {
    newPlayer();
    std::string key = userKey_;
    server_.stop();
    {
        localserver::Store old((dir_ / "state.sqlite").string());
        old.script("DROP TABLE unlock_keys");
        old.run("INSERT INTO items (player_id, commodity_id, number) VALUES (?, 701, 3)", playerId_);
    }
    startServer();
    login(key);
    for (int restart = 0; restart < 2; ++restart) {
        const auto data = playerData();
        const auto& keys = data["playerData"]["mapUnlockKey"];
        ASSERT_EQ(keys.Size(), 3u) << restart;
        for (rapidjson::SizeType i = 0; i < 3; ++i) {
            EXPECT_EQ(keys[i]["mapId"].GetInt(), 2);
            EXPECT_EQ(keys[i]["order"].GetInt(), int(i) + 1);
            EXPECT_EQ(keys[i]["fromPlayerId"].GetString(), std::string());
        }
        restartServer();
        login(key);
    }
    ASSERT_EQ(code(post("/mapUnlock/mapUnlock", "\"mapId\":2,\"unlockType\":3")), 0);
    EXPECT_EQ(playerData()["playerData"]["mapUnlockKey"].Size(), 0u);
}

TEST_F(StagePlayTest, StateSurvivesARestartOnTheSameFolder) {
    newPlayer();
    clear(1);
    std::string key = userKey_;
    restartServer();
    login(key);
    EXPECT_EQ(recordStar(1), 3);
    EXPECT_EQ(code(start(2)), 0);
}

TEST_F(StagePlayTest, AVeteranStartsWithEveryAreaOpen) {
    restartServer(true);
    newPlayer();
    auto data = playerData();
    EXPECT_EQ(data["playerData"]["lastUnlockedNormalMapId"].GetInt(), 3);
    EXPECT_EQ(data["stageList"].Size(), 30u);
    EXPECT_EQ(data["playerMipo"].Size(), 28u);
    bool gachaTutorialDone = false;
    for (auto& t : data["playerData"]["tutorialLog"].GetArray()) gachaTutorialDone |= t["tutorialId"].GetInt() == 70301;
    EXPECT_TRUE(gachaTutorialDone);
    EXPECT_EQ(code(start(30)), 0);
}

}  // namespace

namespace {

TEST_F(StagePlayTest, MaterialsDroppedInPlaysGrowTheGarden) {
    newPlayer();
    clear(1), clear(2);
    auto garden = [&](int step) {
        return post("/mipo/gardeningResult",
                    "\"mipoId\":1,\"lineNo\":1,\"stepNo\":" + std::to_string(step) + ",\"tutorialId\":0");
    };
    EXPECT_EQ(code(garden(1)), 10015);  // no materials yet
    for (int play = 0; play < 2; ++play) {
        auto started = start(3);
        EXPECT_EQ(started["gardeningMaterialDropTapCount"].GetInt(), 8);
        std::string seq = "\"stagePlaySeq\":" + std::to_string(started["stagePlaySeq"].GetInt64());
        auto drop = post("/stagePlay/getDropGardeningMaterial", seq);
        EXPECT_EQ(drop["dropGardeningMaterialId"].GetInt(), 21);
        EXPECT_EQ(drop["dropGardeningMaterialCount"].GetInt(), 1);
        EXPECT_EQ(code(post("/stagePlay/getDropGardeningMaterial", seq)), 10009);  // one drop a play
        finish(started, 3, {500, 0, 0});
    }
    EXPECT_EQ(code(garden(2)), 10009);  // steps go in order
    auto grown = garden(1);
    ASSERT_EQ(code(grown), 0);
    EXPECT_EQ(grown["gardeningMaterialList"][0]["materialCount"].GetInt(), 0);
    EXPECT_EQ(grown["mipoGardeningList"][0]["stepNo"].GetInt(), 1);
    auto data = playerData();
    EXPECT_EQ(data["playerMipo"][0]["addScore"].GetInt(), 10);
    EXPECT_EQ(code(garden(1)), 10009);  // done already
    EXPECT_EQ(code(garden(2)), 10015);  // and nothing left to pay the next
}

// A material count is held like a balance: one that would pass what the client reads is refused, not grown.
TEST_F(StagePlayTest, AMaterialCountPastTheLargestBalanceIsRefused) {
    newPlayer();
    clear(1), clear(2);
    auto count = [this] {
        localserver::Store db((dir_ / "state.sqlite").string());
        return db.number("SELECT count FROM materials WHERE player_id = ? AND material_id = 21", playerId_);
    };
    {
        localserver::Store db((dir_ / "state.sqlite").string());
        db.run("INSERT INTO materials (player_id, material_id, count) VALUES (?, 21, ?)", playerId_,
               localserver::MAX_BALANCE);
    }
    auto started = start(3);
    const std::string seq = "\"stagePlaySeq\":" + std::to_string(started["stagePlaySeq"].GetInt64());
    EXPECT_EQ(code(post("/stagePlay/getDropGardeningMaterial", seq)), 10009);
    EXPECT_EQ(count(), localserver::MAX_BALANCE);
    // The tutorial's loan of the same material is refused with its step.
    EXPECT_EQ(code(post("/mipo/gardeningResult", "\"mipoId\":1,\"lineNo\":1,\"stepNo\":1,\"tutorialId\":401")), 10009);
    EXPECT_EQ(count(), localserver::MAX_BALANCE);
    {
        localserver::Store db((dir_ / "state.sqlite").string());
        db.run("UPDATE materials SET count = ? WHERE player_id = ? AND material_id = 21", localserver::MAX_BALANCE - 1,
               playerId_);
    }
    auto drop = post("/stagePlay/getDropGardeningMaterial", seq);
    ASSERT_EQ(code(drop), 0);
    EXPECT_EQ(count(), localserver::MAX_BALANCE);
}

TEST_F(StagePlayTest, TheGardenTutorialLendsItsMaterialsForItsFirstFlowerOnce) {
    newPlayer();
    auto garden = [&](int step, int tutorial) {
        return post("/mipo/gardeningResult", "\"mipoId\":1,\"lineNo\":1,\"stepNo\":" + std::to_string(step) +
                                                 ",\"tutorialId\":" + std::to_string(tutorial));
    };
    EXPECT_EQ(code(garden(1, 0)), 10015);    // nothing of one's own to plant with
    EXPECT_EQ(code(garden(1, 7)), 10009);    // no other tutorial lends anything
    EXPECT_EQ(code(garden(2, 401)), 10009);  // nor for a step out of order
    auto grown = garden(1, 401);
    ASSERT_EQ(code(grown), 0);
    EXPECT_EQ(grown["mipoGardeningList"][0]["stepNo"].GetInt(), 1);
    bool lent = false;
    for (auto& m : grown["gardeningMaterialList"].GetArray())
        if (m["materialId"].GetInt() == 21) lent = m["materialCount"].GetInt() == 0;
    EXPECT_TRUE(lent);  // the two lent were used up
    bool done = false;
    const rapidjson::Document player = playerData();  // kept: the loop below reads into it
    for (auto& t : player["playerData"]["tutorialLog"].GetArray()) done |= t["tutorialId"].GetInt() == 401;
    EXPECT_TRUE(done);
    // Lent once: the next line's first flower is not paid for by naming the tutorial again.
    EXPECT_EQ(code(post("/mipo/gardeningResult", "\"mipoId\":1,\"lineNo\":2,\"stepNo\":1,\"tutorialId\":401")), 10015);
}

}  // namespace

namespace {

int skipTickets(const rapidjson::Document& answer) {
    const auto& trial = answer["trialStageInfoList"];
    return trial.Empty() ? -1 : trial[0]["skipTicketFlag"].GetInt();
}

TEST_F(StagePlayTest, ASkipTicketClearsTheOpenStageAtItsOneFlagScoreOnce) {
    newPlayer();
    EXPECT_EQ(skipTickets(playerData()), 1);
    // A stage that is not open yet cannot be skipped, and the ticket stays.
    EXPECT_NE(code(post("/commodity/useSkipTicket", "\"stageId\":3")), 0);
    auto skipped = post("/commodity/useSkipTicket", "\"stageId\":1");
    ASSERT_EQ(code(skipped), 0);
    EXPECT_EQ(skipTickets(skipped), 0);
    EXPECT_EQ(recordStar(1), 1);
    auto data = playerData();
    for (auto& row : data["stageList"].GetArray()) {
        if (row["stageId"].GetInt() == 1) {
            EXPECT_GT(row["score"].GetInt64(), 0);
        }
    }
    // The ticket is spent: the next open stage is refused.
    EXPECT_NE(code(post("/commodity/useSkipTicket", "\"stageId\":2")), 0);
    EXPECT_EQ(recordStar(2), 0);
}

TEST_F(StagePlayTest, TheLotteryBringsOnePrizePerPieceOfTheSlotsAndThenRecovers) {
    newPlayer();
    auto drawn = post("/rolling/drawLotsRolling");
    ASSERT_EQ(code(drawn), 0);
    const auto& results = drawn["RollingResultList"];
    ASSERT_EQ(results.Size(), 3u);
    std::set<int> pieces;
    for (const auto& row : results.GetArray()) pieces.insert(row["mipoId"].GetInt());
    EXPECT_EQ(pieces.size(), 3u);
    int lane = drawn["SkillLane"].GetInt();
    EXPECT_TRUE(lane >= -1 && lane < 3);
    EXPECT_NE(code(post("/rolling/drawLotsRolling")), 0);
}

// What the server holds of a player is what its answers give the client, clovers brought up to the clock.
TEST_F(StagePlayTest, TheHoldingsAreWhatThePlayerDataAnswerCarries) {
    newPlayer();
    clear(1);
    ASSERT_EQ(code(start(2, "304")), 0);
    now_ += 2 * localserver::World::CLOVER_RECOVERY_MS;
    server_.setClock(now_);
    const std::vector<localserver::PlayerHoldings> all = server_.holdings();
    auto mine = std::find_if(all.begin(), all.end(), [this](const auto& p) { return p.playerId == playerId_; });
    ASSERT_NE(mine, all.end()) << "the computer-run friends are players too";
    const localserver::PlayerHoldings& held = *mine;
    EXPECT_EQ(held.coin, coin());
    EXPECT_EQ(held.ruby, ruby());
    EXPECT_EQ(held.clover, clover());
    EXPECT_EQ(held.clover, 5) << "two plays spent two clovers, and two came back";
    EXPECT_EQ(held.stars.at(1), 3);
    EXPECT_EQ(held.stars.count(2), 0u) << "a stage started and not finished";
    std::map<int, int> items;
    const rapidjson::Document data = playerData();
    for (const auto& row : data["playerData"]["item"].GetArray())
        if (row["number"].GetInt() > 0) items[row["commodityId"].GetInt()] = row["number"].GetInt();
    EXPECT_EQ(held.items, items);
    EXPECT_EQ(held.items.count(304), 0u) << "the one moves-up held went into the play";
}

// The trial: three stages of the third area, offered while the server is told to, each played in its turn.
TEST_F(StagePlayTest, TheTrialIsOfferedOnItsAreaAndItsStagesArePlayedInTurn) {
    newPlayer();
    // Not offered: no area, no stages, and its start is refused.
    auto data = playerData();
    ASSERT_EQ(data["trialStageInfoList"].Size(), 1u);
    EXPECT_EQ(data["trialStageInfoList"][0]["trialMapId"].GetInt(), 0);
    EXPECT_TRUE(data["trialStageInfoList"][0]["stageList"].Empty());
    EXPECT_NE(code(start(21, "", TRIAL_START)), 0);

    server_.setTrial(true);
    data = playerData();
    const auto& trial = data["trialStageInfoList"][0];
    EXPECT_EQ(trial["trialMapId"].GetInt(), 3);
    ASSERT_EQ(trial["stageList"].Size(), 3u);
    for (rapidjson::SizeType i = 0; i < 3; ++i) {
        EXPECT_EQ(trial["stageList"][i]["stageNo"].GetInt(), static_cast<int>(i) + 1);
        EXPECT_EQ(trial["stageList"][i]["stageId"].GetInt(), 21 + static_cast<int>(i));
        EXPECT_EQ(trial["stageList"][i]["star"].GetInt(), 0);
    }
    // Refused: a later trial stage before the first has its flag, a stage outside the trial.
    for (int stageId : {22, 23, 24, 1}) EXPECT_NE(code(start(stageId, "", TRIAL_START)), 0) << stageId;

    // The first, played though the area is still locked for the player, costs a clover like any play.
    const int clovers = clover();
    auto started = start(21, "", TRIAL_START);
    ASSERT_EQ(code(started), 0);
    EXPECT_EQ(started["clover"].GetInt(), clovers - 1);
    // A normal result cannot close the trial's play.
    EXPECT_NE(code(finish(started, 21, {9000, 1})), 0);
    auto finished = finish(started, 21, {9000, 1}, "", TRIAL_RESULT);
    ASSERT_EQ(code(finished), 0);
    EXPECT_EQ(finished["trialStageInfoList"][0]["stageList"][0]["star"].GetInt(), 1);
    EXPECT_EQ(finished["trialStageInfoList"][0]["trialMapId"].GetInt(), 3);
    EXPECT_EQ(finished["hiScoreUpdateFlg"].GetInt(), 0);
    // Its normal record stays as it was: the stage is not cleared for the map.
    EXPECT_EQ(recordStar(21), 0);
    // A failed play of the second earns it nothing, and it stays the one to play.
    started = start(22, "", TRIAL_START);
    ASSERT_EQ(code(started), 0);
    ASSERT_EQ(code(finish(started, 22, {100, 0, 0}, "", TRIAL_RESULT)), 0);
    EXPECT_NE(code(start(23, "", TRIAL_START)), 0);
}

TEST_F(StagePlayTest, ClearingTheLastTrialStageEarnsOneSkipTicketAndEndsTheOffer) {
    newPlayer();
    server_.setTrial(true);
    const int tickets = skipTickets(playerData());
    auto clearTrial = [&](int stageId, int star) {
        auto started = start(stageId, "", TRIAL_START);
        EXPECT_EQ(code(started), 0) << stageId;
        return finish(started, stageId, {30000, star}, "", TRIAL_RESULT);
    };
    clearTrial(21, 3);
    EXPECT_EQ(skipTickets(clearTrial(22, 2)), tickets);
    auto last = clearTrial(23, 1);
    ASSERT_EQ(code(last), 0);
    EXPECT_EQ(skipTickets(last), tickets + 1);
    EXPECT_NE(code(start(24, "", TRIAL_START)), 0);
    // The trial's area goes; its stages stay listed with their flags, so the result is told as the third.
    const auto& trial = last["trialStageInfoList"][0];
    EXPECT_EQ(trial["trialMapId"].GetInt(), 0);
    ASSERT_EQ(trial["stageList"].Size(), 3u);
    EXPECT_EQ(trial["stageList"][0]["star"].GetInt(), 3);
    EXPECT_EQ(trial["stageList"][1]["star"].GetInt(), 2);
    EXPECT_EQ(trial["stageList"][2]["star"].GetInt(), 1);
    // Played again, a trial stage keeps its best flag and earns no second ticket.
    auto again = clearTrial(23, 3);
    EXPECT_EQ(skipTickets(again), tickets + 1);
    EXPECT_EQ(again["trialStageInfoList"][0]["stageList"][2]["star"].GetInt(), 3);
    EXPECT_EQ(skipTickets(clearTrial(21, 1)), tickets + 1);
    EXPECT_EQ(playerData()["trialStageInfoList"][0]["stageList"][0]["star"].GetInt(), 3);
}

// The result's video offer rides on the login's settings, 0 until the server is told otherwise.
TEST_F(StagePlayTest, TheLoginTellsTheStageResultsVideoRate) {
    auto rate = [this] {
        auto answer = login();
        for (const auto& row : answer["configList"].GetArray())
            if (std::string(row["configName"].GetString()) == "ad.stage.rate")
                return std::string(row["configString"].GetString());
        return std::string("missing");
    };
    EXPECT_EQ(rate(), "0");
    server_.setAdStageRate(100);
    EXPECT_EQ(rate(), "100");
}

}  // namespace
