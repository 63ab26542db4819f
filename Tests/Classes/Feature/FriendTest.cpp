// The friend screens' rules: the ranking's order and what its rows say, the invitation a share button hands
// on, and a send refused because the friend list changed, after which the sender takes taps again.
#include <gtest/gtest.h>

#include <algorithm>

#include "App/GameManager.h"
#include "Classes/UI/UiFixture.h"
#include "Data/Info/FriendInfo.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Feature/Friend/FriendTabInvite.h"
#include "Feature/Friend/RankingDialog.h"
#include "Util/CommonUtil.h"

namespace {

constexpr int64_t HOUR = 3600 * 1000, DAY = 24 * HOUR;

class FriendScreens : public uitest::UiScreen {
protected:
    void SetUp() override {
        UiScreen::SetUp();
        GameManager::getInstance()->setMyPlayerId("me");
        friends.clearAllData();
    }
    void TearDown() override {
        friends.clearAllData();
        friends.refetchFriendList = [] {};
        GameManager::getInstance()->setMyPlayerId("");
        UiScreen::TearDown();
    }
    FriendData* row(const std::string& id, int rank) {
        friends.addFriendData(id, id, 0, "", 1, 1, 0, 0, 0, 0, 0, 0, 0, rank, 0, 0, 0, {}, {});
        return friends.getFriendData(id);
    }

