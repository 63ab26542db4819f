// The fest's dialogs on the real "ui_menu_fes" project: the point missions' two lists, each following its own
// sub-event's end and keeping a just-received row in place; the ranking's tabs built again by a second answer;
// and the term results' and the term rankings' rows, whose player may come without a profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "Classes/Data/Info/LoadTables.h"
#include "Classes/UI/UiFixture.h"
#include "Core/CommodityId.h"
#include "Core/GameManager.h"
#include "Data/Info/EventData.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerInfo.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Render/Label.h"
#include "Engine/UI/EditBox.h"
#include "Feature/Event/EventEndDialog.h"
#include "Feature/Fest/FestPointRankingDialog.h"
#include "Feature/Fest/FestRankResultDialog.h"
#include "Feature/Fest/FestRankingDialog.h"
#include "Feature/Fest/FestRankingMissionDialog.h"
#include "Feature/Fest/FestRows.h"
#include "Feature/Gift/GiftDialogs.h"
#include "Net/HttpData.h"
#include "Net/HttpInfo.h"
#include "UI/CommonDialog.h"
#include "UI/RewardListDialogs.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

constexpr int64_t FAR = 4'000'000'000'000;

class FestDialogsTest : public uitest::UiScreen {
protected:
    void SetUp() override {
        uitest::UiScreen::SetUp();
        // Which events run is judged by the server's time, which earlier tests leave anywhere.
        GameManager::getInstance()->setServerTime(engine::Clock::nowMs());
        // Requests other tests queued are none of this one's.
        HttpInfo::getInstance()->removeAllQueue();
        testing_support::loadTables(R"("MastEventFesDetail": [{"eventId": "fes", "fesTermId": 1, "startDate": 0},
                                        {"eventId": "fes", "fesTermId": 2, "startDate": 3000000000000}],
            "MastEventReward": [
                {"eventId": "fes", "eventSubId": 3, "rewardBoxId": 1, "index": 1, "eventText": "", "needPoint": 100,
                 "commodityId": 511, "paramId": 0, "amount": 500},
                {"eventId": "fes", "eventSubId": 3, "rewardBoxId": 1, "index": 2, "eventText": "", "needPoint": 500,
                 "commodityId": 512, "paramId": 0, "amount": 5},
                {"eventId": "fes", "eventSubId": 2, "rewardBoxId": 1, "index": 1, "eventText": "", "needPoint": 500,
                 "commodityId": 511, "paramId": 0, "amount": 100},
                {"eventId": "fes", "eventSubId": 2, "rewardBoxId": 1, "index": 2, "eventText": "", "needPoint": 100,
                 "commodityId": 511, "paramId": 0, "amount": 100}])");
        EventInfo* events = EventInfo::getInstance();
        events->clearEventDataList();
        events->clearFestRankingData();
        events->clearFestPointRankingData();
        events->addEventData("fes", 1, EventData::RANKING_FEST, 0, FAR, 0, 0, 0, 0, false, {}, {});
        GameManager::getInstance()->getGameData()->setLastEventId("fes");
        GameManager::getInstance()->setMyPlayerId("me");
    }
    void TearDown() override {
        // The ranking dialogs ask the server as they open; what they queued is no request of the next test's.
        HttpInfo::getInstance()->removeAllQueue();
        HttpInfo::getInstance()->restart();
        EventInfo::getInstance()->clearFestRankingData();
        EventInfo::getInstance()->clearEventDataList();
        GameManager::getInstance()->getGameData()->setLastEventId("");
        GameManager::getInstance()->setMyPlayerId("");
        testing_support::loadTables("");
        uitest::UiScreen::TearDown();
    }
    template <typename Dialog>
    Dialog* open(Dialog* dialog) {
        EXPECT_NE(dialog, nullptr);
        if (dialog) BaseDialog::openDialog(dialog, nullptr);
        frames(20);
        return dialog;
    }
    // The fest ranking on its last term, its tabs built by a ranking answer in which the player is second.
    FestRankingDialog* openAnsweredRanking() {
        auto* dialog = open(FestRankingDialog::createWithTabType(EventInfo::NONE));
        EventInfo::getInstance()->addFestData(1, 0, 2)->addFestRankingData("me", 2, 900, 1);
        EventManager::dispatch("event_UpdateFestRanking");
        frames(2);
        return dialog;
    }
    // Answers the request at the front of the queue with the system result `code`.
    void answer(int code) {
        HttpInfo* http = HttpInfo::getInstance();
        ASSERT_NE(http->front(), nullptr);
        http->front()->_systemResultCode = code;
        http->front()->execCallback();
        http->removeAllQueue();
        frames(20);
    }
    // Rubies and coins can be received all at once, pieces only one by one.
    static void twoStageAndOneFestReward() {
        testing_support::loadTables(R"("MastEventReward": [
            {"eventId": "fes", "eventSubId": 3, "rewardBoxId": 1, "index": 1, "eventText": "", "needPoint": 100,
             "commodityId": 511, "paramId": 0, "amount": 500},
            {"eventId": "fes", "eventSubId": 3, "rewardBoxId": 1, "index": 2, "eventText": "", "needPoint": 500,
             "commodityId": 512, "paramId": 0, "amount": 5},
            {"eventId": "fes", "eventSubId": 3, "rewardBoxId": 1, "index": 3, "eventText": "", "needPoint": 900,
             "commodityId": 511, "paramId": 0, "amount": 50},
            {"eventId": "fes", "eventSubId": 2, "rewardBoxId": 1, "index": 1, "eventText": "", "needPoint": 100,
             "commodityId": 511, "paramId": 0, "amount": 100},
            {"eventId": "fes", "eventSubId": 2, "rewardBoxId": 1, "index": 2, "eventText": "", "needPoint": 200,
             "commodityId": 801, "paramId": 102, "amount": 1}])");
        GameManager::getInstance()->setMyPlayerData(std::make_unique<PlayerData>());
    }
};

