// The friend screens' rules: the ranking's order and what its rows say, the invite page's progress and the
// invitation a share button hands on, and a send refused because the friend list changed, after which the
// sender takes taps again.
#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/UI/UiFixture.h"
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Core/Printed.h"
#include "Core/ServerResultCode.h"
#include "Data/Info/FriendInfo.h"
#include "Data/Info/FriendInviteInfo.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Platform/ActivityBridge.h"
#include "Engine/Render/Label.h"
#include "Feature/Friend/FriendDialog.h"
#include "Feature/Friend/FriendStageDialog.h"
#include "Feature/Friend/FriendTabInvite.h"
#include "Feature/Friend/FriendTabSearch.h"
#include "Feature/Friend/RankingDialog.h"
#include "Net/HttpData.h"
#include "Net/HttpInfo.h"
#include "Platform/CommonPlatform.h"
#include "UI/GaugeSprite.h"
#include "UI/UiPart.h"
#include "Util/CommonUtil.h"

namespace {

// Times are in milliseconds and 64 bits wide, the unit lastActiveTextKey takes.
constexpr int64_t HOUR = 3'600'000, DAY = 24 * HOUR;

// The screens read their data from singletons, so a test fills friends, invites, server time and
// player first and opens a dialog afterwards. TearDown undoes all of that before the base fixture
// takes the screen down.
class FriendScreens : public uitest::UiScreen {
protected:
    void SetUp() override {
        UiScreen::SetUp();
        GameManager::getInstance()->setMyPlayerId("me");
        friends.clearAllData();
    }
    void TearDown() override {
        friends.clearAllData();
        // A test may have put in a lambda that captures its own locals by reference. Those are
        // gone by now, so a later call must meet an empty function instead.
        friends.refetchFriendList = [] {};
        invites.clearInviteData();
        invites.clearAllMaster();
        invites.setInviteCount(0);
        GameManager::getInstance()->getMapInfo()->clearAllMaster();
        // The methods registered on the bridge also capture locals of a test and must not outlive
        // it.
        engine::ActivityBridge::unregisterClass(CommonPlatform::getClassName());
        CommonPlatform::resetPending();
        GameManager::getInstance()->clearMyPlayerData();
        GameManager::getInstance()->setMyPlayerId("");
        GameManager::getInstance()->setServerTime(0);
        UiScreen::TearDown();
    }
    // Puts a dialog on the dialog layer and gives it the frames its opening takes.
    void openOnLayer(engine::Node* dialog) {
        dialogLayer_->addChild(dialog);
        frames(5);
    }
    // The rank is stored as given. The returned pointer leads into the friend store, so use it
    // before the rows are cleared.
    FriendData* row(const std::string& id, int rank) {
        friends.addFriendData(id, id, 0, "", 1, 1, 0, 0, 0, 0, 0, 0, 0, rank, 0, 0, 0, {}, {});
        return friends.getFriendData(id);
    }

