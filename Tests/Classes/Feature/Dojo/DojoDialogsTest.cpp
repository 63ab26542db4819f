// The dojo's dialogs on the real "ui_menu_dojo" project: the rank-up's switch to the new level, whatever the
// jump, and what any close leaves behind; the ranking's order, capped ranks and dan texts; the level table's
// first scroll position and reached marks; the player's own picture in the own rows; the record list's panel
// fitted to its rows; and the texts every dojo screen shares.
#include <gtest/gtest.h>

#include "Classes/Data/Info/LoadTables.h"
#include "Classes/UI/UiFixture.h"
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Data/Info/DojoInfo.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/PlayerData.h"
#include "Feature/Dojo/DojoParts.h"
#include "Feature/Dojo/DojoRankingDialog.h"
#include "Feature/Dojo/DojoRankupDialog.h"
#include "Feature/Dojo/DojoRecordDialog.h"
#include "Feature/Dojo/DojoRewardDialogs.h"
#include "UI/NumberSpriteCell.h"
#include "Util/CommonUtil.h"

namespace {

// An end time in milliseconds far beyond any present clock reading, so the event that SetUp files
// as starting at 0 is running whenever the tests are run.
constexpr int64_t FAR = 4'000'000'000'000;

// Gives each test the same dojo: one running event "dj003", the player id "me", rewards for three
// levels, and no rankings or levels filed. The state lives in singletons that outlast a test, so
// it is reset on the way in as well as on the way out. Finished seasons, records and the player's
// data are not reset here; a test that sets them clears them itself.
class DojoDialogsTest : public uitest::UiScreen {
protected:
    void SetUp() override {
        uitest::UiScreen::SetUp();
        // Which events run is judged by the server's time, which earlier tests leave anywhere.
        GameManager::getInstance()->setServerTime(engine::Clock::nowMs());
        // The extraId "3" is what the season texts turn into "第3季". The reward levels are 1, 2 and
        // 30, so the level table has three rows and its row index is not the level: index 2 is
        // level 30. Level 30 pays another commodity than the first two, which the reward icon test
        // needs.
        testing_support::loadTables(R"("MastEvent": [{"eventId": "dj003", "eventName": "", "startDate": 0,
                                                     "endDate": 0, "extraId": "3"}],
            "MastEventDojoLevelReward": [
                {"dojoLevel": 1, "commodityId": 511, "paramId": 0, "amount": 100},
                {"dojoLevel": 2, "commodityId": 511, "paramId": 0, "amount": 200},
                {"dojoLevel": 30, "commodityId": 512, "paramId": 0, "amount": 30}])");
        EventInfo::getInstance()->clearEventDataList();
        // The id must match the one in MastEvent above, since the season text is looked up by it.
        EventInfo::getInstance()->addEventData("dj003", 1, EventData::DOJO, 0, FAR, 0, 0, 0, 0, false, {}, {});
        // Rows filed under this id count as the player's own, which decides ties in the ranking.
        GameManager::getInstance()->setMyPlayerId("me");
        engine::AnimeDataStore::getInstance().addData(dojoparts::SSBP_PATH);
        // Rankings and levels other tests filed are none of this one's.
        DojoInfo* dojo = DojoInfo::getInstance();
        dojo->clearDojoRankingData();
        dojo->dojoLevel = DojoInfo::DOJO_LEVEL_NONE;
        dojo->setPreDojoLevel(DojoInfo::DOJO_LEVEL_NONE);
    }
    void TearDown() override {
        DojoInfo* dojo = DojoInfo::getInstance();
        dojo->clearDojoRankingData();
        dojo->dojoLevel = DojoInfo::DOJO_LEVEL_NONE;
        dojo->setPreDojoLevel(DojoInfo::DOJO_LEVEL_NONE);
        EventInfo::getInstance()->clearEventDataList();
        GameManager::getInstance()->setMyPlayerId("");
        testing_support::loadTables("");
        uitest::UiScreen::TearDown();
    }
    // Opens the dialog and runs enough frames for it to settle; a test that must act earlier
    // passes fewer steps. A null dialog is recorded as a failure but still returned, because
    // EXPECT does not stop the test, so callers check the result before using it.
    template <typename Dialog>
    Dialog* open(Dialog* dialog, int steps = 30) {
        EXPECT_NE(dialog, nullptr);
        if (dialog) BaseDialog::openDialog(dialog, nullptr);
        frames(steps);
        return dialog;
    }
    // The name of the cell a part shows now, or "" when it shows none (a negative index). The part
    // must exist in the player, as it is not checked for null.
    static std::string cellOf(UiAnime* player, const std::string& part) {
        const int cell = player->getPart(part)->getCell();
        return cell < 0 ? "" : player->getProject()->cells[size_t(cell)].name;
    }
    static bool shown(UiAnime* player, const std::string& part) { return player->getPart(part)->isPartVisible(); }
    // The string of the first label attached to the part's sprite. An empty result can mean an
    // empty label or no label at all.
    static std::string text(UiAnime* player, const std::string& part) {
        for (engine::Node* child : player->spriteOfPart(part)->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) return label->getString();
        }
        return "";
    }
};

