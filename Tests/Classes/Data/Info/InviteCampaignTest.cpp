// Invite campaigns: the active one by id compared as text, the people invited in count order, count rewards and
// the inviter's record under an empty id.
#include <gtest/gtest.h>

#include "Classes/Data/Info/EventTestSupport.h"
#include "Data/Info/FriendInviteInfo.h"

namespace {

using testing_support::EventDataTest;
using testing_support::loadTables;

constexpr int64_t DAY = 86'400'000;

// Adds the invite singleton to the clock and table set-up of the base fixture.
class InviteCampaign : public EventDataTest {
protected:
    void TearDown() override {
        invite().clearInviteData();
        invite().clearInvitedMeData();
        // clearInviteData() keeps the campaign id and the count, so both are reset by hand before
        // the base fixture empties the tables.
        invite().setEventId("");
        invite().setInviteCount(0);
        EventDataTest::TearDown();
    }
    static FriendInviteInfo& invite() { return *FriendInviteInfo::getInstance(); }
    // The amount is ten times the count, so a record read back shows which call created it.
    static void addInvited(int count, const std::string& playerId) {
        invite().addInvitePlayerData(playerId, "name-" + playerId, 1, 0, "", 2, 1, 511, 0, count * 10, count);
    }
};

// Reads the stored list as it stands, without sorting, so a wrong insert position shows up.
std::vector<std::string> invitedOrder() {
    std::vector<std::string> order;
    for (const auto& record : FriendInviteInfo::getInstance()->invitePlayerDataList)
        order.push_back(std::to_string(record->getInviteCount()) + ":" + record->getPlayerId());
    return order;
}

}  // namespace

TEST_F(InviteCampaign, IdsCompareAsText) {
    setNow(10 * DAY);
    // "10" sorts before "9", so a started 9 wins over 10.
    for (const auto& [nineStart, active] : {std::pair<int64_t, const char*>{9 * DAY, "9"}, {11 * DAY, "10"}}) {
        // Campaign 10 has been running since day 3 in both rounds. On day 10 a 9 begun on day 9
        // wins, but one due on day 11 is not yet open, which leaves 10.
        loadTables(R"("MastEventInvite": [{"eventId": "10", "startDate": )" + std::to_string(3 * DAY) +
                   R"(}, {"eventId": "9", "startDate": )" + std::to_string(nineStart) + "}]");
        ASSERT_NE(invite().getActiveEventInvite(), nullptr);
        EXPECT_EQ(invite().getActiveEventInvite()->eventId, active) << nineStart;
    }
    loadTables(R"("MastEventInviteReward": [{"eventId": "9", "rewardType": 1, "inviteCount": 1},
        {"eventId": "9", "rewardType": 2, "inviteCount": 5}, {"eventId": "9", "rewardType": 1, "inviteCount": 3}])");
    // Rows are picked by campaign and reward type and keep their table order, so the type 2 row
    // between them drops out.
    std::vector<int> counts;
    for (const auto* row : invite().getInviteRewardMast("9", 1)) counts.push_back(row->inviteCount);
    EXPECT_EQ(counts, (std::vector<int>{1, 3}));
    EXPECT_TRUE(invite().getInviteRewardMast("10", 1).empty());
}

TEST_F(InviteCampaign, InvitedPeopleRewardsAndTheInviter) {
    invite().setEventId("inv");
    invite().setInviteCount(3);
    // The people arrive as 3, 1, 2, so the sorted list comes from the insertion and not from the
    // order of the calls.
    addInvited(3, "c");
    addInvited(1, "a");
    addInvited(2, "b");
    EXPECT_EQ(invitedOrder(), (std::vector<std::string>{"1:a", "2:b", "3:c"}));
    // The invite count is the key: a second person with count 2 replaces the first in the same
    // place.
    addInvited(2, "b2");
    EXPECT_EQ(invitedOrder(), (std::vector<std::string>{"1:a", "2:b2", "3:c"}));
    EXPECT_EQ(invite().getInvitePlayerData(2)->getAmount(), 20);
    EXPECT_EQ(invite().getInvitePlayerData(4), nullptr);

    invite().addAchievementRewardData(5, 512, 0, 10);
    invite().addAchievementRewardData(3, 511, 0, 100);
    // The same count replaces here too. The entry for 5 keeps its first place and its amount goes
    // from 10 to 20.
    invite().addAchievementRewardData(5, 512, 0, 20);
    ASSERT_EQ(invite().achievementRewardDataList.size(), 2u);
    EXPECT_EQ(invite().achievementRewardDataList[0]->getInviteCount(), 5);  // order of arrival
    EXPECT_EQ(invite().getAchievementRewardData(5)->getAmount(), 20);
    EXPECT_EQ(invite().getAchievementRewardData(1), nullptr);

    invite().clearInviteData();
    EXPECT_TRUE(invite().invitePlayerDataList.empty());
    EXPECT_EQ(invite().getAchievementRewardData(3), nullptr);
    EXPECT_EQ(invite().getEventId(), "inv");
    EXPECT_EQ(invite().getInviteCount(), 3);

    // An empty id stands for the first record in id order, which keeps its key.
    EXPECT_EQ(invite().getInvitedMeData(""), nullptr);
    // With no record there is no first one to stand in, so this one is stored under the empty id
    // itself.
    invite().addInvitedMeData("inv", "", "first", 1, 0, "", 0, 0, 511, 0, 5);
    ASSERT_NE(invite().getInvitedMeData(""), nullptr);
    invite().addInvitedMeData("inv", "q", "Q", 1, 0, "", 0, 0, 511, 0, 5);
    invite().addInvitedMeData("inv", "p", "P", 1, 0, "", 0, 0, 512, 0, 7);
    EXPECT_EQ(invite().getInvitedMeData("")->getPlayerName(), "first");  // "" sorts first
    invite().clearInvitedMeData();
    // Filled again without an empty key, the first in id order is p, although q was added earlier.
    invite().addInvitedMeData("inv", "q", "Q", 1, 0, "", 0, 0, 511, 0, 5);
    invite().addInvitedMeData("inv", "p", "P", 1, 0, "", 0, 0, 512, 0, 7);
    EXPECT_EQ(invite().getInvitedMeData("")->getPlayerName(), "P");
    // Writing with an empty id now overwrites the first record instead of adding one: the size
    // stays 2, and the key p holds a record whose own player id is empty.
    invite().addInvitedMeData("inv", "", "anon", 1, 0, "", 0, 0, 101, 0, 1);
    EXPECT_EQ(invite().invitedMeDataMap.size(), 2u);
    EXPECT_EQ(invite().getInvitedMeData("p")->getPlayerName(), "anon");
    EXPECT_EQ(invite().getInvitedMeData("p")->getPlayerId(), "");
    EXPECT_EQ(invite().getInvitedMeData("q")->getAmount(), 5);
}