// The stage points' list (sub-event 3) has ended, the fest points' list (sub-event 2) runs on: a reward not
// reached shows as failed only in the first.
TEST_F(FestDialogsTest, EachMissionListFollowsTheEndOfItsOwnSubEvent) {
    EventInfo* events = EventInfo::getInstance();
    events->addEventData("fes", 3, EventData::FEST_POINT_MISSION_2, 0, 1000, 0, 0, 320, 0, false, {}, {});
    events->addEventData("fes", 2, EventData::FEST_POINT_MISSION, 0, FAR, 0, 0, 320, 0, false, {}, {});
    auto* dialog = open(FestRankingMissionDialog::createWithEventId("fes"));
    ASSERT_NE(dialog, nullptr);
    const auto& state = FestRankingMissionDialog::state();
    EXPECT_TRUE(state.ended[0]);
    EXPECT_FALSE(state.ended[1]);
    // Receivable rows come first, in master order among equals.
    ASSERT_EQ(state.rows[1].size(), 2u);
    EXPECT_EQ(state.rows[1][0]->getIndex(), 2);
    EXPECT_EQ(state.rows[1][1]->getIndex(), 1);
    UiAnime* shortRow = UiListBaseDialog::getDataSourcePlayer(dialog->getList(0)->cellAtIndex(1));
    ASSERT_NE(shortRow, nullptr);
    EXPECT_TRUE(shortRow->getPart("ui_mission_img_failed")->isPartVisible());
    UiAnime* openRow = UiListBaseDialog::getDataSourcePlayer(dialog->getList(1)->cellAtIndex(1));
    ASSERT_NE(openRow, nullptr);
    EXPECT_FALSE(openRow->getPart("ui_mission_img_failed")->isPartVisible());
}

