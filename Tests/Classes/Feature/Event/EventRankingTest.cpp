// The event ranking's order: the ranks of the event last entered, not the overall ones, the player's own row
// first among equal ranks.
#include <gtest/gtest.h>

#include <algorithm>

#include "App/GameManager.h"
#include "Classes/UI/UiFixture.h"
#include "Data/Info/FriendInfo.h"
#include "Data/Info/GameData.h"
#include "Feature/Event/EventRankingDialog.h"

namespace {

class EventRanking : public uitest::UiScreen {
protected:
    void SetUp() override {
        UiScreen::SetUp();
        GameManager::getInstance()->setMyPlayerId("me");
        GameData::getInstance()->setLastEventId("ev001");
        friends.clearAllData();
    }
    void TearDown() override {
        friends.clearAllData();
        GameData::getInstance()->setLastEventId("");
        GameManager::getInstance()->setMyPlayerId("");
        UiScreen::TearDown();
    }
    // A friend ranked `overall` on the normal map and `onEvent` on the sample event.
    FriendData* row(const std::string& id, int overall, int onEvent) {
        friends.addFriendData(id, id, 0, "", 1, 1, 0, 0, 0, 0, 0, 0, 0, overall, 0, 0, 0, {}, {});
        friends.addEventFriendData("ev001", id, onEvent, 101, 1, 0);
        // Progress on another event must not count.
        friends.addEventFriendData("ev002", id, 100 - onEvent, 201, 1, 0);
        return friends.getFriendData(id);
    }

    FriendInfo& friends = *FriendInfo::getInstance();
};

TEST_F(EventRanking, TheEventsRanksOrderTheRowsAndTheOwnRowLeadsATie) {
    std::vector<FriendData*> rows{row("a", 1, 2), row("me", 4, 2), row("b", 3, 1), row("c", 2, 3)};
    std::sort(rows.begin(), rows.end(), EventRankingDialog::compareEventFriendRank);
    std::vector<std::string> ids;
    for (FriendData* f : rows) ids.push_back(f->getPlayerId());
    EXPECT_EQ(ids, (std::vector<std::string>{"b", "me", "a", "c"}));
    EXPECT_FALSE(EventRankingDialog::compareEventFriendRank(friends.getFriendData("a"), friends.getFriendData("me")));
}

}  // namespace
