// Friends and rankings: offers between players, searches by friend code, and a stage ranking that ranks.
#include <algorithm>

#include <gtest/gtest.h>

#include "LocalServer/ServerFixture.h"

namespace {

class FriendTest : public ServerTest {
protected:
    struct Account {
        std::string id, token;
    };
    Account account() const { return {playerId_, token_}; }
    void use(const Account& a) { playerId_ = a.id, token_ = a.token; }
    std::string target(const Account& a) const { return "\"targetPlayerId\":\"" + a.id + "\""; }
};

TEST_F(FriendTest, OffersAreAnsweredOnceAndFriendsCanPart) {
    newPlayer();
    Account ann = account();
    newPlayer();
    Account bob = account();

    auto found = post("/friend/searchFriend", "\"friendCode\":\"" + ann.id + "\"");
    ASSERT_EQ(found["playerList"].Size(), 1u);
    EXPECT_EQ(post("/friend/searchFriend", "\"friendCode\":\"" + bob.id + "\"")["playerList"].Size(), 0u);  // oneself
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
    EXPECT_EQ(post("/friend/searchFriend", "\"friendCode\":\"MIPO06\"")["playerList"].Size(), 1u);

    ASSERT_EQ(code(post("/friend/replyFriendOffer", "\"targetPlayerId\":\"" + offerer + "\",\"replyType\":1")), 0);
    EXPECT_EQ(post("/friend/friendList")["friendList"].Size(), 5u);  // oneself, three friends and the new one
    EXPECT_EQ(post("/friend/friendOfferList")["friendOfferedList"].Size(), 0u);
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

}  // namespace
