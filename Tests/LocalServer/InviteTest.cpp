// The friend-invite campaign: an invitation filed by friend code is settled at the invitee's first nickname,
// makes the two friends where the lists have room, pays both gift boxes once, and is told to each side once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocalServer/ServerFixture.h"

namespace {

// Gift box rows of other types are skipped by this value, so unrelated presents cannot upset the
// expected lists.
constexpr int INVITATION_GIFT = 6;

class InviteTest : public ServerTest {
protected:
    // What a test needs to act as this player again through use(), plus the code that others join
    // with.
    struct Account {
        std::string id, token, code;
    };
    // A made player with a nickname; the login carries `friendCode` as an invite link would.
    Account join(const std::string& name, const std::string& friendCode = "") {
        std::string members = loginBody("");
        // The 15 is the length of "friendCode":"" (12 + 1 + 2). loginBody must contain that empty
        // member exactly, or find gives npos and replace throws.
        members.replace(members.find("\"friendCode\":\"\""), 15, "\"friendCode\":\"" + friendCode + "\"");
        auto answer = post("/login/login", members);
        // This login bypasses the fixture's login(), so id and token are stored by hand; the posts
        // below, and the test after join returns, then act as this player.
        playerId_ = answer["playerId"].GetString();
        token_ = answer["token"].GetString();
        EXPECT_EQ(code(post("/player/makePlayerData")), 0);
        nickname = post("/player/setUserName", "\"userName\":\"" + name + "\"");
        return {playerId_, token_, playerData()["friendCode"].GetString()};
    }
    // Later posts, and so friends() and invitationGifts(), speak for this account until the next
    // use() or join().
    void use(const Account& a) { playerId_ = a.id, token_ = a.token; }

    // The invitation gifts in the box: the amount of each, by who sent it.
    std::vector<std::pair<std::string, int>> invitationGifts() {
        std::vector<std::pair<std::string, int>> gifts;
        auto answer = post("/giftbox/getGiftBoxList");
        for (auto& g : answer["giftList"].GetArray()) {
            if (g["type"].GetInt() == INVITATION_GIFT)
                gifts.emplace_back(g["sendPlayerId"].GetString(), g["number"].GetInt());
        }
        return gifts;
    }
    // Looks from the current player's side only; a mutual friendship takes one check as each
    // player.
    bool friends(const std::string& other) {
        rapidjson::Document list = post("/friend/friendList");
        for (auto& row : list["friendList"].GetArray()) {
            if (other == row["playerId"].GetString()) return true;
        }
        return false;
    }

    // The answer to the latest join's first naming, where an invitee is told of the inviter. The
    // next join overwrites it, so read it before then.
    rapidjson::Document nickname;
};

TEST_F(InviteTest, AnInviteeByFriendCodeIsToldOnceAndBothAreRewardedOnce) {
    Account ann = join("安安");
    Account bob = join("阿寶", ann.code);

    // Refers into nickname; it stays valid below because the later rename returns a separate
    // document.
    const auto& told = nickname["inviteDataList"];
    // Stops the test on an empty list, before told[0] would index past its end.
    ASSERT_EQ(told.Size(), 1u);
    EXPECT_STREQ(told[0]["eventId"].GetString(), "inv01");
    EXPECT_STREQ(told[0]["playerId"].GetString(), ann.id.c_str());
    EXPECT_STREQ(told[0]["playerName"].GetString(), "安安");
    EXPECT_EQ(told[0]["friendStatus"].GetInt(), 3);
    EXPECT_EQ(told[0]["amount"].GetInt(), 200);
    EXPECT_TRUE(friends(ann.id));
    // Comparing the whole list also proves there is exactly one invitation gift.
    EXPECT_EQ(invitationGifts(), (std::vector<std::pair<std::string, int>>{{ann.id, 200}}));
    // A later change of name names nobody.
    EXPECT_EQ(post("/player/setUserName", "\"userName\":\"寶寶\"")["inviteDataList"].Size(), 0u);

    use(ann);
    // The first read after the invitation settled carries the news; the read into "again" keeps
    // the count but lists nobody.
    auto first = playerData();
    ASSERT_EQ(first["inviteDataList"].Size(), 1u);
    const auto& campaign = first["inviteDataList"][0];
    EXPECT_STREQ(campaign["eventId"].GetString(), "inv01");
    EXPECT_EQ(campaign["inviteCount"].GetInt(), 1);
    ASSERT_EQ(campaign["invitePlayerList"].Size(), 1u);
    const auto& invited = campaign["invitePlayerList"][0];
    EXPECT_STREQ(invited["playerId"].GetString(), bob.id.c_str());
    // The invitee renamed before this read, so the inviter sees the current name, not the one the
    // invitation was settled with.
    EXPECT_STREQ(invited["playerName"].GetString(), "寶寶");
    EXPECT_EQ(invited["friendStatus"].GetInt(), 3);
    EXPECT_EQ(invited["amount"].GetInt(), 100);
    EXPECT_EQ(invited["inviteCount"].GetInt(), 1);
    EXPECT_EQ(campaign["achievementRewardList"].Size(), 0u);
    EXPECT_TRUE(friends(bob.id));
    EXPECT_EQ(invitationGifts(), (std::vector<std::pair<std::string, int>>{{bob.id, 100}}));

    auto again = playerData();
    EXPECT_EQ(again["inviteDataList"][0]["inviteCount"].GetInt(), 1);
    EXPECT_EQ(again["inviteDataList"][0]["invitePlayerList"].Size(), 0u);
    EXPECT_EQ(invitationGifts().size(), 1u);
}

TEST_F(InviteTest, InvitationsCountUpWithBonusesUpToTheCampaignsCountAndRewardsBeyond) {
    Account ann = join("安安");
    for (const char* name : {"一號", "二號", "三號"})
        ASSERT_FALSE(server_.addInvitedNewcomer(ann.code, name, 0).empty());
    const std::string fourth = server_.addInvitedNewcomer(ann.code, "四號", 2);
    ASSERT_FALSE(fourth.empty());

    auto doc = playerData();
    const auto& campaign = doc["inviteDataList"][0];
    EXPECT_EQ(campaign["inviteCount"].GetInt(), 4);
    const auto& players = campaign["invitePlayerList"];
    ASSERT_EQ(players.Size(), 4u);
    const int amounts[] = {100, 100, 150, 150};
    // The last argument 0 ends as status 3, a made friendship; the fourth's 2 is told as 2 and
    // leaves no friendship, yet its reward is still paid.
    const int statuses[] = {3, 3, 3, 2};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(players[k]["inviteCount"].GetInt(), k + 1);
        EXPECT_EQ(players[k]["amount"].GetInt(), amounts[k]) << k;
        EXPECT_EQ(players[k]["friendStatus"].GetInt(), statuses[k]) << k;
    }
    const auto& bonuses = campaign["achievementRewardList"];
    // Counts 2 and 3 carry a bonus; 1 and 4 add none.
    ASSERT_EQ(bonuses.Size(), 2u);
    EXPECT_EQ(bonuses[0]["inviteCount"].GetInt(), 2);
    EXPECT_EQ(bonuses[0]["amount"].GetInt(), 300);
    EXPECT_EQ(bonuses[1]["inviteCount"].GetInt(), 3);
    EXPECT_EQ(bonuses[1]["amount"].GetInt(), 500);
    // Four invitation rewards, the last row's going on past the count, and two bonuses.
    int total = 0, fromFourth = 0;
    for (auto& [from, amount] : invitationGifts()) {
        total += amount;
        if (from == fourth) fromFourth += amount;
    }
    // Bonuses arrive as gifts of the same type, so the sum is 500 for invitations plus 800 for
    // bonuses, 1300.
    EXPECT_EQ(total, 100 + 100 + 150 + 150 + 300 + 500);
    // Only the fourth's own reward bears its id; no bonus is sent in its name.
    EXPECT_EQ(fromFourth, 150);
    EXPECT_FALSE(friends(fourth));

