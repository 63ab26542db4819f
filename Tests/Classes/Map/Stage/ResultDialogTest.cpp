// The stage result dialog on the real "ui_menu_stage_01_normal" project: which codes count as a clear, the
// look and buttons of each outcome, the coins capped at 999, the guide character's chain by flags, the stage
// number and world rank that come with the ranking answer, and the high-score notice that holds the buttons.
#include <gtest/gtest.h>

#include "Classes/UI/UiFixture.h"
#include "Core/GameEvent.h"
#include "Core/LocalizedManager.h"
#include "Data/Info/GameData.h"
#include "Data/Info/StageInfo.h"
#include "Map/OvertakeDialogs.h"
#include "Map/Stage/OvertakeHighScoreDialog.h"
#include "Map/Stage/ResultDialog.h"
#include "Net/HttpInfo.h"
#include "Net/NetServices.h"
#include "Tools/bench/BoardStage.h"
#include "UI/NumberSpriteCell.h"

namespace {

class ResultDialogTest : public uitest::UiScreen {
protected:
    ResultDialog* open(ECreateCode code, int score, MapInfo::EMapType map = MapInfo::NORMAL, bool trial = false) {
        board_stage::Stage stage;
        stage.stars[0] = 1000;
        stage.stars[1] = 2000;
        stage.stars[2] = 3000;
        board_stage::load(stage);
        GameData::getInstance()->score = score;
        GameData::getInstance()->setLastMapType(map);
        // A trial, such as the stage window's trial button leaves behind, has a look of its own.
        GameData::getInstance()->setIsTrialStage(trial);
        StageInfo::getInstance()->clearStageRewardList();
        StageInfo::getInstance()->addStageReward(511, 1200);
        ResultDialog* dialog = ResultDialog::createWithCode(code);
        EXPECT_NE(dialog, nullptr);
        if (dialog) BaseDialog::openDialog(dialog, [this](EResultCode result) { closedWith = result; });
        frames(1);
        return dialog;
    }
    static NumberSpriteCell* numberOf(UiAnime* player, const std::string& part) {
        UiAnime* nested = player->playerOfPart(part);
        for (engine::Node* child : nested->getChildren()) {
            if (auto* number = dynamic_cast<NumberSpriteCell*>(child)) return number;
        }
        return nullptr;
    }
    static bool shown(UiAnime* player, const std::string& part) {
        return player->hasPart(part) && player->getPart(part)->isPartVisible();
    }
    // What the base does when the stage ranking answers: the rows, the rank's listeners, the last pending step.
    static void answerRanking(ResultDialog* dialog, int worldRank) {
        StageInfo::getInstance()->worldRank = worldRank;
        EventManager::dispatch(GameEvent::UPDATE_RANKING);
        dialog->updateList();
        dialog->checkAndSetTappable();
    }
    // The ranking request stays queued and its answer is handed in by `answerRanking`, so no request meets a
    // missing server while the test's frames run.
    void SetUp() override {
        uitest::UiScreen::SetUp();
        // A high score or a world record another test's result left would hold the buttons off.
        NetServices::get().setStageRecordFlags({});
        HttpInfo::getInstance()->removeAllQueue();
        HttpInfo::getInstance()->pause();
    }
    void TearDown() override {
        NetServices::get().setStageRecordFlags({});
        HttpInfo::getInstance()->removeAllQueue();
        HttpInfo::getInstance()->restart();
        uitest::UiScreen::TearDown();
    }
    int closedWith = -1;
};

TEST_F(ResultDialogTest, OnlyFailedCodesShowTheFailedLook) {
    for (ECreateCode code : {101, 102, 104, 105, 106, 109, 0, 108}) {
        ResultDialog* dialog = open(code, 1500);
        EXPECT_TRUE(dialog->isStageCleared()) << code;
        EXPECT_EQ(dialog->getMotionName(), "dlg_result_clear") << code;
        dialog->removeFromParent();
    }
    ResultDialog* failed = open(103, 500);
    EXPECT_FALSE(failed->isStageCleared());
    EXPECT_EQ(failed->getMotionName(), "dlg_result_failed");
    EXPECT_EQ(failed->getGuidePlayer()->getMotionName(), "failed_wait");
}

TEST_F(ResultDialogTest, AClearShowsScoreAndCappedCoinsAndGoesOnWithNext) {
    ResultDialog* dialog = open(105, 2500);
    UiAnime* player = dialog->getPlayer();
    EXPECT_EQ(numberOf(player, "num_9digit")->getTargetNumber(), 2500);
    EXPECT_EQ(numberOf(player, "num_3digit")->getTargetNumber(), 999);
    frames(240);
    ASSERT_TRUE(dialog->areButtonsEnabled());
    // The ranking's answer is the last step the dialog waits for before it takes taps.
    EXPECT_FALSE(dialog->isTapable());
    answerRanking(dialog, 12);
    EXPECT_TRUE(dialog->isTapable());
    tapButton(player, "result_next");
    frames(60);
    EXPECT_EQ(closedWith, RESULT_NEXT);
}

// The title bar's flag challenge captions stand clear of the star beside them.
TEST_F(ResultDialogTest, AChallengeCaptionClearsItsStar) {
    const std::pair<const char*, const char*> captions[] = {{"high_caption", "ui_dialog_parts_stage"},
                                                            {"rainbow_caption", "rainbow_star"}};
    for (auto [caption, star] : captions) {
        ResultDialog* dialog = open(105, 2500);
        UiAnime* player = dialog->getPlayer();
        ASSERT_TRUE(player->hasPart(caption) && player->hasPart(star)) << caption;
        // A text part draws its words in a label of its own.
        ASSERT_FALSE(player->getPart(caption)->getChildren().empty()) << caption;
        const auto text = worldBox(player->getPart(caption)->getChildren().front(), false);
        const auto mark = worldBox(player->getPart(star), true);
        EXPECT_GT(text[2] - text[0], 100.f) << caption;
        EXPECT_GT(text[0], mark[2]) << caption;
        dialog->removeFromParent();
    }
}

// A trial keeps no best score or world rank: its clear shows neither row, where a normal clear shows both.
TEST_F(ResultDialogTest, ATrialClearShowsNoBestScoreOrRank) {
    for (bool trial : {false, true}) {
        ResultDialog* dialog = open(trial ? 106 : 101, 2500, MapInfo::NORMAL, trial);
        UiAnime* player = dialog->getPlayer();
        frames(30);
        EXPECT_EQ(dialog->getMotionName(), trial ? "dlg_result_clear_trial" : "dlg_result_clear");
        for (const char* part : {"row_90", "caption_90", "num_set_right:num_9digit_1", "row_10", "caption_10"})
            EXPECT_EQ(shown(player, part), !trial) << part << (trial ? " in a trial" : "");
        for (const char* part : {"num_9digit", "coin", "num_3digit"}) EXPECT_TRUE(shown(player, part)) << part;
        dialog->removeFromParent();
        GameData::getInstance()->setIsTrialStage(false);
    }
}

TEST_F(ResultDialogTest, TheGuideBouncesOncePerFlagUpToThree) {
    // Below the first star score a clear still counts one flag.
    const std::pair<int, const char*> chains[] = {
        {500, "clear_wait1"}, {1500, "clear_wait1"}, {2500, "clear_wait2"}, {3500, "clear_wait3"}};
    for (auto [score, wait] : chains) {
        ResultDialog* dialog = open(105, score);
        frames(300);
        EXPECT_EQ(dialog->getGuidePlayer()->getMotionName(), wait) << score;
        dialog->removeFromParent();
    }
}

}  // namespace

