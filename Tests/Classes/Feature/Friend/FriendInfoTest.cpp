// Friends: ranks of rows added and removed on the device, counts without the own row, the send records with their
// checks, the change of day and the answer of a friend list that changed.
#include "Data/Info/FriendInfo.h"

#include <gtest/gtest.h>

#include "Classes/Data/Info/LoadTables.h"
#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Core/ServerResultCode.h"
#include "Data/Info/PlayerData.h"

namespace {

// FriendInfo is a singleton shared with the rest of the test program, so the fixture empties it
// before and after a test. The player id "me" has to be set before rows are added, as it decides
// which row counts as the own one.
class Friends : public ::testing::Test {
protected:
    void SetUp() override {
        GameManager::getInstance()->setMyPlayerId("me");
        friends.clearAllData();
        // clearAllData leaves the lists of event friends in place, so they need a clear of their
        // own.
        friends.clearEventFriendDataMap();
    }
    void TearDown() override {
        friends.clearAllData();
        GameManager::getInstance()->clearMyPlayerData();
        GameManager::getInstance()->setMyPlayerId("");
    }
    static SimplePlayerData player(const std::string& id, int flags) {
        SimplePlayerData p;
        p.setPlayerId(id);
        p.setStageFlagCount(flags);
        return p;
    }
    // Adds a row the way a server answer does: the rank is stored as passed and not worked out
    // from the flags. The id doubles as the second argument.
    void row(const std::string& id, int flags, int rank, int facebookFlg = 0) {
        friends.addFriendData(id, id, facebookFlg, "", 1, 1, 0, 0, 0, 0, flags, 0, 0, rank, 0, 0, 0, {}, {});
    }
    // Needs an id that has a row, since getFriendData gives null for an unknown one.
    int rankOf(const std::string& id) const { return friends.getFriendData(id)->getRank(); }

    FriendInfo& friends = *FriendInfo::getInstance();
};

}  // namespace

TEST_F(Friends, RowsAddedOnTheDeviceTakeTheirRankByFlags) {
    row("a", 30, 1);
    row("b", 20, 2);
    row("c", 20, 2);
    // Rank is one more than the number of rows with more flags. Only "a" (30) beats 20, so "d"
    // ties with "b" and "c" at 2 and no row moves.
    friends.addFriendData(player("d", 20));
    EXPECT_EQ(rankOf("d"), 2);
    EXPECT_EQ(rankOf("b"), 2);
    // With 25 flags "e" stands behind "a" alone and takes rank 2; the three rows at 20 each move
    // from 2 to 3.
    friends.addFriendData(player("e", 25));
    EXPECT_EQ(rankOf("e"), 2);
    EXPECT_EQ(rankOf("b"), 3);
    EXPECT_EQ(rankOf("d"), 3);
    EXPECT_EQ(rankOf("a"), 1);
    EXPECT_EQ(friends.getFriendData("e")->getFriendStatus(), -1);

    // Removing a rank-3 row closes the gap below it only.
    row("z", 5, 6);
    // "c" and "d" share rank 3 with "b" and stay there, while "z" moves up from 6 to 5.
    friends.deleteAndUpdateFriendData("b");
    EXPECT_EQ(rankOf("d"), 3);
    EXPECT_EQ(rankOf("z"), 5);
    // An unknown id changes nothing here, and deleteFriendData reports it with false.
    friends.deleteAndUpdateFriendData("nobody");
    EXPECT_FALSE(friends.deleteFriendData("nobody"));
}

TEST_F(Friends, CountsLeaveOutTheOwnRowAndFacebookRowsKeepTheirRank) {
    row("me", 10, 1);
    EXPECT_EQ(friends.getGameFriendCount(), 0);
    row("a", 40, 1);
    row("b", 20, 3);
    // By its 50 flags "b" would now lead "a" (40), yet it stays at rank 3 and keeps the picture id
    // that row() gave it. It only changes sides, from the game count to the Facebook count.
    friends.addFacebookFriendData("b", "B", "http://pic/b.png", 0, 0, 0, 0, 50, 0, 0, 0, 0, 0, {}, {});
    EXPECT_EQ(rankOf("b"), 3);  // an existing row keeps its place and nothing moves
    EXPECT_EQ(rankOf("a"), 1);
    EXPECT_EQ(friends.getFriendData("b")->getPictureId(), 1);
    EXPECT_EQ(friends.getGameFriendCount(), 1);
    EXPECT_EQ(friends.getFacebookFriendCount(), 1);
    // The own row stays out of both counts even when it is marked as a Facebook row.
    friends.getMyFriendData()->setFacebookFlg(1);
    EXPECT_EQ(friends.getFacebookFriendCount(), 1);
    EXPECT_EQ(friends.getGameFriendCount(), 1);

    friends.addFacebookFriendData("f", "F", "", 0, 0, 0, 0, 30, 0, 0, 0, 0, 0, {}, {});
    EXPECT_EQ(rankOf("f"), 3);  // behind a (40) and b, now at 50
    friends.deleteFacebookFriendData();
    EXPECT_EQ(friends.getFriendData("f"), nullptr);
    EXPECT_NE(friends.getMyFriendData(), nullptr);  // the own row stays
    EXPECT_EQ(friends.getFacebookFriendCount(), 0);

    friends.addEventFriendData("ev", "a", 2, 7, 3, 1);
    // A second entry for the same event and friend replaces the first: the list still has one
    // element, and the stage id goes from 3 to 4.
    friends.addEventFriendData("ev", "a", 1, 7, 4, 2);
    ASSERT_EQ(friends.getEventFriendDataList("ev")->size(), 1u);
    EXPECT_EQ(friends.getEventFriendData("ev", "a")->getEventStageId(), 4);
    EXPECT_EQ(friends.getEventFriendData("ev", "b"), nullptr);
    EXPECT_EQ(friends.getEventFriendData("other", "a"), nullptr);
    friends.clearAllData();
    EXPECT_NE(friends.getEventFriendDataList("ev"), nullptr);
}