    // The next one comes alone, with no bonus told again.
    ASSERT_FALSE(server_.addInvitedNewcomer(ann.code, "五號", 0).empty());
    // The earlier read already told the first four, so this one lists only number 5.
    auto later = playerData();
    EXPECT_EQ(later["inviteDataList"][0]["invitePlayerList"].Size(), 1u);
    EXPECT_EQ(later["inviteDataList"][0]["invitePlayerList"][0]["inviteCount"].GetInt(), 5);
    EXPECT_EQ(later["inviteDataList"][0]["achievementRewardList"].Size(), 0u);
}

TEST_F(InviteTest, AFriendshipThatCannotBeMadeIsToldAsWaitingOrAsNothingNew) {
    Account ann = join("安安");
    // Files the invitation ahead of any login, so the next newcomer is invited without sending a
    // code.
    ASSERT_TRUE(server_.inviteNextNewcomer(ann.code, 1));
    Account bob = join("阿寶");
    ASSERT_EQ(nickname["inviteDataList"].Size(), 1u);
    EXPECT_EQ(nickname["inviteDataList"][0]["friendStatus"].GetInt(), 1);
    EXPECT_FALSE(friends(ann.id));

    // A computer-run friend is every new player's friend already.
    join("阿偉", "MIPO01");
    ASSERT_EQ(nickname["inviteDataList"].Size(), 1u);
    // Status 4 means the friendship existed before the invitation, unlike 1, where none results.
    EXPECT_EQ(nickname["inviteDataList"][0]["friendStatus"].GetInt(), 4);

    // The waiting invitation went to the first newcomer only; the next names nobody.
    join("小美");
    EXPECT_EQ(nickname["inviteDataList"].Size(), 0u);
    use(ann);
    EXPECT_EQ(playerData()["inviteDataList"][0]["invitePlayerList"][0]["playerId"].GetString(), bob.id);
}

TEST_F(InviteTest, NothingIsFiledWithoutACampaignOrByAnUnknownCode) {
    Account ann = join("安安");
    EXPECT_FALSE(server_.inviteNextNewcomer("ZZZZZZ", 0));
    EXPECT_TRUE(server_.addInvitedNewcomer("ZZZZZZ", "誰", 0).empty());
    // An unknown code does not fail the login or the naming; join checks that the player is made.
    join("阿寶", "ZZZZZZ");
    EXPECT_EQ(nickname["inviteDataList"].Size(), 0u);

    // Before the sample campaign starts.
    now_ = 1600000000000;
    // now_ and the server's clock are moved together. The code is valid here, so only the time can
    // refuse the invitation.
    server_.setClock(now_);
    EXPECT_FALSE(server_.inviteNextNewcomer(ann.code, 0));
    join("小美", ann.code);
    EXPECT_EQ(nickname["inviteDataList"].Size(), 0u);
    use(ann);
    // With no campaign running the list has no entry at all, not one with a zero count.
    EXPECT_EQ(playerData()["inviteDataList"].Size(), 0u);
}

}  // namespace