// The fest's end date, as long as a date gets, stands whole on its strip inside the panel, clear of the help
// button, the title bar and the first list's heading.
TEST_F(FestDialogsTest, TheEndDateStandsWholeInsideTheMissionDialog) {
    EventInfo* events = EventInfo::getInstance();
    events->clearEventDataList();
    // 2027-12-29 23:59 in the game's time zone.
    events->addEventData("fes", 1, EventData::RANKING_FEST, 0, 1830092340000, 0, 0, 0, 0, false, {}, {});
    auto* dialog = open(FestRankingMissionDialog::createWithEventId("fes"));
    ASSERT_NE(dialog, nullptr);
    UiAnime* page = dialog->getPlayer()->playerOfPart("dlg_fes_menu_mission");
    ASSERT_NE(page, nullptr);
    engine::Node* holder = page->spriteOfPart("ui_systemfont_date");
    ASSERT_NE(holder, nullptr);
    auto* label = dynamic_cast<engine::Label*>(holder->getChildByName("ttflabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString().rfind("2027年12月29日", 0), 0u) << label->getString();
    const engine::Rect local = label->getBoundingBox();
    const engine::Vec2 a = holder->convertToWorldSpace(local.origin);
    const engine::Vec2 b =
        holder->convertToWorldSpace(local.origin + engine::Vec2{local.size.width, local.size.height});
    const std::array<float, 4> text{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    const auto inside = [&text](const std::array<float, 4>& box) {
        return text[0] >= box[0] && text[1] >= box[1] && text[2] <= box[2] && text[3] <= box[3];
    };
    const auto apart = [&text](const std::array<float, 4>& box) {
        return text[2] <= box[0] || box[2] <= text[0] || text[3] <= box[1] || box[3] <= text[1];
    };
    EXPECT_TRUE(inside(worldBox(page->getPart("panel"), true)));
    EXPECT_TRUE(inside(worldBox(page->getPart("date_plate"), true)));
    UiAnime* help = page->playerOfPart("button_all:event_tuto_2");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(apart(worldBox(help->getPart("_hit_area"), true)));
    EXPECT_TRUE(apart(worldBox(page->getPart("title_bar"), true)));
    EXPECT_TRUE(apart(worldBox(page->getPart("head_1"), true)));
}

// The player first in points while a term runs sees first place's one reward in the box below the list, and no
// empty slot of the three-reward set beside it.
TEST_F(FestDialogsTest, ThePointRankingsRewardBoxShowsOnlyThePlacesReward) {
    testing_support::loadTables(R"("MastEventFesDetail": [{"eventId": "fes", "fesTermId": 1, "startDate": 0},
                                        {"eventId": "fes", "fesTermId": 2, "startDate": 3000000000000}],
        "MastEventFesRankingReward": [
            {"eventId": "fes", "fesTermId": 0, "rewardType": 3, "rankDispOrder": 1, "rewardDispOrder": 1,
             "commodityId": 512, "paramId": 0, "amount": 40, "dispRankFrom": 1, "dispRankTo": 0}])");
    EventInfo* events = EventInfo::getInstance();
    events->addFestData(1, 0, 1);
    events->addFestPointRankingData("me", 1, 993);
    events->addFestPointRankingData("fs100", 2, 208);
    auto* dialog = open(FestPointRankingDialog::createWithEventId("fes"));
    ASSERT_NE(dialog, nullptr);
    EventManager::dispatch("event_UpdateFestPointRanking");
    frames(2);
    UiAnime* page = dialog->getPlayer()->playerOfPart("dlg_fes_cnt_ranking");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->getPart("set_fes_cnt_reward_now")->isPartVisible());
    UiAnime* box = page->playerOfPart("set_fes_cnt_reward_now");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->getPart("set_gift_1-1")->isPartVisible());
    for (const char* slot : {"set_gift_2-1", "set_gift_2-2", "set_gift_3-1", "set_gift_3-2", "set_gift_3-3"})
        EXPECT_FALSE(box->getPart(slot)->isPartVisible()) << slot;
    events->clearFestPointRankingData();
}

// A row received while the dialog is open keeps its place among the receivable ones; the next opening sorts it
// to the end, and a list with everything received starts with the all-received row.
TEST_F(FestDialogsTest, AReceivedRowStaysInPlaceUntilTheDialogOpensAgain) {
    EventInfo* events = EventInfo::getInstance();
    events->addEventData("fes", 3, EventData::FEST_POINT_MISSION_2, 0, FAR, 0, 0, 600, 0, false, {}, {});
    auto* dialog = open(FestRankingMissionDialog::createWithEventId("fes"));
    ASSERT_NE(dialog, nullptr);
    dialog->receiveReward({EventGetRewardData(3, 1, 1)});
    dialog->updateListData(0);
    const auto& rows = FestRankingMissionDialog::state().rows[0];
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->getIndex(), 1);
    EXPECT_EQ(FestRankingMissionDialog::sortGroup(*rows[0]), 0);
    dialog->receiveReward({EventGetRewardData(3, 1, 2)});
    dialog->updateListData(0);
    EXPECT_TRUE(FestRankingMissionDialog::state().complete[0]);
    EXPECT_EQ(rows.front(), nullptr);
    EXPECT_EQ(rows.size(), 3u);
}

