// The event ranking's order: the ranks of the event last entered, not the overall ones, the player's own row
// first among equal ranks; and a clover present refused because the friend list changed, after which the
// ranking takes taps again and can be closed.
#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/Data/Info/LoadTables.h"
#include "Classes/UI/UiFixture.h"
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/ServerResultCode.h"
#include "Data/Info/FriendInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/PlayerData.h"
#include "Feature/Event/EventRankingDialog.h"
#include "Feature/Friend/PresentDoneDialogs.h"
#include "Net/HttpData.h"
#include "Net/HttpInfo.h"
#include "UI/CommonDialog.h"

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
        HttpInfo::getInstance()->removeAllQueue();
        HttpInfo::getInstance()->restart();
        GameManager::getInstance()->clearMyPlayerData();
        testing_support::loadTables("");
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
    // The ranking opened for a player of the first area, with requests held back and none queued yet.
    engine::RefPtr<EventRankingDialog> openRanking(BaseWnd::ResultCallback closed) {
        // The friend count reads the friends allowed on the player's last area.
        testing_support::loadTables(R"("MastMap": [{"mapId": 1, "mapType": 0, "maxGameFriendCount": 50}])");
        auto me = std::make_unique<PlayerData>();
        me->lastUnlockedNormalMapId = 1;
        GameManager::getInstance()->setMyPlayerData(std::move(me));
        HttpInfo::getInstance()->pause();
        engine::RefPtr<EventRankingDialog> dialog(EventRankingDialog::create());
        if (dialog) BaseDialog::openDialog(dialog.get(), std::move(closed));
        HttpInfo::getInstance()->removeAllQueue();
        return dialog;
    }

    FriendInfo& friends = *FriendInfo::getInstance();
};

TEST_F(EventRanking, TheEventsRanksOrderTheRowsAndTheOwnRowLeadsATie) {
    std::vector<FriendData*> rows{row("a", 1, 2), row("me", 4, 2), row("b", 3, 1), row("c", 2, 3)};
    std::sort(rows.begin(), rows.end(), EventRankingDialog::compareEventFriendRank);
    std::vector<std::string> ids;
    ids.reserve(rows.size());
    for (FriendData* f : rows) ids.push_back(f->getPlayerId());
    EXPECT_EQ(ids, (std::vector<std::string>{"b", "me", "a", "c"}));
    EXPECT_FALSE(EventRankingDialog::compareEventFriendRank(friends.getFriendData("a"), friends.getFriendData("me")));
}

TEST_F(EventRanking, APresentRefusedForAChangedFriendListLeavesTheRankingUsable) {
    HttpInfo* http = HttpInfo::getInstance();
    std::vector<EResultCode> closed;
    engine::RefPtr<EventRankingDialog> dialog = openRanking([&closed](EResultCode code) { closed.push_back(code); });
    ASSERT_TRUE(dialog);
    row("me", 1, 1);
    row("a", 2, 2);
    EventManager::dispatch(GameEvent::UPDATE_FRIEND);
    frames(30);
    ASSERT_TRUE(dialog->isTapable());
    UiAnime* friendRow = UiListBaseDialog::getDataSourcePlayer(dialog->getList()->cellAtIndex(1));
    ASSERT_NE(friendRow, nullptr);
    tapButton(friendRow, "button_all:clover_send_1");
    frames(2);
    ASSERT_NE(http->front(), nullptr) << "the present was not sent";
    EXPECT_FALSE(dialog->isTapable());
    http->front()->_systemResultCode = SERVER_FRIEND_CHANGED;
    http->front()->execCallback();
    http->removeAllQueue();
    frames(30);
    CommonDialog* message = nullptr;
    for (engine::Node* child : dialogLayer_->getChildren())
        if (auto* found = dynamic_cast<CommonDialog*>(child)) message = found;
    for (engine::Node* child : dialog->getChildren())
        if (auto* found = dynamic_cast<CommonDialog*>(child)) message = found;
    ASSERT_NE(message, nullptr) << "the refusal is told";
    message->close(RESULT_OK);
    frames(40);
    http->removeAllQueue();
    EXPECT_TRUE(dialog->isTapable());
    EXPECT_TRUE(friends.checkPresentClover("a")) << "nothing was recorded";
    backKey();
    frames(40);
    EXPECT_EQ(closed, std::vector<EResultCode>{RESULT_CANCEL});
}