TEST_F(DojoDialogsTest, DanAndSeasonTexts) {
    // Level 1 has a word of its own; higher levels are written with their number.
    EXPECT_EQ(dojoparts::danText(1), "初段");
    EXPECT_EQ(dojoparts::danText(15), "15段");
    EXPECT_EQ(dojoparts::seasonText("dj003"), "第3季");
    // Without the event's master the season is 1, and the one before it 0.
    EXPECT_EQ(dojoparts::seasonText("gone"), "第1季");
    // The second argument is added to the season: 1 - 1 gives 0 for the unknown event, and 3 - 1
    // gives 2 for "dj003".
    EXPECT_EQ(dojoparts::seasonText("gone", -1), "第0季");
    EXPECT_EQ(dojoparts::seasonText("dj003", -1), "第2季");
}

// The belt and rank text change at frame 35 to the new level's, also for a jump of several levels.
TEST_F(DojoDialogsTest, TheRankUpShowsTheNewLevelFromTheSwitchFrame) {
    struct Case {
        int pre, after;
        const char *beltBefore, *beltAfter;
        // Which of the three rank texts is visible after the switch: the number, the special text
        // of level 1 or the entry text. Each case sets exactly one of them.
        bool numberAfter, firstAfter, entryAfter;
    };
    // The belt depends on the level reached, not on the size of the jump: level 0 has belt 01,
    // levels 1, 2, 3, 5 and 29 have 02, and 30 has 03. So 1 to 2 keeps its belt while 29 to 30
    // changes it. Each case ends at level 1 or above, so the entry text never stays.
    for (const Case& c : {Case{29, 30, "ui_dojo_belt_02", "ui_dojo_belt_03", true, false, false},
                          Case{0, 1, "ui_dojo_belt_01", "ui_dojo_belt_02", false, true, false},
                          Case{1, 2, "ui_dojo_belt_02", "ui_dojo_belt_02", true, false, false},
                          Case{0, 5, "ui_dojo_belt_01", "ui_dojo_belt_02", true, false, false},
                          Case{1, 3, "ui_dojo_belt_02", "ui_dojo_belt_02", true, false, false}}) {
        engine::RefPtr<DojoRankupDialog> dialog(DojoRankupDialog::createWithDojoLevel(c.pre, c.after));
        ASSERT_NE(dialog.get(), nullptr);
        UiAnime* player = dialog->getPlayer();
        // Read before the dialog is opened: creation alone must already put the old level's belt
        // in place.
        EXPECT_EQ(cellOf(player, "ui_dojo_belt"), c.beltBefore) << c.pre;
        BaseDialog::openDialog(dialog.get(), nullptr);
        // Twenty frames end short of the switch frame. The check on the player's own frame proves
        // that premise, so a faster animation fails there and not in a puzzling way further down.
        frames(20);
        EXPECT_LT(player->getFrame(), DojoRankupDialog::SWITCH_FRAME);
        EXPECT_FALSE(dialog->isSwitched()) << c.pre;
        frames(100);
        EXPECT_GE(player->getFrame(), DojoRankupDialog::SWITCH_FRAME);
        EXPECT_TRUE(dialog->isSwitched()) << c.pre;
        EXPECT_EQ(cellOf(player, "ui_dojo_belt"), c.beltAfter) << c.pre << " to " << c.after;
        EXPECT_EQ(shown(player, "num_set_dojo_rank"), c.numberAfter) << c.pre << " to " << c.after;
        EXPECT_EQ(shown(player, "ui_dojo_txt_rank-first-jp"), c.firstAfter) << c.pre << " to " << c.after;
        EXPECT_EQ(shown(player, "ui_dojo_txt_rank-entry"), c.entryAfter) << c.pre << " to " << c.after;
        EXPECT_TRUE(shown(player, "ui_dojo_txt_unit"));
        dialog->close(RESULT_OK);
        frames(30);
    }
}

