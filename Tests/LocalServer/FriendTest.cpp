// Friends and rankings: offers between players, searches by friend code, and a stage ranking that ranks.
#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "LocalServer/ServerFixture.h"
#include "LocalServer/Store.h"

namespace {

class FriendTest : public ServerTest {
protected:
    struct Account {
        std::string id, token, key, code;
    };
    Account account() { return {playerId_, token_, userKey_, playerData()["friendCode"].GetString()}; }
    size_t found(const std::string& friendCode) {
        return post("/friend/searchFriend", "\"friendCode\":\"" + friendCode + "\"")["playerList"].Size();
    }
    void use(const Account& a) { playerId_ = a.id, token_ = a.token; }
    // The day's sends as the player document lists them: friend id, kind and map of each.
    std::set<std::tuple<std::string, int, int>> sends() {
        std::set<std::tuple<std::string, int, int>> out;
        auto doc = playerData();
        for (const auto& s : doc["playerToPlayerSend"].GetArray())
            out.emplace(s["playerId"].GetString(), s["sendType"].GetInt(), s["mapId"].GetInt());
        return out;
    }
    // The gift box's rows of one kind from one player.
    int giftsFrom(const Account& from, int type) {
        int n = 0;
        auto box = post("/giftbox/getGiftBoxList");
        for (const auto& g : box["giftList"].GetArray())
            if (g["type"].GetInt() == type && from.id == g["sendPlayerId"].GetString()) ++n;
        return n;
    }
    // Two new players who are friends; the second one is in use.
    std::pair<Account, Account> twoFriends() {
        newPlayer();
        Account ann = account();
        newPlayer();
        Account bob = account();
        EXPECT_EQ(code(post("/friend/sendOffer", target(ann))), 0);
        use(ann);
        EXPECT_EQ(code(post("/friend/replyFriendOffer", target(bob) + ",\"replyType\":1")), 0);
        use(bob);
        return {ann, bob};
    }
    std::string target(const Account& a) const { return "\"targetPlayerId\":\"" + a.id + "\""; }
};

// A computer-run friend's account answers no key a caller could guess: its key is random and never told, and a
// state kept from when the key was made of its id gets a random one and loses the token taken with the old one.
TEST_F(FriendTest, NoComputerRunFriendCanBeLoggedIntoByAGuessableKey) {
    const std::string companion = "900000001";
    for (int kept = 0; kept < 2; ++kept) {
        if (kept == 1) {
            server_.stop();
            {
                localserver::Store old((dir_ / "state.sqlite").string());
                old.run("UPDATE players SET user_key = ?, token = 'feedface' WHERE player_id = ?",
                        "companion-" + companion, companion);
            }
            startServer();
        }
        login("companion-" + companion);
        EXPECT_NE(playerId_, companion) << kept;
        ASSERT_EQ(code(post("/player/makePlayerData")), 0);
        const auto friends = post("/friend/friendList");
        EXPECT_NE(write(friends["friendList"]).find(companion), std::string::npos) << "still a friend";
        playerId_ = companion;
        token_ = "feedface";
        EXPECT_EQ(code(post("/player/setUserName", "\"userName\":\"taken\"")), 90002) << kept;
    }
}

TEST_F(FriendTest, OffersAreAnsweredOnceAndFriendsCanPart) {
    newPlayer();
    Account ann = account();
    newPlayer();
    Account bob = account();

    ASSERT_EQ(found(ann.code), 1u);
    auto search = post("/friend/searchFriend", "\"friendCode\":\"" + bob.code + "\"");
    const auto& own = search["playerList"];
    ASSERT_EQ(own.Size(), 1u);  // one's own row, which the client shows without an offer button
    EXPECT_STREQ(own[0]["playerId"].GetString(), bob.id.c_str());
    EXPECT_EQ(code(post("/friend/sendOffer", "\"targetPlayerId\":\"000000000\"")), 50005);
    ASSERT_EQ(code(post("/friend/sendOffer", target(ann))), 0);
    EXPECT_EQ(code(post("/friend/sendOffer", target(ann))), 50003);

    use(ann);
    ASSERT_EQ(code(post("/friend/replyFriendOffer", target(bob) + ",\"replyType\":1")), 0);
    EXPECT_EQ(code(post("/friend/replyFriendOffer", target(bob) + ",\"replyType\":1")), 50005);
    auto list = post("/friend/friendList");
    ASSERT_EQ(list["friendList"].Size(), 5u);  // ann, three computer-run friends, bob
    EXPECT_STREQ(list["friendList"][0]["playerId"].GetString(), ann.id.c_str());

    ASSERT_EQ(code(post("/friend/friendCancel", target(bob))), 0);
    EXPECT_EQ(post("/friend/friendList")["friendList"].Size(), 4u);
    use(bob);
    EXPECT_EQ(post("/friend/friendList")["friendList"].Size(), 4u);
}

TEST_F(FriendTest, ANewPlayerHasAnOfferToAnswerAndStrangersToFind) {
    newPlayer();
    auto offers = post("/friend/friendOfferList");
    ASSERT_EQ(offers["friendOfferedList"].Size(), 1u);
    const std::string offerer = offers["friendOfferedList"][0]["playerId"].GetString();
    std::vector<std::string> recommended;
    for (const auto& row : offers["friendRecommendList"].GetArray()) recommended.push_back(row["playerId"].GetString());
    EXPECT_NE(std::find(recommended.begin(), recommended.end(), "900000005"), recommended.end());
    EXPECT_EQ(std::find(recommended.begin(), recommended.end(), offerer), recommended.end());
    EXPECT_EQ(found("MIPO06"), 1u);

    ASSERT_EQ(code(post("/friend/replyFriendOffer", "\"targetPlayerId\":\"" + offerer + "\",\"replyType\":1")), 0);
    EXPECT_EQ(post("/friend/friendList")["friendList"].Size(), 5u);  // oneself, three friends and the new one
    EXPECT_EQ(post("/friend/friendOfferList")["friendOfferedList"].Size(), 0u);
}

// The search field takes six characters, every letter a capital: the codes fit it, and a code typed in small
// letters still finds its player. The player id is not a code.
TEST_F(FriendTest, FriendCodesAreSixCapitalsOrDigitsOfTheirOwn) {
    newPlayer();
    Account ann = account();
    newPlayer();
    Account bob = account();
    for (const Account& a : {ann, bob}) {
        ASSERT_EQ(a.code.size(), 6u) << a.code;
        EXPECT_EQ(a.code.find_first_not_of("ABCDEFGHJKLMNPQRSTUVWXYZ23456789"), std::string::npos) << a.code;
    }
    EXPECT_NE(ann.code, bob.code);
    std::string lower = ann.code;
    for (char& c : lower) c = char(std::tolower(c));
    EXPECT_EQ(found(lower), 1u);
    EXPECT_EQ(found(ann.id), 0u);
}

// A state kept from when codes were the nine-digit ids: on the next start every such player gets a code of six,
// the computer-run ones their own again, and the new code finds the player.
TEST_F(FriendTest, AKeptStateGetsCodesThatFitTheSearch) {
    newPlayer();
    Account ann = account();
    newPlayer();
    server_.stop();
    {
        localserver::Store old((dir_ / "state.sqlite").string());
        old.run("UPDATE players SET friend_code = player_id");
    }
    startServer();
    login(ann.key);
    const std::string code = playerData()["friendCode"].GetString();
    EXPECT_EQ(code.size(), 6u) << code;
    EXPECT_EQ(found("MIPO06"), 1u);
    newPlayer();
    EXPECT_EQ(found(code), 1u);
}

TEST_F(FriendTest, PassingAFriendOnTheMapPaysAndMayBeToldOnce) {
    newPlayer();
    // The tutorial's stages pass nobody; the computer-run friend who has reached stage 6 is passed there.
    for (int stage = 1; stage <= 5; ++stage) {
        auto answer = clearStage(stage, 1);
        ASSERT_EQ(code(answer), 0) << stage;
        EXPECT_EQ(answer["stageOverTakeList"].Size(), 0u) << stage;
        EXPECT_EQ(answer["scoreOverTakeList"].Size(), 0u) << stage;
    }
    const int64_t before = clearStage(5, 1)["coin"].GetInt64();
    auto passing = clearStage(6, 1);
    ASSERT_EQ(passing["stageOverTakeList"].Size(), 1u);
    EXPECT_STREQ(passing["stageOverTakeList"][0]["playerId"].GetString(), "900000001");
    EXPECT_EQ(passing["stageOverTakeList"][0]["stageId"].GetInt(), 6);
    const int reward = passing["stageOverTakeList"][0]["rewardCoin"].GetInt();
    ASSERT_EQ(passing["stageOverTakeBragList"].Size(), 1u);
    EXPECT_EQ(passing["stageOverTakeBragList"][0]["stageId"].GetInt(), 6);
    // The first clear's own coins come on top of the overtake's.
    EXPECT_GE(passing["coin"].GetInt64(), before + reward);
    auto replay = clearStage(6, 1);
    EXPECT_EQ(replay["stageOverTakeList"].Size(), 0u) << "a replay passes nobody";

    // Telling the friend leaves the wallet as it is and puts the brag's coins in the gift box, once.
    const auto bragGifts = [this] {
        std::vector<int> coins;
        const rapidjson::Document box = post("/giftbox/getGiftBoxList");  // kept: the loop reads into it
        for (auto& g : box["giftList"].GetArray())
            if (g["type"].GetInt() == 8) coins.push_back(g["number"].GetInt());
        return coins;
    };
    const std::string told = "\"stageId\":6,\"targetFriendList\":[\"900000001\"]";
    EXPECT_EQ(post("/friend/stageOverTakeBrag", told)["coin"].GetInt64(), replay["coin"].GetInt64());
    EXPECT_EQ(bragGifts(), std::vector<int>{passing["stageOverTakeBragList"][0]["rewardCoin"].GetInt()});
    EXPECT_EQ(post("/friend/stageOverTakeBrag", told)["coin"].GetInt64(), replay["coin"].GetInt64());
    EXPECT_EQ(bragGifts().size(), 1u) << "told once";
    EXPECT_EQ(code(post("/friend/stageOverTakeBrag", "\"stageId\":6,\"targetFriendList\":[\"900000005\"]")), 50007);
}

TEST_F(FriendTest, AStageRankingRanksTheFriendsByScore) {
    newPlayer();
    auto started = post("/stagePlay/stagePlay",
                        "\"stageId\":1,\"useCommodityIdList\":[],\"movieCommodityIdList\":[],\"discountFlg\":0,"
                        "\"langId\":3,\"forcePlayFlg\":1");
    const int score = 2300;  // two stars, between the computer-run friends' scores on stage 1
    ASSERT_EQ(code(post("/stagePlay/setPlayStageResult",
                        "\"stagePlaySeq\":" + std::to_string(started["stagePlaySeq"].GetInt64()) +
                            ",\"stageId\":1,\"score\":2300,\"star\":2,\"playResultType\":1,\"residualMove\":0,"
                            "\"tutorialId\":0,\"continueCount\":0,\"skillCoin\":0,\"gimmickCoin\":0,"
                            "\"activeSkillPoint\":0,\"eventPoint\":0,\"matchString\":\"" +
                            resultDigest(score, 0, 0, 0, 2, 1, started["keepData"].GetString()) +
                            "\",\"eachTurnResultList\":[],\"playGimmickList\":[],\"useCommodityList\":[]")),
              0);
    auto ranking = post("/ranking/stageScoreRanking", "\"stageId\":1");
    const auto& rows = ranking["friendRanking"];
    ASSERT_EQ(rows.Size(), 4u);
    int mine = 0;
    for (rapidjson::SizeType i = 0; i < rows.Size(); ++i) {
        EXPECT_EQ(rows[i]["rank"].GetInt(), static_cast<int>(i) + 1);
        if (i > 0) {
            EXPECT_LE(rows[i]["score"].GetInt(), rows[i - 1]["score"].GetInt());
        }
        if (rows[i]["playerId"].GetString() == playerId_) mine = rows[i]["rank"].GetInt();
    }
    EXPECT_EQ(mine, 2);
    EXPECT_EQ(ranking["worldRank"].GetInt(), mine);
    ASSERT_EQ(ranking["worldRecordPlayer"].Size(), 1u);
    EXPECT_EQ(ranking["worldRecordPlayer"][0]["score"].GetInt(), rows[0]["score"].GetInt());
    EXPECT_EQ(code(post("/ranking/stageScoreRanking", "\"stageId\":999")), 10009);
}

// The client reads the day's sends back under its own numbers: 2 clovers asked, 3 clovers given for a request,
// 4 clovers presented, 5 a key asked, 7 thanks for a key. A restart of the game on the same day must show the
// same buttons as before it.
TEST_F(FriendTest, TheDaysSendsComeBackUnderTheClientsKindsAfterARestart) {
    auto [ann, bob] = twoFriends();
    ASSERT_EQ(code(post("/friend/requestClover", target(ann))), 0);
    ASSERT_EQ(code(post("/friend/presentClover", "\"targetPlayerId\":\"900000001\"")), 0);
    ASSERT_EQ(code(post("/friend/requestMapUnlock", "\"targetPlayerId\":\"900000002\",\"mapId\":2")), 0);

    use(ann);
    int64_t request = 0;
    const rapidjson::Document gifts = post("/giftbox/getGiftBoxList");
    for (const auto& g : gifts["giftList"].GetArray())
        if (g["type"].GetInt() == 13 && bob.id == g["sendPlayerId"].GetString()) request = g["giftboxSeq"].GetInt64();
    ASSERT_NE(request, 0);
    ASSERT_EQ(code(post("/friend/replyGift",
                        target(bob) + ",\"giftboxSeq\":" + std::to_string(request) + ",\"sendType\":3,\"mapId\":0")),
              0);
    // Giving clovers for a request is no present: the friend may still be presented one today.
    EXPECT_EQ(code(post("/friend/presentClover", target(bob))), 0);
    EXPECT_EQ(sends(), (std::set<std::tuple<std::string, int, int>>{{bob.id, 3, 0}, {bob.id, 4, 0}}));

    restartServer();
    use(bob);
    EXPECT_EQ(sends(),
              (std::set<std::tuple<std::string, int, int>>{{ann.id, 2, 0}, {"900000001", 4, 0}, {"900000002", 5, 2}}));
    EXPECT_EQ(code(post("/friend/presentClover", target(ann))), 0) << "asking was no present";
    EXPECT_EQ(code(post("/friend/requestClover", "\"targetPlayerId\":\"900000001\"")), 0) << "presenting was no asking";
    server_.advanceClock(24LL * 3600 * 1000);
    EXPECT_TRUE(sends().empty());
}

// Clovers to all friends by video go only to those not given one today, and each counts as a present.
TEST_F(FriendTest, CloversToAllSkipTheFriendsPresentedTodayAndCountAsPresents) {
    auto [ann, bob] = twoFriends();
    ASSERT_EQ(code(post("/friend/presentClover", target(ann))), 0);
    ASSERT_EQ(code(post("/tapjoy/cloverAllPresent")), 0);
    EXPECT_EQ(sends(), (std::set<std::tuple<std::string, int, int>>{
                           {ann.id, 4, 0}, {"900000001", 4, 0}, {"900000002", 4, 0}, {"900000003", 4, 0}}));
    EXPECT_EQ(code(post("/friend/presentClover", "\"targetPlayerId\":\"900000003\"")), 50007);
    server_.advanceClock(4LL * 60 * 1000);  // past the spacing between two videos
    EXPECT_EQ(code(post("/tapjoy/cloverAllPresent")), 50007) << "nobody is left to give one to";
    use(ann);
    EXPECT_EQ(giftsFrom(bob, 12), 1) << "one clover a day, however it was sent";

    use(bob);
    server_.advanceClock(24LL * 3600 * 1000);
    ASSERT_EQ(code(post("/tapjoy/cloverAllPresent")), 0);
    use(ann);
    EXPECT_EQ(giftsFrom(bob, 12), 2);
}

// Every answer after login carries the badge counts: the gifts not yet taken, and the friend offers received
// since the player last looked at them, which looking clears for good.
TEST_F(FriendTest, EveryAnswerCarriesTheBadgeCounts) {
    const auto badges = [](const rapidjson::Document& answer) {
        std::map<int, int> counts;
        for (const auto& b : answer["badgeCountList"].GetArray())
            counts[b["badgeId"].GetInt()] = b["badgeCount"].GetInt();
        return counts;
    };
    auto [ann, bob] = twoFriends();
    use(ann);
    const int welcome = badges(post("/friend/friendList"))[1];
    EXPECT_GT(welcome, 0) << "the welcome gifts wait in the box";
    EXPECT_EQ(badges(post("/friend/friendOfferList"))[2], 1) << "the computer-run stranger's offer";

    use(bob);
    ASSERT_EQ(code(post("/friend/presentClover", target(ann))), 0);
    use(ann);
    EXPECT_EQ(badges(playerData()), (std::map<int, int>{{1, welcome + 1}, {2, 1}}));

    auto looked = post("/player/checkBadge");
    EXPECT_EQ(badges(looked), (std::map<int, int>{{1, welcome + 1}, {2, 0}}));
    server_.advanceClock(1000);
    EXPECT_EQ(badges(post("/friend/friendList"))[2], 0) << "a later answer must not bring the badge back";

    newPlayer();
    Account carl = account();
    ASSERT_EQ(code(post("/friend/sendOffer", target(ann))), 0);
    use(ann);
    EXPECT_EQ(badges(post("/friend/friendList"))[2], 1) << "an offer after the look is new";
    use(carl);
    EXPECT_EQ(badges(post("/friend/friendList"))[2], 1) << "only the companion's offer; the one sent is not counted";
}

// A clear past the tutorial that beats every score played on the stage this game month is the month's best, though
// the world record stays with the computer-run friends, whose records count in every month.
TEST_F(FriendTest, TheBestScoreOfTheMonthIsTold) {
    const auto monthlyBest = [this](int stageId, int score) {
        auto answer = clearStage(stageId, score);
        EXPECT_EQ(code(answer), 0);
        EXPECT_EQ(answer["worldRecordUpdateFlg"].GetInt(), 0) << score;
        return answer["monthlyBestScoreUpdateFlg"].GetInt();
    };
    newPlayer();
    for (int stage = 1; stage <= 4; ++stage) ASSERT_EQ(code(clearStage(stage, 1)), 0);
    ASSERT_EQ(code(clearStage(5, 1000000)), 0);
    EXPECT_EQ(monthlyBest(6, 500), 0) << "below the friends' scores";

    server_.advanceClock(31LL * 24 * 3600 * 1000);
    newPlayer();
    for (int stage = 1; stage <= 3; ++stage) ASSERT_EQ(code(clearStage(stage, 1)), 0);
    EXPECT_EQ(monthlyBest(4, 1000), 0) << "a tutorial stage";
    EXPECT_EQ(monthlyBest(5, 500000), 1) << "above the friends' scores, below last month's record";
    EXPECT_EQ(monthlyBest(5, 500000), 0) << "an equal score is no new best";
    EXPECT_EQ(monthlyBest(5, 400000), 0);
    EXPECT_EQ(monthlyBest(5, 500001), 1);
    EXPECT_EQ(monthlyBest(6, 500), 0) << "the friends play every month";
}

}  // namespace