TEST_F(FestDialogsTest, ARewardRefusedAsOverOpensTheEventEndedNoticeAndNothingElse) {
    EventInfo::getInstance()->addEventData("fes", 3, EventData::FEST_POINT_MISSION_2, 0, FAR, 0, 0, 600, 0, false, {},
                                           {});
    auto* dialog = open(FestRankingMissionDialog::createWithEventId("fes"));
    ASSERT_NE(dialog, nullptr);
    engine::RefPtr<FestRankingMissionDialog> keep(dialog);
    HttpInfo* http = HttpInfo::getInstance();
    http->pause();
    for (int code : {10902, 12002, 12007}) {
        bool done = false;
        dialog->reqGetReward({EventGetRewardData(3, 1, 1)}, [&] { done = true; });
        ASSERT_NE(http->front(), nullptr);
        http->front()->_systemResultCode = code;
        http->front()->execCallback();
        http->removeAllQueue();
        frames(20);
        EventEndDialog* ended = nullptr;
        for (engine::Node* child : dialog->getChildren())
            if (auto* found = dynamic_cast<EventEndDialog*>(child)) ended = found;
        ASSERT_NE(ended, nullptr) << code;
        EXPECT_FALSE(done);
        EXPECT_TRUE(dialog->getReceivedRewards().empty());
        ended->close(RESULT_OK);
        frames(30);
        EXPECT_TRUE(dialog->isTapable()) << code;
    }
    http->restart();
}

TEST_F(FestDialogsTest, ASecondRankingAnswerBuildsTheTabsAgainOnTheInitialTerm) {
    auto* dialog = open(FestRankingDialog::createWithTabType(EventInfo::NONE));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getInitialTerm(), EventInfo::TERM_3);
    EXPECT_TRUE(dialog->getTabs().empty());
    EventInfo::getInstance()->addFestData(1, 0, 2)->addFestRankingData("me", 2, 900, 1);
    EventManager::dispatch("event_UpdateFestRanking");
    frames(2);
    ASSERT_EQ(dialog->getTabs().size(), 3u);
    const size_t children = dialog->getChildrenCount();
    dialog->changeTab(FestRankingBaseDialog::tabButton(1));
    EXPECT_EQ(dialog->getShownTerm(), 1);
    EventManager::dispatch("event_UpdateFestRanking");
    frames(2);
    EXPECT_EQ(dialog->getTabs().size(), 3u);
    EXPECT_EQ(dialog->getChildrenCount(), children);
    EXPECT_EQ(dialog->getShownTerm(), EventInfo::TERM_3);
}

// The ranking's help button stands in the band between the term tabs and the list, clear of the first tab over
// it, of the list's view under it and of the title medal beside it.
TEST_F(FestDialogsTest, TheRankingsHelpButtonStandsClearOfTheTabsAndTheList) {
    auto* dialog = openAnsweredRanking();
    ASSERT_NE(dialog, nullptr);
    UiAnime* page = dialog->getPlayer()->playerOfPart("dlg_fes_ranking");
    ASSERT_NE(page, nullptr);
    const auto face = [page](const std::string& button) {
        UiPart* part = page->spriteOfPart(button);
        EXPECT_TRUE(part && part->getNestedPlayer()) << button;
        return part && part->getNestedPlayer() ? worldBox(part->getNestedPlayer()->getPart("face"), true)
                                               : std::array<float, 4>{};
    };
    const auto help = face("button_all:event_tuto_2");
    constexpr float GAP = 10;
    for (int term = 1; term <= 3; ++term) {
        const std::string& tab = FestRankingBaseDialog::tabButton(term);
        const auto box = face(tab);
        const bool beside = help[2] + GAP <= box[0] || box[2] + GAP <= help[0];
        EXPECT_TRUE(beside || help[3] + GAP <= box[1])
            << tab << " from " << box[1] << " up: the help button reaches " << help[3];
    }
    const auto list = worldBox(page->playerOfPart("dlg_fes_tab_ranking_a")->getPart("scroll_area"), true);
    EXPECT_GE(help[1], list[3] + GAP) << "the list's view reaches " << list[3];
    const auto medal = worldBox(page->getPart("ui_fes_medal_base"), true);
    EXPECT_LE(help[2] + GAP, medal[0]);
}