// The reward of the new level shows with its own icon: the layout's coin would call a ruby reward coins.
TEST_F(DojoDialogsTest, TheRankUpRewardShowsItsOwnIcon) {
    for (const auto& [after, commodity] : {std::pair{2, 511}, std::pair{30, 512}}) {
        // The dialog is never opened here, so the reward must be filled in at creation, not at the
        // switch.
        engine::RefPtr<DojoRankupDialog> dialog(DojoRankupDialog::createWithDojoLevel(after - 1, after));
        ASSERT_NE(dialog.get(), nullptr);
        UiAnime* reward = dialog->getPlayer()->playerOfPart("num_set_dojo-reward");
        ASSERT_NE(reward, nullptr);
        EXPECT_TRUE(shown(reward, "ui_icon_coin")) << after;
        // The part keeps its name "ui_icon_coin" for either commodity; the cell it shows tells
        // coins from rubies.
        EXPECT_EQ(cellOf(reward, "ui_icon_coin"), CommonUtil::itemIconCell(commodity, true)) << after;
    }
}

// Closing before the switch still makes the new level the shown one and tells the window.
TEST_F(DojoDialogsTest, AnEarlyCloseStoresTheLevelAndRaisesTheUpdate) {
    DojoInfo* dojo = DojoInfo::getInstance();
    dojo->dojoLevel = 30;
    dojo->setPreDojoLevel(29);
    // Declared before the listener, whose callback holds a reference to it, so that it is
    // destroyed after the listener.
    int updates = 0;
    EventManager listener;
    listener.addListener(GameEvent::DOJO_RANK_UP_UPDATE, [&updates](engine::EventCustom*) { ++updates; });
    // Five frames leave the animation well before the switch, so the level can only be stored by
    // the close itself.
    engine::RefPtr<DojoRankupDialog> dialog(open(DojoRankupDialog::createWithDojoLevel(29, 30), 5));
    EXPECT_FALSE(dialog->isSwitched());
    dialog->close(RESULT_OK);
    // A second close must do nothing more: the update is expected once, not twice.
    dialog->close(RESULT_OK);
    frames(30);
    EXPECT_EQ(dojo->getPreDojoLevel(), 30);
    EXPECT_FALSE(dojo->isRankUp());
    EXPECT_EQ(updates, 1);
}

TEST_F(DojoDialogsTest, TheRankingPutsTheOwnRowFirstAmongEqualsAndCapsRanks) {
    DojoInfo* dojo = DojoInfo::getInstance();
    // "a" is filed before "me" with the same rank 2, so the own row can't lead the tie merely by
    // being filed first.
    dojo->addDojoPlayer("a", "阿武", 0, "", 1, 1, 0, 0, 0, 0, 0, 0, 0, {}, {});
    dojo->addDojoPlayer("me", "我", 0, "", 2, 0, 0, 0, 0, 0, 0, 0, 0, {}, {});
    dojo->addDojoPlayer("far", "遠方", 0, "", 3, 1, 0, 0, 0, 0, 0, 0, 0, {}, {});
    dojo->addDojoRankingData("a", 2, 7);
    dojo->addDojoRankingData("me", 2, 7);
    // "top" has a rank but no player entry, and must still get a row. It is filed third and
    // expected first, which shows that the rows are sorted by rank.
    dojo->addDojoRankingData("top", 1, 1);
    dojo->addDojoRankingData("far", 1500, 0);
    auto* dialog = open(DojoRankingDialog::create());
    ASSERT_NE(dialog, nullptr);
    // A reference to the list shared by the dialog's class, which closing empties; the rows have
    // to be read before the close below.
    const auto& rows = DojoRankingDialog::sharedRows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]->getPlayerId(), "top");
    EXPECT_EQ(rows[1]->getPlayerId(), "me");
    EXPECT_EQ(rows[2]->getPlayerId(), "a");
    UiAnime* top = UiListBaseDialog::getDataSourcePlayer(dialog->getList()->cellAtIndex(0));
    ASSERT_NE(top, nullptr);
    // The first rank is shown by its badge in place of a number, while rank 1500 below gets the
    // plain badge and a number.
    EXPECT_TRUE(shown(top, "ui_badge_rank_1"));
    EXPECT_FALSE(shown(top, "num_rank"));
    EXPECT_EQ(text(top, "systemfont_dojo-rank"), "初段");
    UiAnime* far = UiListBaseDialog::getDataSourcePlayer(dialog->getList()->cellAtIndex(3));
    ASSERT_NE(far, nullptr);
    EXPECT_TRUE(shown(far, "num_rank"));
    EXPECT_TRUE(shown(far, "ui_badge_rank_none"));
    EXPECT_FALSE(shown(far, "ui_badge_rank_3"));
    UiAnime* number = far->playerOfPart("num_set_center:num_rank_1");
    ASSERT_NE(number, nullptr);
    int capped = 0;
    for (engine::Node* child : number->getChildren()) {
        // Reads the number the digits are set to reach, not the one displayed at this moment. For
        // rank 1500 that is 999. Starting from 0 makes the check fail if no digit cell is found.
        if (auto* cell = dynamic_cast<NumberSpriteCell*>(child)) capped = cell->getTargetNumber();
    }
    EXPECT_EQ(capped, 999);
    EXPECT_EQ(text(dialog->getPlayer()->playerOfPart("dlg_dojo_ranking"), "systemfont_season"), "第3季");
    dialog->close(RESULT_CANCEL);
    frames(30);
    EXPECT_TRUE(DojoRankingDialog::sharedRows().empty());
}