TEST_F(Friends, SendRecordsAndTheChangeOfDay) {
    row("me", 0, 1);
    row("a", 0, 1);
    row("b", 0, 1);
    EXPECT_TRUE(friends.checkRequestClover("a"));
    int called = 0;
    const FriendInfo::Done done = [&] { ++called; };
    // Result 0 records the present. Presents and requests are recorded apart, so a request to "a"
    // remains possible.
    friends.onPresentCloverAnswer("a", 0, done);
    EXPECT_FALSE(friends.checkPresentClover("a"));
    EXPECT_TRUE(friends.checkRequestClover("a"));
    // One friend without a present is enough to keep the send to all open, and here that is "b".
    EXPECT_TRUE(friends.checkPresentCloverAll());
    friends.onPresentCloverAllAnswer(0, done);
    EXPECT_FALSE(friends.checkPresentCloverAll());
    EXPECT_EQ(friends.getPlayerToPlayerSend("me"), nullptr);
    // Map requests are recorded per friend and map, so map 3 is blocked while map 4 stays open.
    friends.onRequestMapUnlockAnswer("a", 3, 0, done);
    EXPECT_FALSE(friends.checkRequestMapUnlock("a", 3));
    EXPECT_TRUE(friends.checkRequestMapUnlock("a", 4));
    EXPECT_EQ(called, 3);

    // One entry of each clover kind goes at the change of day: the second present still blocks.
    friends.clearCloverSendData();
    // "a" had two presents, one sent singly and one with the send to all, and keeps one; "b" had
    // one and keeps none.
    EXPECT_FALSE(friends.checkPresentClover("a"));
    EXPECT_TRUE(friends.checkPresentClover("b"));
    EXPECT_FALSE(friends.checkRequestMapUnlock("a", 3));

    // A friend list that changed records nothing and skips the callback, then fetches the list again.
    int refetched = 0;
    friends.refetchFriendList = [&] { ++refetched; };
    friends.onRequestCloverAnswer("b", SERVER_FRIEND_CHANGED, done);
    EXPECT_TRUE(friends.checkRequestClover("b"));
    EXPECT_EQ(called, 3);
    // A plain error code still runs the callback, unlike the changed friend list above.
    friends.onPresentCloverAsReplyAnswer("b", 1, done);
    EXPECT_TRUE(friends.checkPresentClover("b"));  // a reply records only on success
    EXPECT_EQ(called, 4);

    // The first two calls only choose the kind of reply, so map 2 is still open after them; the
    // call that ends in REPLY_GIFT closes it.
    EXPECT_EQ(friends.prepareReplyGift("b", 13, 701, 2), PlayerToPlayerSendData::REPLY_REQUEST_MAP_UNLOCK);
    EXPECT_EQ(friends.prepareReplyGift("b", 13, 101, 0), PlayerToPlayerSendData::REPLY_REQUEST_CLOVER);
    EXPECT_TRUE(friends.checkReplyRequestMapUnlock("b", 2));
    EXPECT_EQ(friends.prepareReplyGift("b", 12, 0, 2), PlayerToPlayerSendData::REPLY_GIFT);
    EXPECT_FALSE(friends.checkReplyRequestMapUnlock("b", 2));

    rapidjson::Document answer;
    JsonUtil::Parse(R"({"playerToPlayerSend": [{"playerId": "c", "sendType": 5, "mapId": 8}]})", &answer);
    // The server's list replaces the local records instead of adding to them, so the present to
    // "a" is forgotten. An answer without the key empties the records too.
    friends.SetPlayerToPlayerSendFromJson(answer);
    EXPECT_TRUE(friends.checkPresentClover("a"));
    EXPECT_FALSE(friends.checkRequestMapUnlock("c", 8));
    JsonUtil::Parse("{}", &answer);
    friends.SetPlayerToPlayerSendFromJson(answer);
    EXPECT_EQ(friends.getPlayerToPlayerSend("c"), nullptr);
}

TEST_F(Friends, TheCapComesFromTheLastUnlockedMap) {
    testing_support::loadTables(R"("MastMap": [{"mapId": 2, "maxGameFriendCount": 40}])");
    GameManager::getInstance()->getMyPlayerData()->lastUnlockedNormalMapId = 2;
    EXPECT_EQ(friends.getFriendMaxCount(), 40);
    // The table has no row for map 3, and the lookup throws instead of falling back to a default
    // cap.
    GameManager::getInstance()->getMyPlayerData()->lastUnlockedNormalMapId = 3;
    EXPECT_THROW(friends.getFriendMaxCount(), std::out_of_range);
    testing_support::loadTables("");
}