    // A running campaign of `inviteCount` invitations with count bonuses at 2 and 4, and the player's count.
    void campaign(int inviteCount, int count) {
        // The start date in the master data is 1000, so a server time of 60,000 puts the campaign
        // in its running state.
        GameManager::getInstance()->setServerTime(60'000);
        rapidjson::Document master;
        // The rows with rewardType 1 are the count bonuses, at 2 and 4. The rewardType 2 row has a
        // count of 1 but lights no bonus mark, which is why the expected bonus strings all begin
        // with 0.
        const std::string json =
            R"({"MastEventInvite":[{"eventId":"inv1","eventName":"邀請","startDate":1000,"inviteCount":)" +
            std::to_string(inviteCount) +
            R"(}],"MastEventInviteReward":[)"
            R"({"eventId":"inv1","rewardType":1,"inviteCount":2,"commodityId":511,"paramId":0,"amount":300},)"
            R"({"eventId":"inv1","rewardType":1,"inviteCount":4,"commodityId":511,"paramId":0,"amount":500},)"
            R"({"eventId":"inv1","rewardType":2,"inviteCount":1,"commodityId":511,"paramId":0,"amount":100}]})";
        master.Parse(json.c_str());
        invites.AddEventInviteMastFromJson(master);
        invites.AddEventInviteRewardMastFromJson(master);
        // A failed ASSERT leaves only this helper and not the test that called it; the count is
        // then not set.
        ASSERT_NE(invites.getActiveEventInvite(), nullptr);
        invites.setInviteCount(count);
    }
    // The friend dialog opened on its invite page, and that page's player.
    UiAnime* invitePage() {
        uitest::giveFirstArea();
        dialog_ = FriendDialog::createWithTabType(FriendDialog::TAB_INVITE);
        // ASSERT_TRUE needs a function returning void, so this helper reports with EXPECT and
        // returns null, and its callers assert on the result.
        EXPECT_TRUE(dialog_);
        if (!dialog_) return nullptr;
        openOnLayer(dialog_.get());
        return dialog_->getTabPlayer()->playerOfPart("dlg_friend_tab_4");
    }
    // Needs dialog_ to be open. The result is null if the page at that tab is of another type.
    FriendTabInvite* invitePageLayer() {
        return dynamic_cast<FriendTabInvite*>(dialog_->getPage(FriendDialog::TAB_INVITE));
    }
    static bool shown(UiAnime* page, const std::string& part) { return page->getPart(part)->isPartVisible(); }
    // Writes the visibility of parts 1 to 5 as one string, so a failure shows the whole row at
    // once: with only the first two visible the result is "11000". The format must take exactly
    // one int.
    static std::string marks(UiAnime* page, const char* format) {
        std::string out;
        for (int k = 1; k <= 5; ++k) {
            out += shown(page, printed(format, k)) ? '1' : '0';
        }
        return out;
    }
    // Finds the gauge by its type among the holder's children. Null means either no holder or no
    // gauge in it, and the test without a campaign relies on that.
    static GaugeSprite* bar(UiAnime* page) {
        UiPart* holder = page->getNullPartSprite("ui_invite_bar");
        if (!holder) return nullptr;
        for (engine::Node* child : holder->getChildren())
            if (auto* gauge = dynamic_cast<GaugeSprite*>(child)) return gauge;
        return nullptr;
    }
    // Returns the text of the first label under the holder. A missing holder and a holder without
    // a label both give an empty text.
    static std::string countLabel(UiAnime* page) {
        UiPart* holder = page->spriteOfPart("systemfont_friend_num");
        if (!holder) return "";
        for (engine::Node* child : holder->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) return label->getString();
        return "";
    }

    FriendInfo& friends = *FriendInfo::getInstance();
    FriendInviteInfo& invites = *FriendInviteInfo::getInstance();
    // Holds a reference of its own, so the dialog outlives its removal from the layer until this
    // is set to null. A test that opens several dialogs has to do both.
    engine::RefPtr<FriendDialog> dialog_;
};

TEST_F(FriendScreens, TheRankingPutsTheOwnRowFirstAmongEqualRanks) {
    // "a" stands before "me" at the same rank 2, so the sort has to swap them to pass; input order
    // alone would not give the expected result.
    std::vector<FriendData*> rows{row("a", 2), row("me", 2), row("b", 1), row("c", 3)};
    std::sort(rows.begin(), rows.end(), RankingDialog::compareFriendRank);
    std::vector<std::string> ids;
    ids.reserve(rows.size());
    for (FriendData* f : rows) ids.push_back(f->getPlayerId());
    EXPECT_EQ(ids, (std::vector<std::string>{"b", "me", "a", "c"}));
    // The comparison must not hold in both directions for one pair, or std::sort would have
    // undefined behaviour. "me" before "a" therefore demands that "a" before "me" is false.
    EXPECT_FALSE(RankingDialog::compareFriendRank(friends.getFriendData("a"), friends.getFriendData("me")));
    // Ranks above 999 are shown as 999; 999 itself and lower ranks pass unchanged.
    EXPECT_EQ(RankingDialog::shownRank(1500), 999);
    EXPECT_EQ(RankingDialog::shownRank(999), 999);
    EXPECT_EQ(RankingDialog::shownRank(4), 4);
}

TEST_F(FriendScreens, TheLastVisitIsToldInWholeDays) {
    // Each limit belongs to the longer span: one millisecond short of three days is still "within
    // 3 days", and exactly three days is already "within 7 days". A negative span counts as less
    // than a day.
    struct Case {
        int64_t elapsed;
        const char* key;
    } cases[] = {
        {-5 * DAY, "LS_TEXT_FRIEND_WITHIN_1DAY"},  // a clock ahead of ours
        {23 * HOUR + int64_t(59) * 60 * 1000, "LS_TEXT_FRIEND_WITHIN_1DAY"},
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
    // The slot names a part inside a nested player, with a colon between the two.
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
        // The row is created here without the dialog that normally shows it, so the project's
        // animation data is loaded first.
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
        // back() on an empty list is undefined, so this has to stop the test before the boxes are
        // measured.
        ASSERT_FALSE(holder->getChildren().empty()) << where;
        // A box holds the lower x and y at 0 and 1 and the upper x and y at 2 and 3.
        const auto box = worldBox(frame, true);
        const auto picture = worldBox(holder->getChildren().back(), false);
        // The picture must be wider than 60% of the frame and may stick out by at most half a unit
        // on each side. For a frame from 0 to 100, that means a width above 60 with edges between
        // -0.5 and 100.5.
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
    // Subject and body are encoded separately, so the "&" between them is the only one left bare
    // and the mail program can tell the fields apart.
    const std::string mail = FriendTabInvite::shareTarget(FriendTabInvite::Channel::Mail, link);
    EXPECT_EQ(mail, "mailto:?subject=" + CommonUtil::url_encode(getLocalizedString("LS_MSG_FRIEND_INVITE_SUBJECT")) +
                        "&body=" + CommonUtil::url_encode(body));
    // LINE gets the link told to open outside LINE, and the whole text encoded.
    const std::string line = FriendTabInvite::shareTarget(FriendTabInvite::Channel::Line, link);
    // The sample link already has a query, so the extra parameter is joined to it with "&".
    // Encoding turns that into %26, and so no bare "&" may remain in the target.
    EXPECT_EQ(line, "line://msg/text/" +
                        CommonUtil::url_encode(FriendTabInvite::inviteBody(link + "&openExternalBrowser=1")));
    EXPECT_EQ(line.find('&'), std::string::npos);
}

TEST_F(FriendScreens, TheInvitePageShowsTheMarksTheBarAndTheTextOfTheCount) {
    // steps and bonuses are strings as marks() builds them, fill is the part of the bar from 0 to
    // 1, and allDone says whether the count has reached the campaign's number.
    struct Case {
        int inviteCount, count;
        const char *steps, *bonuses;
        float fill;
        bool allDone;
    };
    // Marks above the campaign's count are not the campaign's: the layout keeps them unearned.
    for (const Case& c : {Case{5, 0, "00000", "00000", 0.f, false}, Case{5, 2, "11000", "01000", 0.4f, false},
                          Case{4, 4, "11110", "01010", 1.f, true}, Case{3, 5, "11100", "01010", 1.f, true}}) {
        SCOPED_TRACE(std::to_string(c.inviteCount) + " / " + std::to_string(c.count));
        // campaign() adds master rows, so those of the previous case have to go first, or two
        // campaigns with the same id would be present.
        invites.clearAllMaster();
        campaign(c.inviteCount, c.count);
        UiAnime* page = invitePage();
        ASSERT_TRUE(page);
        EXPECT_EQ(marks(page, "ui_invite_get_%d"), c.steps);
        EXPECT_EQ(marks(page, "ui_invite_ruby_get_%d"), c.steps);
        EXPECT_EQ(marks(page, "ui_invite_get_bonus_%d"), c.bonuses);
        EXPECT_EQ(marks(page, "ui_invite_ruby_get_bonus_%d"), c.bonuses);
        ASSERT_TRUE(bar(page));
        EXPECT_FLOAT_EQ(bar(page)->getTarget(), c.fill);
        // The first two texts belong to a campaign still in progress; the third takes their place
        // once the count is reached.
        EXPECT_EQ(shown(page, "ui_txt_invite_txt_1"), !c.allDone);
        EXPECT_EQ(shown(page, "ui_txt_invite_txt_2"), !c.allDone);
        EXPECT_EQ(shown(page, "ui_txt_invite_txt_3"), c.allDone);
        EXPECT_EQ(countLabel(page), printed(getLocalizedString("LS_TEXT_FRIEND_INVITE_NUM"), c.count));
        // The page is built anew for each case, so the old dialog is taken off the layer and
        // released before the next one opens.
        dialog_->removeFromParent();
        dialog_ = nullptr;
    }
}

TEST_F(FriendScreens, WithoutACampaignTheInvitePageShowsTheLayoutsUnearnedLook) {
    // Nothing calls campaign() here, so there is no active invitation event and the page has to
    // open without one.
    UiAnime* page = invitePage();
    ASSERT_TRUE(page);
    EXPECT_EQ(marks(page, "ui_invite_get_%d"), "00000");
    EXPECT_EQ(marks(page, "ui_invite_get_bonus_%d"), "00000");
    EXPECT_TRUE(shown(page, "ui_txt_invite_txt_1"));
    EXPECT_TRUE(shown(page, "ui_txt_invite_txt_2"));
    EXPECT_FALSE(shown(page, "ui_txt_invite_txt_3"));
    // The gauge and the count label are made only for a campaign, so neither exists here, not even
    // as an empty bar or a zero.
    EXPECT_EQ(bar(page), nullptr);
    EXPECT_EQ(countLabel(page), "");
}

TEST_F(FriendScreens, TheShareButtonsAskForOneLinkAtATimeAndAnEmptyLinkFreesThem) {
    GameManager::getInstance()->setMyPlayerData(std::make_unique<PlayerData>());
    // The entry points have to be registered before answer() can reach one by name, and a request
    // still pending from earlier would make the first tap count as a repeat.
    CommonPlatform::registerEntryPoints();
    CommonPlatform::resetPending();
    std::vector<std::string> asked, shared;
    // These two methods stand in for the platform side and only note their second argument: the
    // channel name for the link request, the finished text for the share.
    engine::ActivityBridge::registerMethod(CommonPlatform::getClassName(), "getFriendInviteUrl",
                                           [&asked](const engine::ActivityBridge::Arguments& a) {
                                               asked.push_back(a[1].asString());
                                               return engine::Value();
                                           });
    engine::ActivityBridge::registerMethod(CommonPlatform::getClassName(), "showShare",
                                           [&shared](const engine::ActivityBridge::Arguments& a) {
                                               shared.push_back(a[1].asString());
                                               return engine::Value();
                                           });
    // The answer arrives through the main queue, as it does from the platform. Running the queue
    // at once lets the next line check the outcome without waiting for frames.
    const auto answer = [](const std::string& link) {
        engine::ActivityBridge::postEntryPoint(CommonPlatform::entryPointName("nativeFriendInviteUrlCallback"), {link});
        engine::MainQueue::runPending();
    };
    ASSERT_TRUE(invitePage());
    FriendTabInvite* page = invitePageLayer();
    ASSERT_TRUE(page);

    // The first tap locks all the channels together, so neither a repeated tap nor one on another
    // button sends a second request.
    page->share(FriendTabInvite::Channel::Mail);
    page->share(FriendTabInvite::Channel::Mail);
    page->share(FriendTabInvite::Channel::Other);
    EXPECT_EQ(asked, std::vector<std::string>{"mail"}) << "one request for quick taps on any buttons";
    EXPECT_FALSE(page->isShareReady());
    answer("");
    EXPECT_TRUE(page->isShareReady()) << "an empty link frees the buttons at once";
    EXPECT_TRUE(shared.empty());

    // The Other channel asks for its link under the name "line", although its text is shared
    // unwrapped through showShare.
    page->share(FriendTabInvite::Channel::Other);
    EXPECT_EQ(asked, (std::vector<std::string>{"mail", "line"}));
    answer("https://mipo.example/i");
    EXPECT_EQ(shared, std::vector<std::string>{FriendTabInvite::inviteBody("https://mipo.example/i")});
    // A link that was shared keeps the buttons locked for a while, unlike the empty one above. The
    // tap is dropped and the number of requests stays at 2.
    page->share(FriendTabInvite::Channel::Other);
    EXPECT_EQ(asked.size(), 2u) << "the second after a share takes no taps";
    frames(75);
    EXPECT_TRUE(page->isShareReady());
}

TEST_F(FriendScreens, ARefusedSendCallsBackOnlyWhenItsMessageHasClosed) {
    row("me", 1);
    row("a", 2);
    int done = 0, refused = 0, refetched = 0;
    friends.refetchFriendList = [&] { ++refetched; };
    // The last argument is the callback for a refusal. The sender uses it to take taps again, so
    // it must wait until the player has closed the message.
    friends.onPresentCloverAnswer(
        "a", SERVER_FRIEND_CHANGED, [&] { ++done; }, [&] { ++refused; });
    frames(30);
    EXPECT_EQ(refused, 0) << "the message is still up";
    // The back key closes the message, and the frames after it let the closing finish, which is
    // when the refusal callback and the new fetch of the list run.
    backKey();
    frames(40);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(refetched, 1);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(friends.checkPresentClover("a")) << "nothing was recorded";

    // Success needs no message, so done runs inside the call itself, before any frame passes.
    friends.onPresentCloverAnswer(
        "a", 0, [&] { ++done; }, [&] { ++refused; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(refused, 1);
    EXPECT_FALSE(friends.checkPresentClover("a"));
}

// The friends of a stage: one or two friends take a panel and frame of two rows, more grow them up to the
// layout's size, and the panel follows each change of the friends.
TEST_F(FriendScreens, TheFriendsOfAStageFitTheirPanelToTheRowsEachTimeTheyChange) {
    engine::RefPtr<FriendStageDialog> dialog(FriendStageDialog::createWithStageId(0));
    ASSERT_TRUE(dialog);
    openOnLayer(dialog.get());
    UiAnime* frame = dialog->getPlayer()->playerOfPart("dlg_friend_stage:dlg_friend_1");
    ListLayer* list = dialog->getList();
    ASSERT_TRUE(frame && list);
    // One row's height and the height of the list's view in the layout.
    constexpr float ROW = 120, VIEW = 600;
    // The visible height is held between two rows and the view: 1 friend gives 240, 3 give 360, 7
    // give 600 and 0 gives 240 again. At 240 the panel is 860 - 360 = 500 high. Going from 7 to 0
    // checks that the panel also shrinks.
    for (int count : {1, 3, 7, 0}) {
        SCOPED_TRACE(count);
        friends.clearFriendDataMap();
        // The own row is in the store but not in this list, so the content is count rows high and
        // not count + 1.
        row("me", 1);
        for (int k = 0; k < count; ++k) row("f" + std::to_string(k), k + 2);
        // Changing the store does not redraw an open dialog; the list and its panel follow this
        // event.
        EventManager::dispatch(GameEvent::UPDATE_FRIEND);
        ASSERT_FLOAT_EQ(list->getContainer()->getContentSize().height, float(count) * ROW);
        const float shown = std::min(VIEW, std::max(float(count), 2.f) * ROW);
        EXPECT_FLOAT_EQ(list->getViewSize().height, shown);
        EXPECT_FLOAT_EQ(frame->getPart("panel")->getPartSize().height, 860 - (VIEW - shown));
        EXPECT_FLOAT_EQ(frame->getPart("list_frame")->getPartSize().height, 620 - (VIEW - shown));
    }
    dialog->removeFromParent();
    frames(2);
}

// A list's panel ends under its rows (at least two) whenever they change: when the friends come with the answer, when
// more come and the list fills its view again, when some go, and, on the friend dialog whose pages share one
// panel, when the page shown changes.
TEST_F(FriendScreens, TheFriendListsFitTheirPanelToTheRowsEachTimeTheRowsChange) {
    GameManager::getInstance()->setMyPlayerData(std::make_unique<PlayerData>());
    uitest::giveFirstArea();
    HttpInfo::getInstance()->removeAllQueue();
    constexpr float ROW = 120;
    const auto rowsOf = [](ListLayer* list) { return list->getContainer()->getContentSize().height; };
    // Plates of `layout` height `full` lose what the list's view (`view` in the layout) does not show.
    const auto expectFitted = [&](ListLayer* list, float view, UiAnime* frame,
                                  std::initializer_list<std::pair<const char*, float>> plates, const char* when) {
        const float shown = std::min(view, std::max(rowsOf(list), 2 * ROW));
        EXPECT_FLOAT_EQ(list->getViewSize().height, shown) << when;
        for (const auto& [plate, full] : plates)
            EXPECT_FLOAT_EQ(frame->getPart(plate)->getPartSize().height, full - (view - shown))
                << plate << ", " << when;
    };

    engine::RefPtr<RankingDialog> ranking(RankingDialog::create());
    ASSERT_TRUE(ranking);
    openOnLayer(ranking.get());
    UiAnime* frame = ranking->getPlayer()->playerOfPart("dlg_friend_ranking:dlg_frie_1");
    ListLayer* list = ranking->getList();
    ASSERT_TRUE(frame && list);
    // The ranking does list the own row, so "me" is one of the count and the loop adds only count
    // - 1 friends.
    const auto friendsAre = [&](int count) {
        friends.clearFriendDataMap();
        row("me", 1);
        for (int k = 1; k < count; ++k) row("f" + std::to_string(k), k + 1);
        EventManager::dispatch(GameEvent::UPDATE_FRIEND);
    };
    for (int count : {1, 4, 9, 3}) {
        friendsAre(count);
        EXPECT_FLOAT_EQ(rowsOf(list), float(count) * ROW);
        expectFitted(list, 760, frame, {{"panel", 1080}, {"list_frame", 780}},
                     ("ranking of " + std::to_string(count)).c_str());
    }
    // World y grows upwards, so a button below the list has the smaller value. This is measured
    // with three rows, where the panel is cut short, and so shows that the button moved up with
    // the panel's end.
    const float listBottom = list->convertToWorldSpace({}).y;
    const float search = frame->partToWorld("button_all:foot_search_1").y;
    EXPECT_LT(search, listBottom);
    EXPECT_GT(search, listBottom - 160) << "the search button stands right under the rows";
    ranking->removeFromParent();
    frames(2);

    SimplePlayerData sent;
    sent.setPlayerId("s1");
    // The offer is stored before the dialog opens, so the page has its row from the start.
    friends.addFriendOfferData(sent);
    dialog_ = FriendDialog::createWithTabType(FriendDialog::TAB_APPLICATION);
    ASSERT_TRUE(dialog_);
    openOnLayer(dialog_.get());
    UiAnime* tabs = dialog_->getTabPlayer();
    const auto pageList = [this](FriendDialog::BAT_TYPE type) { return dialog_->getPage(type)->getPageList(); };
    const auto pagePlayer = [this](FriendDialog::BAT_TYPE type) { return dialog_->getPage(type)->getPlayer(); };
    // The panel belongs to the tab player shared by the pages, while the list frame belongs to the
    // page itself, so each is looked up in its own player. One offer shows 240 of 750, which
    // leaves 570 of the panel and 260 of the frame.
    expectFitted(pageList(FriendDialog::TAB_APPLICATION), 750, tabs, {{"panel", 1080}}, "one offer sent");
    expectFitted(pageList(FriendDialog::TAB_APPLICATION), 750, pagePlayer(FriendDialog::TAB_APPLICATION),
                 {{"list_frame", 770}}, "one offer sent");
    for (int k = 2; k <= 7; ++k) {
        sent.setPlayerId("s" + std::to_string(k));
        friends.addFriendOfferData(sent);
    }
    // Here the page is told directly to read the offers again. Seven rows need 840, more than the
    // view of 750, so the panel is back at its full 1080.
    dialog_->getPage(FriendDialog::TAB_APPLICATION)->updateData();
    expectFitted(pageList(FriendDialog::TAB_APPLICATION), 750, tabs, {{"panel", 1080}}, "seven offers sent");
    // Another page, with no rows: its own fit, from the layout's panel and not from the last page's.
    dialog_->changeTab(FriendDialog::tabButtonNames()[FriendDialog::TAB_APPROVAL]);
    expectFitted(pageList(FriendDialog::TAB_APPROVAL), 750, tabs, {{"panel", 1080}}, "no offer received");
    // The page before had cut the panel to 570. A page without a list has to bring back the full
    // height, or its contents would stand on a panel too short for them.
    dialog_->changeTab(FriendDialog::tabButtonNames()[FriendDialog::TAB_INVITE]);
    EXPECT_FLOAT_EQ(tabs->getPart("panel")->getPartSize().height, 1080) << "the invite page has no list";
    dialog_->removeFromParent();
    dialog_ = nullptr;
    frames(2);
}

// The back key closes the friend dialog while its requests are out; their answers come to a dialog and pages
// that are gone, and must find them gone.
TEST_F(FriendScreens, AnswersThatComeAfterTheDialogHasClosedFindItGone) {
    GameManager::getInstance()->setMyPlayerData(std::make_unique<PlayerData>());
    uitest::giveFirstArea();
    row("a", 2);  // a friend known, so the dialog asks for the offers at once
    HttpInfo* http = HttpInfo::getInstance();
    // The request is given only the address of this document, so it is declared outside the lambda
    // and stays alive while the callbacks run.
    rapidjson::Document empty;
    JsonUtil::Parse("{}", &empty);
    // Plays the server's answer to the request at the front of the queue: it sets the fields of a
    // finished exchange and runs the callback. Transport and result count as good, so the code
    // alone decides between success and refusal.
    const auto answerFront = [http, &empty](int code) {
        HttpData* request = http->front();
        ASSERT_NE(request, nullptr);
        request->setReceivedData(&empty);
        request->_isCommSuccess = true;
        request->_isResultValid = true;
        request->_systemResultCode = code;
        request->execCallback();
    };
    const auto open = [this] {
        dialog_ = FriendDialog::create();
        ASSERT_TRUE(dialog_);
        openOnLayer(dialog_.get());
    };
    // Both references have to go, the layer's and the test's, or the dialog would live on and the
    // late answer would find it after all.
    const auto close = [this] {
        dialog_->removeFromParent();
        dialog_ = nullptr;
        frames(2);
    };

    // Requests left over from earlier would stand in front, and answerFront would then answer the
    // wrong one.
    http->removeAllQueue();
    open();
    close();
    answerFront(0);  // the offer list
    frames(5);

    open();
    // The offer list is answered while the dialog is open and the queue is emptied, so the friend
    // offer sent next is the one at the front.
    answerFront(0);
    http->removeAllQueue();
    auto* search = dynamic_cast<FriendTabSearch*>(dialog_->getPage(FriendDialog::TAB_SEARCH));
    ASSERT_TRUE(search);
    search->friendOffer(friends.getFriendData("a"), 0);
    close();
    // The refusal is still told to the player after the dialog has closed, but the part of the
    // callback that touches the row must notice that the row no longer exists.
    answerFront(SERVER_FRIEND_ALREADY_OFFERED);  // told, and the row's button would be switched off
    frames(30);
    // Closes the message of the refusal, and the frames let its closing run to the end before the
    // screen is taken down.
    backKey();
    frames(40);
    http->removeAllQueue();
}

}  // namespace
