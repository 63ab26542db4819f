// The stage-result digest against digests computed apart from the game, and the held-back coin and clover
// displays of a result and an overtake.
#include "Data/Info/StageResult.h"

#include <gtest/gtest.h>

#include <limits>

#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/PlayerAnalytics.h"
#include "Data/Info/PlayerData.h"

TEST(StageResult, DigestJoinsThePlayWithoutSeparators) {
    struct Case {
        int score, skillCoin, gimmickCoin, eventPoint, stars, resultType;
        const char* keepData;
        const char* digest;
    } cases[] = {
        // "12345670-3811keepABC": a cleared play with no stars reports one
        {1234, 567, 0, -38, 0, 1, "keepABC", "1f6a066da090dd28882538cc58dcbc10"},
        // "1000010000": a failed play keeps its 0 stars; no keepData adds nothing
        {1000, 0, 10, 0, 0, 0, "", "7e6ea2b730a9665c01dbcd4da25d113e"},
        // "500032"
        {5, 0, 0, 0, 3, 2, "", "abcecdce9217174305e0a8d09eb60cd2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StageResult::matchString(c.score, c.skillCoin, c.gimmickCoin, c.eventPoint, c.stars, c.resultType,
                                           c.keepData),
                  c.digest);
    }
    EXPECT_EQ(StageResult::reportedStars(0, 1), 1);
    EXPECT_EQ(StageResult::reportedStars(0, 2), 0);
    EXPECT_EQ(StageResult::reportedStars(4, 1), 4);
}

TEST(StageResult, HeldBackCountsShowAfterTheRewardAnimation) {
    PlayerAnalytics::setLastEventReason("test");
    PlayerData player;
    player.coin = 100;
    player.clover = 2;
    player.nextCloverRecoveryTime = std::numeric_limits<int64_t>::max();  // no clover comes back meanwhile
    EventManager listener;
    std::vector<std::string> heard;
    listener.addListener(GameEvent::UPDATE_COIN, [&](engine::EventCustom*) { heard.push_back("coin"); });
    listener.addListener(GameEvent::UPDATE_CLOVER, [&](engine::EventCustom*) { heard.push_back("clover"); });

    player.initStageResultUpdatedCoinAndClover();
    player.reflectStageResultUpdatedCoinAndClover();  // nothing came back yet
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(player.coin, 100);

    // A friend passed on the way: the header shows the server's count until the walking scene plays.
    NoticeInfo::getInstance()->addStageOvertakeData(4, "friend", 30);
    player.setStageResultUpdatedCoinAndClover(180, 3);
    EXPECT_EQ(player.coin, 100);
    EXPECT_EQ(player.clover, 2);
    player.reflectStageResultUpdatedCoinAndClover();
    EXPECT_EQ(player.coin, 180);
    EXPECT_EQ(player.clover, 3);
    EXPECT_FALSE(player.overtakeHeld) << "the result holds back no overtake coins";
    EXPECT_EQ(heard, (std::vector<std::string>{"coin", "clover"}));
    EXPECT_FALSE(player.stageResultUpdated);
    EXPECT_EQ(player.stageResultCoin, 180);
    EXPECT_EQ(PlayerAnalytics::getLastEventReason(), "首次通关回复体力");
    NoticeInfo::getInstance()->clearOverTakeData();

    player.setOvertakeResultUpdatedResources(30);
    EXPECT_EQ(player.coin, 150);
    player.setOvertakeResultUpdatedResources(30);
    EXPECT_EQ(player.coin, 150) << "a second hold lowers from the real count, not again";
    player.reflectOvertakeResultUpdatedResources();
    EXPECT_EQ(player.coin, 180);
    EXPECT_EQ(player.overtakeHeldCoin, 0);
    player.reflectOvertakeResultUpdatedResources();
    EXPECT_EQ(player.coin, 180) << "with nothing held a give-back changes nothing";
}
