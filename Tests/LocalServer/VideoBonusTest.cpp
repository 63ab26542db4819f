// Rewards for watched videos: the clover video's one clover, and the videos whose reward waits in the gift box.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LocalServer/ServerFixture.h"

namespace {

constexpr int64_t VIDEO_SPACING_MS = 3LL * 60 * 1000;

class VideoBonusTest : public ServerTest {
protected:
    // Starts stage 1, which costs a clover.
    void spendClover() {
        ASSERT_EQ(code(post("/stagePlay/stagePlay",
                            "\"stageId\":1,\"useCommodityIdList\":[],\"movieCommodityIdList\":[],\"discountFlg\":0,"
                            "\"langId\":3,\"forcePlayFlg\":1")),
                  0);
    }
    // The player's own gifts of a kind, as "commodity x amount", sorted.
    std::vector<std::string> giftsOfKind(int kind) {
        std::vector<std::string> found;
        auto box = post("/giftbox/getGiftBoxList");
        for (auto& g : box["giftList"].GetArray()) {
            if (g["type"].GetInt() == kind)
                found.push_back(std::to_string(g["commodityId"].GetInt()) + "x" + std::to_string(g["number"].GetInt()));
        }
        std::sort(found.begin(), found.end());
        return found;
    }
    void nextVideo() {
        now_ += VIDEO_SPACING_MS;
        server_.setClock(now_);
    }
};

constexpr int VIDEO_REWARD_KIND = 19;

// A pre-stage item is earned by a video the server counted, once for each video: a start naming one without it is
// refused and charges nothing.
TEST_F(VideoBonusTest, APreStageItemIsEarnedOnlyByACountedVideo) {
    newPlayer();
    auto startWith = [&](const std::string& earned) {
        return code(post("/stagePlay/stagePlay", "\"stageId\":1,\"useCommodityIdList\":[],\"movieCommodityIdList\":[" +
                                                     earned + "],\"discountFlg\":0,\"langId\":3,\"forcePlayFlg\":1"));
    };
    const int clovers = clover();
    EXPECT_EQ(startWith("304"), 10009);
    EXPECT_EQ(clover(), clovers);
    ASSERT_EQ(code(post("/tapjoy/itemMovieBonus", "\"commodityId\":304")), 0);
    EXPECT_EQ(startWith("301"), 10009);  // the video earned the other item
    EXPECT_EQ(startWith("304"), 0);
    EXPECT_EQ(startWith("304"), 10009);  // and only once
}

TEST_F(VideoBonusTest, TheCloverVideoGivesOneCloverAndAFullWalletSendsItToTheGiftBox) {
    newPlayer();
    spendClover();
    spendClover();
    ASSERT_EQ(clover(), 3);
    auto answer = post("/tapjoy/movieBonus");
    ASSERT_EQ(code(answer), 0);
    EXPECT_EQ(answer["clover"].GetInt(), 4);
    EXPECT_EQ(answer["giftBoxFlag"].GetInt(), 0);
    EXPECT_GT(answer["nextCloverRecoveryTime"].GetInt64(), now_);  // the fifth is still on its way
    EXPECT_EQ(clover(), 4);

    nextVideo();
    ASSERT_EQ(code(post("/tapjoy/movieBonus")), 0);
    nextVideo();
    answer = post("/tapjoy/movieBonus");
    ASSERT_EQ(code(answer), 0);
    EXPECT_EQ(answer["clover"].GetInt(), 5);
    EXPECT_EQ(answer["giftBoxFlag"].GetInt(), 1);
    EXPECT_EQ(giftsOfKind(VIDEO_REWARD_KIND), std::vector<std::string>{"101x1"});
}

TEST_F(VideoBonusTest, TheQuestionAndStageVideosPutTheirRewardInTheGiftBoxOnlyWhenWatched) {
    newPlayer();
    const int rubies = ruby(), coins = coin();
    struct Case {
        const char* path;
        int commodity, amount;
    };
    const Case cases[] = {{"/tapjoy/questionMovieBonus", 512, 3}, {"/tapjoy/stageMovieBonus", 512, 5}};
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Reports of a video opened, unrewarded or broken off pay nothing.
        for (int status : {1, 2, 3}) {
            auto answer = post(c.path, "\"movieStatus\":" + std::to_string(status));
            ASSERT_EQ(code(answer), 0);
            EXPECT_EQ(answer["amount"].GetInt(), 0);
        }
        EXPECT_EQ(giftsOfKind(VIDEO_REWARD_KIND), expected);
        auto answer = post(c.path, "\"movieStatus\":0");
        ASSERT_EQ(code(answer), 0);
        EXPECT_EQ(answer["commodityId"].GetInt(), c.commodity);
        EXPECT_EQ(answer["amount"].GetInt(), c.amount);
        expected.push_back(std::to_string(c.commodity) + "x" + std::to_string(c.amount));
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(giftsOfKind(VIDEO_REWARD_KIND), expected);
        // A second view straight after is too soon and gives nothing more.
        EXPECT_NE(code(post(c.path, "\"movieStatus\":0")), 0);
        EXPECT_EQ(giftsOfKind(VIDEO_REWARD_KIND), expected);
    }
    // The rewards wait in the box: the wallet is unchanged until they are taken.
    EXPECT_EQ(ruby(), rubies);
    EXPECT_EQ(coin(), coins);
}

TEST_F(VideoBonusTest, WhatTheOfferWallPaidIsListedOnceInOrderAndWaitsInTheGiftBox) {
    newPlayer();
    const std::string first = playerId_, firstToken = token_;
    const int rubies = ruby(), coins = coin();
    auto listed = [this] {
        std::vector<std::string> rows;
        auto answer = post("/tapjoy/getOfferWallRewardList");
        EXPECT_EQ(code(answer), 0);
        for (auto& r : answer["rewardList"].GetArray())
            rows.push_back(std::to_string(r["commodityId"].GetInt()) + "x" + std::to_string(r["amount"].GetInt()));
        return rows;
    };
    EXPECT_TRUE(listed().empty());
    server_.payOfferwallToAll(512, 5);
    server_.payOfferwallToAll(511, 2000);
    EXPECT_EQ(listed(), (std::vector<std::string>{"512x5", "511x2000"}));
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(giftsOfKind(VIDEO_REWARD_KIND), (std::vector<std::string>{"511x2000", "512x5"}));
    EXPECT_EQ(ruby(), rubies);
    EXPECT_EQ(coin(), coins);
    // A player made after the payment was not paid; the first player's next reward is named to it alone.
    newPlayer();
    server_.payOfferwallToAll(101, 1);
    EXPECT_EQ(listed(), std::vector<std::string>{"101x1"});
    EXPECT_EQ(giftsOfKind(VIDEO_REWARD_KIND), std::vector<std::string>{"101x1"});
    playerId_ = first;
    token_ = firstToken;
    EXPECT_EQ(listed(), std::vector<std::string>{"101x1"});
    EXPECT_TRUE(listed().empty());
}

}  // namespace