// A term that has not started shows its notice on a plate over the page's whole list view.
TEST_F(FestDialogsTest, ATermNotStartedShowsItsNoticeOverThePagesWholeList) {
    auto* dialog = openAnsweredRanking();
    ASSERT_NE(dialog, nullptr);
    int notices = 0;
    for (const auto& [name, tab] : dialog->getTabs()) {
        auto* page = dynamic_cast<FestRankingTab*>(tab);
        if (!page || !page->getNotice()) continue;
        SCOPED_TRACE(name);
        ++notices;
        const auto plate = worldBox(page->getNotice()->getPart("base"), true);
        const auto view = worldBox(page->getPlayer()->getPart("scroll_area"), true);
        for (int side = 0; side < 4; ++side) EXPECT_NEAR(plate[side], view[side], 12) << side;
    }
    EXPECT_GT(notices, 0);
}

// A ranked player without a fest profile shows an empty name and its picture's tap opens nothing.
TEST_F(FestDialogsTest, ARowWithoutAFestProfileShowsAnEmptyNameAndRankZeroWhenUnranked) {
    FestData* term = EventInfo::getInstance()->addFestData(1, 1, 1);
    term->addFestRankingData("nobody", 1234, 700, 1);
    term->addFestRankingData("me", 2, 600, 0);
    term->addFestGetRewardData(1, 511, 0, 100);
    auto* dialog = open(FestRankResultDialog::createWithFestTerm(EventInfo::TERM_1));
    ASSERT_NE(dialog, nullptr);
    UiAnime* stranger = dialog->getDataSourcePlayer(ssize_t(0));
    ASSERT_NE(stranger, nullptr);
    EXPECT_EQ(FestRankResultDialog::ownRowIndex(), 1);
    tapButton(stranger, festrows::PROFILE_BUTTON);
    frames(20);
    EXPECT_EQ(BaseWnd::checkHasWndInChildren(dialog), false);
}

// In the term ranking, a ranked player without a fest profile shows an empty name, no title and no pieces, and
// its picture's tap opens nothing; a friend's row opens the friend's profile.
TEST_F(FestDialogsTest, ARankingRowWithoutAFestProfileShowsNobodyAndOpensNothing) {
    EventInfo* events = EventInfo::getInstance();
    FestData* term = events->addFestData(1, 0, 3);
    term->addFestRankingData("nobody", 1, 900, 1);
    term->addFestRankingData("pal", 2, 800, 1);
    term->addFestRankingData("me", 3, 700, 1);
    events->addFestPlayer("pal", "阿福", 0, "", 1, 2, 0, 10, 5, 0, 0, 0, 0, {1, 2}, {});
    auto* dialog = open(FestRankingDialog::createWithTabType(EventInfo::TERM_1));
    ASSERT_NE(dialog, nullptr);
    EventManager::dispatch("event_UpdateFestRanking");
    frames(20);
    auto* tab = dynamic_cast<FestRankingTab*>(dialog->getTabs().at(FestRankingBaseDialog::tabButton(1)));
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(tab->getList(), nullptr);
    auto rowAt = [&](ssize_t index) {
        return UiListBaseDialog::getDataSourcePlayer(tab->getList()->cellAtIndex(index));
    };
    auto nameOf = [](UiAnime* row) {
        for (engine::Node* child : row->spriteOfPart("systemfont_name")->getChildren())
            if (auto* box = dynamic_cast<engine::EditBox*>(child)) return box->getText();
        return std::string("(none)");
    };
    UiAnime* stranger = rowAt(0);
    UiAnime* pal = rowAt(1);
    ASSERT_TRUE(stranger && pal);
    EXPECT_EQ(nameOf(stranger), "");
    EXPECT_EQ(nameOf(pal), "阿福");
    EXPECT_TRUE(stranger->spriteOfPart("systemfont_titlename")->getChildren().empty());
    EXPECT_FALSE(stranger->getPart("ch_dummy_1")->isPartVisible());
    EXPECT_TRUE(pal->getPart("ch_dummy_1")->isPartVisible());
    const size_t before = dialog->getChildrenCount();
    tapButton(stranger, festrows::PROFILE_BUTTON);
    frames(20);
    EXPECT_EQ(dialog->getChildrenCount(), before);
    tapButton(pal, festrows::PROFILE_BUTTON);
    frames(20);
    EXPECT_EQ(dialog->getChildrenCount(), before + 1) << "the friend's profile opens";
}