TEST_F(ResultDialogTest, TheStageNumberShowsAtOnceAndTheWorldRankWithTheRanking) {
    // Chinese puts the rank after its own word; language 0 shows the number alone.
    const char* rankNumber = LocalizedManager::getInstance()->getCurrentLanguage() != 0 ? "num_set_right:num_7digit_1"
                                                                                        : "num_set_right:num_7digit_2";
    const std::pair<int, const char*> ranks[] = {
        {42, rankNumber}, {-1, "ui_txt_num_rank_out"}, {10000000, "ui_txt_num_rank_out"}};
    for (auto [rank, part] : ranks) {
        ResultDialog* dialog = open(105, 2500);
        UiAnime* player = dialog->getPlayer();
        EXPECT_EQ(numberOf(dialog->getLayout(), "num_set_l:num_prepare_stage_1")->getTargetNumber(), 1);
        EXPECT_FALSE(shown(player, "ui_txt_num_rank_out"));
        answerRanking(dialog, rank);
        EXPECT_TRUE(shown(player, part)) << rank;
        if (rank == 42) {
            EXPECT_EQ(numberOf(player, part)->getTargetNumber(), 42);
        }
        dialog->removeFromParent();
    }
}

// The empty rank mark stands till the rank comes and goes with it. One the part lost before the answer, to a node
// that keeps it or for good, is not touched then.
TEST_F(ResultDialogTest, TheEmptyRankMarkGoesWithTheRankAndOneLostBeforeIsLeftAlone) {
    enum class Before { KEPT_ON_THE_PART, TAKEN_ELSEWHERE, FREED };
    for (Before before : {Before::KEPT_ON_THE_PART, Before::TAKEN_ELSEWHERE, Before::FREED}) {
        SCOPED_TRACE(int(before));
        ResultDialog* dialog = open(105, 2500);
        UiPart* rank = dialog->getPlayer()->spriteOfPart("num_rank");
        ASSERT_NE(rank, nullptr);
        engine::RefPtr<engine::Node> mark = rank->getChildByName(ResultDialog::EMPTY_RANK_NAME);
        ASSERT_NE(mark, nullptr);
        engine::RefPtr<engine::Node> elsewhere = engine::Node::create();
        if (before != Before::KEPT_ON_THE_PART) mark->removeFromParent();
        if (before == Before::TAKEN_ELSEWHERE) elsewhere->addChild(mark);
        if (before == Before::FREED) mark = nullptr;
        answerRanking(dialog, 42);
        EXPECT_EQ(rank->getChildByName(ResultDialog::EMPTY_RANK_NAME), nullptr);
        if (before == Before::KEPT_ON_THE_PART) {
            EXPECT_EQ(mark->getParent(), nullptr) << "gone with the rank";
        } else if (before == Before::TAKEN_ELSEWHERE) {
            EXPECT_EQ(mark->getParent(), elsewhere.get()) << "left where it went";
        }
        dialog->removeFromParent();
    }
}