// The friend list is rebuilt in another order while the done notice of a present is open: closing the notice
// turns off the button of the friend who got the clover, wherever that friend's row now is, and no other.
TEST_F(EventRanking, APresentTurnsOffItsFriendsButtonAfterTheListWasRebuiltInAnotherOrder) {
    HttpInfo* http = HttpInfo::getInstance();
    engine::RefPtr<EventRankingDialog> dialog = openRanking(nullptr);
    ASSERT_TRUE(dialog);
    row("me", 1, 1);
    row("a", 2, 2);
    row("b", 3, 3);
    EventManager::dispatch(GameEvent::UPDATE_FRIEND);
    frames(30);
    auto rowAt = [&](ssize_t index) {
        return UiListBaseDialog::getDataSourcePlayer(dialog->getList()->cellAtIndex(index));
    };
    auto cloverOn = [&](ssize_t index) {
        UiAnime* shown = rowAt(index);
        UiPart* button = shown ? shown->spriteOfPart("button_all:clover_send_1") : nullptr;
        return button && button->isEnabledButton();
    };
    ASSERT_NE(rowAt(1), nullptr);
    tapButton(rowAt(1), "button_all:clover_send_1");
    frames(2);
    ASSERT_NE(http->front(), nullptr) << "the present was not sent";
    http->front()->_systemResultCode = 0;
    http->front()->execCallback();
    http->removeAllQueue();
    frames(30);
    CloverPresentDoneDialog* notice = nullptr;
    for (engine::Node* child : dialog->getChildren())
        if (auto* found = dynamic_cast<CloverPresentDoneDialog*>(child)) notice = found;
    ASSERT_NE(notice, nullptr) << "the present is told";
    // A friend-list answer while the notice is open: b now ranks before a.
    friends.clearAllData();
    row("me", 1, 1);
    row("b", 3, 2);
    row("a", 2, 3);
    friends.addPlayerToPlayerSend("a", PlayerToPlayerSendData::PRESENT_CLOVER, 0);
    EventManager::dispatch(GameEvent::UPDATE_FRIEND);
    frames(10);
    ASSERT_TRUE(cloverOn(1));
    notice->close(RESULT_OK);
    frames(40);
    EXPECT_TRUE(cloverOn(1)) << "b got no clover";
    EXPECT_FALSE(cloverOn(2)) << "a got the clover";
    dialog->close(RESULT_CANCEL);
    frames(40);
}

// Four friends take a panel of their four rows, with the friends button right under them; seven fill the list's
// view again and have the layout's panel.
TEST_F(EventRanking, ThePanelEndsUnderTheRowsEachTimeTheFriendsCome) {
    engine::RefPtr<EventRankingDialog> dialog = openRanking(nullptr);
    ASSERT_TRUE(dialog);
    UiAnime* frame = dialog->getPlayer()->playerOfPart("dlg_eventranking");
    ListLayer* list = dialog->getList();
    ASSERT_TRUE(frame && list);
    // The layout's list is 720 high in a panel of 1080 and a frame of 740; they lose what the list does.
    for (auto [count, view] : {std::pair{4, 480.f}, {7, 720.f}, {1, 240.f}}) {
        friends.clearAllData();
        for (int k = 0; k < count; ++k) row(k == 0 ? "me" : "f" + std::to_string(k), k + 1, k + 1);
        EventManager::dispatch(GameEvent::UPDATE_FRIEND);
        frames(2);
        EXPECT_FLOAT_EQ(list->getViewSize().height, view) << count << " rows";
        EXPECT_FLOAT_EQ(frame->getPart("panel")->getPartSize().height, 1080 - (720 - view)) << count << " rows";
        EXPECT_FLOAT_EQ(frame->getPart("list_frame")->getPartSize().height, 740 - (720 - view)) << count << " rows";
        const float listBottom = list->convertToWorldSpace({}).y;
        const float button = frame->partToWorld("button_all:foot_search_1").y;
        EXPECT_LT(button, listBottom) << count << " rows";
        EXPECT_GT(button, listBottom - 160) << "the friends button stands right under the rows";
    }
    dialog->close(RESULT_CANCEL);
    frames(40);
}

}  // namespace