// The player's name on the fest map, drawn with the map's own anchor, stands whole on its plate.
TEST_F(FestDialogsTest, TheFestMapsNameStandsOnItsPlate) {
    ASSERT_FALSE(engine::AnimeDataStore::getInstance().addData("ui/ui_menu_fes.ssbp").empty());
    engine::RefPtr<UiAnime> map(UiAnime::create("ui_menu_fes"));
    ASSERT_TRUE(map);
    map->play("map_fes/map_fes_4_end", 1, 0);
    dialogLayer_->addChild(map.get());
    frames(1);
    festrows::showName(map.get(), "老手咪寶師", {0.5f, 0.5f}, 24);
    frames(1);
    auto* box = dynamic_cast<engine::EditBox*>(map->spriteOfPart("systemfont_name")->getChildByName("userName"));
    ASSERT_NE(box, nullptr);
    // The box draws its text in a label inside its clipping node.
    engine::Label* label = nullptr;
    for (engine::Node* child : box->getChildren())
        for (engine::Node* inner : child->getChildren())
            if (auto* found = dynamic_cast<engine::Label*>(inner)) label = found;
    ASSERT_NE(label, nullptr);
    const engine::Rect local = label->getBoundingBox();
    engine::Node* holder = label->getParent();
    const engine::Vec2 a = holder->convertToWorldSpace(local.origin);
    const engine::Vec2 b =
        holder->convertToWorldSpace(local.origin + engine::Vec2{local.size.width, local.size.height});
    const auto plate = worldBox(map->getPart("name_plate"), true);
    EXPECT_GT(local.size.width, 100.f);
    EXPECT_GT(std::min(a.x, b.x), plate[0] + 20) << "clear of the plate's rounded left end";
    EXPECT_LT(std::max(a.x, b.x), plate[2] - 20) << "clear of the plate's rounded right end";
}

// A built-in picture lies within its frame in a fest row, whether it is a face (100 x 120) or drawn on a
// tile of its own (120 x 120), and whether the row is the own one or another player's.
TEST_F(FestDialogsTest, ABuiltInPictureLiesWithinItsFrame) {
    ASSERT_FALSE(engine::AnimeDataStore::getInstance().addData("ui/ui_menu_fes.ssbp").empty());
    for (const char* slot : {"set_usericon:usericon_1", "set_usericon:usericon_2"}) {
        for (const int pictureId : {1, 11}) {
            engine::RefPtr<UiAnime> row(UiAnime::create("ui_menu_fes"));
            ASSERT_TRUE(row);
            row->play("set_user_cnt-rank/set_user_cnt-rank", 1, 0);
            dialogLayer_->addChild(row.get());
            frames(1);
            CommonUtil::setPicture(row.get(), "p", pictureId, 0, slot, nullptr, 0, false);
            auto* icon = dynamic_cast<UiAnime*>(row->getNestedPlayer(slot));
            ASSERT_NE(icon, nullptr) << slot;
            const engine::AnimePartSprite* frame = icon->getPart("frame");
            const engine::AnimePartSprite* holder = icon->getPart("user_icon");
            ASSERT_TRUE(frame && holder);
            ASSERT_FALSE(holder->getChildren().empty()) << slot << " " << pictureId;
            const auto box = worldBox(frame, true);
            const auto picture = worldBox(holder->getChildren().back(), false);
            EXPECT_GT(picture[2] - picture[0], 0.7f * (box[2] - box[0])) << "the picture still fills its frame";
            for (int side = 0; side < 2; ++side) EXPECT_GE(picture[side] + 0.5f, box[side]) << slot << " " << pictureId;
            for (int side = 2; side < 4; ++side) EXPECT_LE(picture[side] - 0.5f, box[side]) << slot << " " << pictureId;
            row->removeFromParent();
        }
    }
}