// A ranking answer with no record card hides the friends' strip (a boss stage's result has none either): the
// panel closes up by it, the buttons right under the coins and the panel's foot under the buttons.
TEST_F(ResultDialogTest, WithoutTheFriendsStripTheButtonsStandRightUnderTheCoins) {
    StageInfo::getInstance()->worldRecordPlayer.reset();
    StageInfo::getInstance()->monthlyBestScorePlayer.reset();
    ResultDialog* dialog = open(105, 2500);
    frames(30);
    UiAnime* player = dialog->getPlayer();
    auto faceOf = [player] { return worldBox(player->playerOfPart("result_next")->getPart("face"), true); };
    const auto band = worldBox(dialog->getLayout()->playerOfPart("scroll_ranking")->getPart("band"), true);
    EXPECT_LT(faceOf()[3], band[1]) << "with the strip the buttons stand under it";
    answerRanking(dialog, -1);
    frames(2);
    ASSERT_FALSE(shown(dialog->getLayout(), "scroll_ranking"));
    const auto coin = worldBox(player->getPart("coin"), true), face = faceOf();
    const auto panel = worldBox(player->getPart("panel"), true);
    expectAtPanelFoot(face, coin[1], panel, 140, 100);
    dialog->removeFromParent();
}

TEST_F(ResultDialogTest, ANewBestScoreIsNoticedBeforeTheButtonsTakeTaps) {
    NetServices::get().setStageRecordFlags({true, false, false});
    ResultDialog* dialog = open(105, 2500);
    answerRanking(dialog, 3);
    frames(300);
    OvertakeHighScoreDialog* notice = nullptr;
    for (engine::Node* child : dialogLayer_->getChildren())
        if (auto* found = dynamic_cast<OvertakeHighScoreDialog*>(child)) notice = found;
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(dialog->areButtonsEnabled());
    // Sharing always brings 50 coins, shown in the two-place number.
    UiAnime* badge = notice->getPlayer()->playerOfPart("badge_share_gift:badge_share_coin_2");
    EXPECT_TRUE(shown(badge, "num_set_right:num_2digit_1"));
    EXPECT_FALSE(shown(badge, "num_set_right:num_3digit_1"));
    EXPECT_EQ(numberOf(badge, "num_set_right:num_2digit_1")->getTargetNumber(), 50);
    for (auto [coins, three] : {std::pair{99, false}, std::pair{100, true}}) {
        OvertakeBaseDialog::showCoinBadge(notice->getPlayer(), "badge_share_gift:badge_share_coin_2", coins);
        EXPECT_EQ(shown(badge, "num_set_right:num_3digit_1"), three) << coins;
        EXPECT_EQ(shown(badge, "num_set_right:num_2digit_1"), !three) << coins;
    }
    tapButton(notice->getPlayer(), "button_common:close2_1");
    frames(60);
    EXPECT_TRUE(dialog->areButtonsEnabled());
    tapButton(dialog->getPlayer(), "result_next");
    frames(60);
    EXPECT_EQ(closedWith, RESULT_NEXT);
}

TEST_F(ResultDialogTest, ADojoResultClosesWhenClearedAndOffersARetryWhenFailed) {
    const struct {
        ECreateCode code;
        const char* motion;
        const char* button;
        EResultCode result;
    } cases[] = {{106, "dlg_result_clear_dojo", "button_close", RESULT_CLOSE},
                 {110, "dlg_result_failed_dojo", "result_retry", RESULT_RETRY}};
    for (const auto& c : cases) {
        closedWith = -1;
        ResultDialog* dialog = open(c.code, 800, MapInfo::DOJO);
        ASSERT_NE(dialog, nullptr) << c.code;
        EXPECT_EQ(dialog->getMotionName(), c.motion);
        // A dojo result waits for no ranking.
        frames(60);
        EXPECT_TRUE(dialog->isTapable()) << c.code;
        tapButton(dialog->getPlayer(), c.button);
        frames(60);
        EXPECT_EQ(closedWith, c.result) << c.code;
    }
}