    FriendInfo& friends = *FriendInfo::getInstance();
};

TEST_F(FriendScreens, TheRankingPutsTheOwnRowFirstAmongEqualRanks) {
    std::vector<FriendData*> rows{row("a", 2), row("me", 2), row("b", 1), row("c", 3)};
    std::sort(rows.begin(), rows.end(), RankingDialog::compareFriendRank);
    std::vector<std::string> ids;
    for (FriendData* f : rows) ids.push_back(f->getPlayerId());
    EXPECT_EQ(ids, (std::vector<std::string>{"b", "me", "a", "c"}));
    EXPECT_FALSE(RankingDialog::compareFriendRank(friends.getFriendData("a"), friends.getFriendData("me")));
    EXPECT_EQ(RankingDialog::shownRank(1500), 999);
    EXPECT_EQ(RankingDialog::shownRank(999), 999);
    EXPECT_EQ(RankingDialog::shownRank(4), 4);
}

TEST_F(FriendScreens, TheLastVisitIsToldInWholeDays) {
    struct Case {
        int64_t elapsed;
        const char* key;
    } cases[] = {
        {-5 * DAY, "LS_TEXT_FRIEND_WITHIN_1DAY"},  // a clock ahead of ours
        {23 * HOUR + 59 * 60 * 1000, "LS_TEXT_FRIEND_WITHIN_1DAY"},
        {DAY, "LS_TEXT_FRIEND_WITHIN_3DAYS"},
        {3 * DAY - 1, "LS_TEXT_FRIEND_WITHIN_3DAYS"},
        {3 * DAY, "LS_TEXT_FRIEND_WITHIN_7DAYS"},
        {7 * DAY, "LS_TEXT_FRIEND_WITHIN_14DAYS"},
        {14 * DAY - 1, "LS_TEXT_FRIEND_WITHIN_14DAYS"},
        {14 * DAY, "LS_TEXT_FRIEND_MORE_15DAYS"},
    };
    for (const Case& c : cases) EXPECT_STREQ(RankingDialog::lastActiveTextKey(c.elapsed), c.key) << c.elapsed;
}

// Every friend screen puts a player's own picture into the round frame of its row or panel, the player's own
// as well as a friend's: the rows of the friend pages, of asking friends, of the ranking and of a stage, the
// friendship notices and the friend dialog's header.
TEST_F(FriendScreens, EveryFriendRowShowsThePictureWithinItsFrame) {
    struct Case {
        const char* project;
        const char* motion;
        const char* slot;
    } cases[] = {
        {"ui_menu_frienddata", "set_user_9/set_1_search", "set_usericon:usericon_2"},
        {"ui_menu_frienddata", "set_user_9/set_1_search", "set_usericon:usericon_1"},
        {"ui_menu_frienddata", "notice_send/ok", "set_usericon:usericon_2"},
        {"ui_menu_frienddata", "dlg_friend_tab/dlg_friend_tab_1", "set_usericon:usericon_1"},
        {"ui_menu_friendask", "set_user_6/set_user_6_clover", "set_usericon:usericon_2"},
        {"ui_menu_friendranking", "set_user_2/set_user_ranking", "set_usericon:usericon_2"},
        {"ui_menu_friendranking", "set_user_2/set_user_ranking", "set_usericon:usericon_1"},
        {"ui_menu_friendstage", "set_user_2/set_user_stagefriend", "set_usericon:usericon_2"},
    };
    for (const Case& c : cases) {
        const std::string where = std::string(c.motion) + " " + c.slot;
        ASSERT_FALSE(engine::AnimeDataStore::getInstance().addData(std::string("ui/") + c.project + ".ssbp").empty());
        engine::RefPtr<UiAnime> row(UiAnime::create(c.project));
        ASSERT_TRUE(row) << where;
        row->play(c.motion, 1, 0);
        dialogLayer_->addChild(row.get());
        frames(1);
        CommonUtil::setPicture(row.get(), "p", 3, 0, c.slot, nullptr, 0, false);
        auto* icon = dynamic_cast<UiAnime*>(row->getNestedPlayer(c.slot));
        ASSERT_NE(icon, nullptr) << where << ": the picture's place is a plain cell";
        const engine::AnimePartSprite* frame = icon->getPart("frame");
        const engine::AnimePartSprite* holder = icon->getPart("user_icon");
        ASSERT_TRUE(frame && holder) << where;
        ASSERT_FALSE(holder->getChildren().empty()) << where;
        const auto box = worldBox(frame, true);
        const auto picture = worldBox(holder->getChildren().back(), false);
        EXPECT_GT(picture[2] - picture[0], 0.6f * (box[2] - box[0])) << where;
        for (int side = 0; side < 2; ++side) EXPECT_GE(picture[side] + 0.5f, box[side]) << where;
        for (int side = 2; side < 4; ++side) EXPECT_LE(picture[side] - 0.5f, box[side]) << where;
        row->removeFromParent();
    }
}

TEST_F(FriendScreens, EachShareChannelWrapsTheLinkItsOwnWay) {
    const std::string link = "https://mipo.example/i?c=ab";
    const std::string body = FriendTabInvite::inviteBody(link);
    EXPECT_NE(body.find(link), std::string::npos);
    EXPECT_EQ(FriendTabInvite::shareTarget(FriendTabInvite::Channel::Other, link), body);
    const std::string mail = FriendTabInvite::shareTarget(FriendTabInvite::Channel::Mail, link);
    EXPECT_EQ(mail, "mailto:?subject=" + CommonUtil::url_encode(getLocalizedString("LS_MSG_FRIEND_INVITE_SUBJECT")) +
                        "&body=" + CommonUtil::url_encode(body));
    // LINE gets the link told to open outside LINE, and the whole text encoded.
    const std::string line = FriendTabInvite::shareTarget(FriendTabInvite::Channel::Line, link);
    EXPECT_EQ(line, "line://msg/text/" +
                        CommonUtil::url_encode(FriendTabInvite::inviteBody(link + "&openExternalBrowser=1")));
    EXPECT_EQ(line.find('&'), std::string::npos);
}

TEST_F(FriendScreens, ARefusedSendCallsBackOnlyWhenItsMessageHasClosed) {
    row("me", 1);
    row("a", 2);
    int done = 0, refused = 0, refetched = 0;
    friends.refetchFriendList = [&] { ++refetched; };
    friends.onPresentCloverAnswer(
        "a", FriendInfo::RESULT_FRIEND_LIST_UPDATED, [&] { ++done; }, [&] { ++refused; });
    frames(30);
    EXPECT_EQ(refused, 0) << "the message is still up";
    backKey();
    frames(40);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(refetched, 1);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(friends.checkPresentClover("a")) << "nothing was recorded";

    friends.onPresentCloverAnswer(
        "a", 0, [&] { ++done; }, [&] { ++refused; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(refused, 1);
    EXPECT_FALSE(friends.checkPresentClover("a"));
}

}  // namespace