// Get-all asks once, sends every receivable reward but the piece in one request, and shows them merged by
// commodity and param id; a second tap while the question is up or the request is out sends nothing more.
TEST_F(FestDialogsTest, GetAllSendsEveryReceivableRewardOnceAndShowsThemMerged) {
    twoStageAndOneFestReward();
    EventInfo* events = EventInfo::getInstance();
    events->addEventData("fes", 3, EventData::FEST_POINT_MISSION_2, 0, FAR, 0, 0, 600, 0, false, {}, {});
    events->addEventData("fes", 2, EventData::FEST_POINT_MISSION, 0, FAR, 0, 0, 300, 0, false, {}, {});
    auto* dialog = open(FestRankingMissionDialog::createWithEventId("fes"));
    ASSERT_NE(dialog, nullptr);
    engine::RefPtr<FestRankingMissionDialog> keep(dialog);
    UiAnime* page = dialog->getPlayer()->playerOfPart("dlg_fes_menu_mission");
    ASSERT_NE(page, nullptr);
    HttpInfo* http = HttpInfo::getInstance();
    http->pause();
    tapButton(page, "button_all:get_all_1");
    tapButton(page, "button_all:get_all_1");
    frames(30);
    auto asks = childrenOf<GiftAskGetAllDialog>(dialog);
    ASSERT_EQ(asks.size(), 1u) << "a double tap asks once";
    EXPECT_EQ(http->queueSize(), 0u) << "nothing goes out before the answer";
    asks[0]->close(RESULT_OK);
    frames(30);
    tapButton(page, "button_all:get_all_1");
    frames(30);
    EXPECT_TRUE(childrenOf<GiftAskGetAllDialog>(dialog).empty());
    ASSERT_EQ(http->queueSize(), 1u) << "one request while it is out";
    const rapidjson::Value& sent = http->front()->_requestJson["targetList"];
    std::vector<std::array<int, 2>> targets;
    for (const auto& target : sent.GetArray())
        targets.push_back({target["eventSubId"].GetInt(), target["index"].GetInt()});
    std::sort(targets.begin(), targets.end());
    EXPECT_EQ(targets, (std::vector<std::array<int, 2>>{{2, 1}, {3, 1}, {3, 2}}));
    answer(0);
    auto shown = childrenOf<RewardGetListToGiftboxDialog>(dialog);
    ASSERT_EQ(shown.size(), 1u);
    const auto& merged = dialog->getReceivedRewards();
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0]->getCommodityId(), 511);
    EXPECT_EQ(merged[0]->getAmount(), 600);
    EXPECT_EQ(merged[1]->getCommodityId(), 512);
    EXPECT_EQ(merged[1]->getAmount(), 5);
    EXPECT_EQ(reward_list::rewardStore().size(), 2u);
    // The received rows keep their place, marked as taken; the piece stays to be taken by its own button.
    const auto& rows = FestRankingMissionDialog::state().rows;
    EXPECT_TRUE(FestRankingMissionDialog::isGotNow(*rows[0][0]));
    EXPECT_TRUE(FestRankingMissionDialog::isGotNow(*rows[0][1]));
    EXPECT_FALSE(FestRankingMissionDialog::isGotNow(*rows[1][1]));
    shown[0]->close(RESULT_OK);
    frames(30);
    EXPECT_TRUE(dialog->isTapable());
    // Now only the piece is left: get-all tells there is nothing it can receive and asks nothing.
    tapButton(page, "button_all:get_all_1");
    frames(30);
    EXPECT_EQ(childrenOf<GiftFailGetAllDialog>(dialog).size(), 1u);
    EXPECT_TRUE(childrenOf<GiftAskGetAllDialog>(dialog).empty());
    EXPECT_EQ(http->queueSize(), 0u);
    http->restart();
    GameManager::getInstance()->setMyPlayerData(nullptr);
}