TEST_F(DojoDialogsTest, TheLevelTableStartsNearThePlayersNextRewards) {
    EXPECT_FLOAT_EQ(DojoRankRewardDialog::initialOffset(20, 30, false), -913);
    EXPECT_FLOAT_EQ(DojoRankRewardDialog::initialOffset(1, 30, false), -2490);
    EXPECT_FLOAT_EQ(DojoRankRewardDialog::initialOffset(99, 30, true), -2610);

    DojoInfo* dojo = DojoInfo::getInstance();
    dojo->dojoLevel = 2;
    auto* dialog = open(DojoRankRewardDialog::create());
    ASSERT_NE(dialog, nullptr);
    ListLayer* list = dialog->getList();
    ASSERT_NE(list, nullptr);
    // One row for each level in the reward table, not one for each level up to 30.
    EXPECT_EQ(list->getDataSource()->numberOfCellsInTableView(list), 3);
    // Never scrolled past either end of the list.
    EXPECT_GE(list->getContentOffset().y, std::min(list->minContainerOffset().y, 0.0f));
    EXPECT_LE(list->getContentOffset().y, std::max(list->maxContainerOffset().y, 0.0f));
    // Index 1 is level 2, the player's own level, so a level counts as reached as soon as it is
    // equalled. Index 2 is level 30, still ahead.
    UiAnime* reached = UiListBaseDialog::getDataSourcePlayer(list->cellAtIndex(1));
    UiAnime* ahead = UiListBaseDialog::getDataSourcePlayer(list->cellAtIndex(2));
    ASSERT_NE(reached, nullptr);
    ASSERT_NE(ahead, nullptr);
    EXPECT_TRUE(shown(reached, "ui_mission_img_done"));
    EXPECT_TRUE(shown(reached, "ui_badge_clear"));
    EXPECT_FALSE(shown(reached, "ui_mission_img_none"));
    EXPECT_FALSE(shown(ahead, "ui_mission_img_done"));
    EXPECT_TRUE(shown(ahead, "ui_mission_img_none"));
    EXPECT_EQ(text(ahead, "systemfont_dojo-rank"), "30段");
}

// A season reward dialog needs a finished season waiting to be shown.
TEST_F(DojoDialogsTest, NoSeasonRewardWithoutAFinishedSeason) {
    DojoInfo* dojo = DojoInfo::getInstance();
    // The fixture does not reset the season result, so one left by an earlier test would make
    // create() succeed here.
    dojo->clearDojoSeasonFinishResult();
    EXPECT_EQ(DojoGetRewardDialog::create(), nullptr);
    dojo->setDojoSeasonFinishResult(true, "dj003", 12, "我", 1, 0, 4);
    dojo->setDojoSeasonFinishResultReward(512, 10, 0);
    engine::RefPtr<DojoGetRewardDialog> dialog(DojoGetRewardDialog::create());
    ASSERT_NE(dialog.get(), nullptr);
    EXPECT_EQ(DojoGetRewardDialog::sharedResult().amount, 10);
    dojo->clearDojoSeasonFinishResult();
}

// The player's own picture stands in the own row of the season result and of the ranking, not the empty frame of
// the slot for others' pictures.
TEST_F(DojoDialogsTest, TheSeasonResultShowsThePlayersOwnPicture) {
    auto me = std::make_unique<PlayerData>();
    me->playerId = "me";
    me->userName = "我";
    me->pictureId = 1;
    GameManager::getInstance()->setMyPlayerData(std::move(me));
    DojoInfo* dojo = DojoInfo::getInstance();
    dojo->setDojoSeasonFinishResult(true, "dj003", 12, "我", 1, 0, 4);
    dojo->setDojoSeasonFinishResultReward(512, 10, 0);
    auto* dialog = open(DojoGetRewardDialog::create());
    // Cleared before the first ASSERT, which leaves the test at once when it fails and would carry
    // the result into later tests.
    dojo->clearDojoSeasonFinishResult();
    ASSERT_NE(dialog, nullptr);
    UiAnime* row = dialog->getPlayer()->playerOfPart("dlg_dojo_reward")->playerOfPart("set_user_dojo-rank");
    ASSERT_NE(row, nullptr);
    const int luminance = pictureLuminance(row->playerOfPart("set_usericon:usericon_1"));
    // Also ahead of the ASSERT and the skip below, but after the picture has been measured.
    GameManager::getInstance()->clearMyPlayerData();
    ASSERT_NE(luminance, -1) << "the picture is attached";
    // The values -1 (no picture) and -2 (no renderer) are both under 200 and would pass the last
    // comparison, so they must be sorted out before it.
    if (luminance == -2) GTEST_SKIP() << "no renderer";
    EXPECT_LT(luminance, 200);
}

TEST_F(DojoDialogsTest, TheRankingsOwnRowShowsThePlayersOwnPicture) {
    DojoInfo* dojo = DojoInfo::getInstance();
    dojo->addDojoPlayer("me", "我", 0, "", 1, 0, 0, 0, 0, 0, 0, 0, 0, {}, {});
    // The one ranking entry, so the own row is at index 0 whatever its rank.
    dojo->addDojoRankingData("me", 5, 7);
    auto* dialog = open(DojoRankingDialog::create());
    ASSERT_NE(dialog, nullptr);
    UiAnime* row = UiListBaseDialog::getDataSourcePlayer(dialog->getList()->cellAtIndex(0));
    ASSERT_NE(row, nullptr);
    const int luminance = pictureLuminance(row->playerOfPart("set_usericon:usericon_1"));
    ASSERT_NE(luminance, -1) << "the picture is attached";
    if (luminance == -2) GTEST_SKIP() << "no renderer";
    EXPECT_LT(luminance, 200);
}

}  // namespace

namespace {

// A player of few seasons has a record list whose panel ends under the rows; five and more fill the list's view,
// which reaches to the panel's foot, and scroll.
TEST_F(DojoDialogsTest, TheRecordListsPanelEndsUnderItsRows) {
    // Five rows of 90 fill the view of 450. The heights expected for 1, 2 and 6 seasons are 90,
    // 180 and 450, the last cut down from 540.
    constexpr float ROW = 90, VIEW = 450;
    GameManager::getInstance()->setMyPlayerData(std::make_unique<PlayerData>());
    DojoInfo* dojo = DojoInfo::getInstance();
    for (int seasons : {1, 2, 6}) {
        SCOPED_TRACE(seasons);
        // Without this the records would add up over the rounds, to 1, 3 and 9 rows.
        dojo->clearDojoRecordData();
        for (int k = 0; k < seasons; ++k) {
            auto record = std::make_unique<DojoRecordData>();
            record->setEventId("dj003");
            record->setDojoLevel(k + 1);
            record->setRecordDate(k);
            dojo->dojoRecordDataList.push_back(std::move(record));
        }
        auto* dialog = open(DojoRecordlistDialog::create());
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->getList(), nullptr);
        const float shown = std::min(float(seasons) * ROW, VIEW);
        EXPECT_FLOAT_EQ(dialog->getList()->getViewSize().height, shown);
        const auto panel = worldBox(dialog->getPlayer()->getPart("panel"), true);
        // The list's origin in world space is its lower edge, comparable with the panel's lower
        // edge in panel[1]. The rows must end between 10 and 60 units above it, so a panel left at
        // full height fails with few seasons.
        const float rowsFoot = dialog->getList()->convertToWorldSpace({}).y;
        EXPECT_GT(rowsFoot, panel[1] + 10) << "the rows inside the panel";
        EXPECT_LT(rowsFoot, panel[1] + 60) << "the panel ends under the rows";
        // Each round closes its dialog and lets it go before the next one is built from new
        // records.
        dialog->close(RESULT_CANCEL);
        frames(30);
    }
    // TearDown touches neither the records nor the player's data, so both are cleared here.
    dojo->clearDojoRecordData();
    GameManager::getInstance()->clearMyPlayerData();
}

}  // namespace