// Answering no to the question sends nothing.
TEST_F(FestDialogsTest, GetAllAnsweredNoSendsNothing) {
    twoStageAndOneFestReward();
    EventInfo::getInstance()->addEventData("fes", 3, EventData::FEST_POINT_MISSION_2, 0, FAR, 0, 0, 600, 0, false, {},
                                           {});
    auto* dialog = open(FestRankingMissionDialog::createWithEventId("fes"));
    ASSERT_NE(dialog, nullptr);
    HttpInfo* http = HttpInfo::getInstance();
    http->pause();
    dialog->reqGetAllReward();
    frames(30);
    auto asks = childrenOf<GiftAskGetAllDialog>(dialog);
    ASSERT_EQ(asks.size(), 1u);
    asks[0]->close(RESULT_CANCEL);
    frames(30);
    EXPECT_EQ(http->queueSize(), 0u);
    EXPECT_TRUE(dialog->isTapable());
    http->restart();
    GameManager::getInstance()->setMyPlayerData(nullptr);
}

// A term's rank list and lucky list each show their own kind of reward, the point ranking's list the point
// ranking's; a title medal granted without an amount is shown as one medal, with the notice that it became rubies.
// Each closes by the OK under its rows.
TEST_F(FestDialogsTest, EachRewardListShowsItsKindAndAMedalWithoutAmountBecomesOne) {
    FestData* term = EventInfo::getInstance()->addFestData(1, 1, 1);
    term->addFestGetRewardData(FestRewardGetListDialog::RANK, 511, 0, 500);
    term->addFestGetRewardData(FestRewardGetListDialog::LUCKY, 101, 0, 5);
    RewardData* medal = term->addFestGetRewardData(FestRewardGetListDialog::RANK, COMMODITY_MEDAL, 7, 0);
    EventInfo::getInstance()->addFestPointRankingGetRewardData(512, 0, 40);
    struct Case {
        int kind;
        const char* motion;
        std::vector<int> commodities;
        bool rubyNotice;
    };
    const Case cases[] = {
        {FestRewardGetListDialog::RANK, "dlg_fesreward_get", {511, COMMODITY_MEDAL}, true},
        {FestRewardGetListDialog::LUCKY, "dlg_fesreward-lucky_get", {101}, false},
        {FestRewardGetListDialog::POINT_RANKING, "dlg_fesreward-cnt_get", {512}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.motion);
        auto* dialog = open(c.kind == FestRewardGetListDialog::POINT_RANKING
                                ? FestRewardGetListDialog::createWithRank2(3, c.kind)
                                : FestRewardGetListDialog::createWithRank(EventInfo::TERM_1, 18, c.kind));
        ASSERT_NE(dialog, nullptr);
        frames(30);
        EXPECT_EQ(dialog->getMotionName(), c.motion);
        std::vector<int> shown;
        for (RewardData* reward : FestRewardGetListDialog::rewards()) shown.push_back(reward->getCommodityId());
        EXPECT_EQ(shown, c.commodities);
        EXPECT_EQ(dialog->isMedalShownAsIs(), !c.rubyNotice);
        expectButtonUnderRows(dialog->getList(), dialog->getPlayer()->playerOfPart(c.motion), dialog->getPlayer(),
                              "button_common:close2_1");
        auto notices = childrenOf<CommonDialog>(dialogLayer_);
        ASSERT_EQ(notices.size(), c.rubyNotice ? 1u : 0u);
        for (CommonDialog* notice : notices) notice->close(RESULT_OK);
        dialog->close(RESULT_OK);
        frames(40);
    }
    EXPECT_EQ(medal->getAmount(), 1);
    EventInfo::getInstance()->clearFestPointRankingGetRewardData();
}

}  // namespace
