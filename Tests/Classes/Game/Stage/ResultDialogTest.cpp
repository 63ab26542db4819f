// The stage result dialog on the real "ui_menu_stage_01_normal" project: which codes count as a clear, the
// look and buttons of each outcome, the coins capped at 999, and the guide character's chain by flags.
#include <gtest/gtest.h>

#include "Classes/UI/UiFixture.h"
#include "Data/Info/GameData.h"
#include "Data/Info/StageInfo.h"
#include "Game/Stage/ResultDialog.h"
#include "Tools/bench/BoardStage.h"
#include "UI/NumberSpriteCell.h"

namespace {

class ResultDialogTest : public uitest::UiScreen {
protected:
    // Every call loads its own stage, so a test can open several dialogs in turn. The outcome
    // comes from `code` and the flags from `score` against the star scores 1000, 2000 and 3000.
    ResultDialog* open(ECreateCode code, int score) {
        board_stage::Stage stage;
        stage.stars[0] = 1000;
        stage.stars[1] = 2000;
        stage.stars[2] = 3000;
        board_stage::load(stage);
        GameData::getInstance()->score = score;
        // Cleared first so that rewards do not pile up over repeated calls; the one reward of 1200
        // lies above the 999 the coin number can show.
        StageInfo::getInstance()->clearStageRewardList();
        StageInfo::getInstance()->addStageReward(511, 1200);
        ResultDialog* dialog = ResultDialog::createWithCode(code);
        EXPECT_NE(dialog, nullptr);
        if (dialog) BaseDialog::openDialog(dialog, [this](EResultCode result) { closedWith = result; });
        frames(1);
        return dialog;
    }
    // Looks only at the direct children of the player nested in `part` and gives the first number
    // among them, or null if there is none.
    static NumberSpriteCell* numberOf(UiAnime* player, const std::string& part) {
        UiAnime* nested = player->playerOfPart(part);
        for (engine::Node* child : nested->getChildren()) {
            if (auto* number = dynamic_cast<NumberSpriteCell*>(child)) return number;
        }
        return nullptr;
    }
    // Stays -1 until the dialog's close callback has run.
    int closedWith = -1;
};

TEST_F(ResultDialogTest, OnlyFailedCodesShowTheFailedLook) {
    // Codes 0 and 108 count as clears too; of the codes tried here only 103 fails.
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
    // The buttons must be enabled before the tap, so the opening motions get 240 frames first.
    frames(240);
    ASSERT_TRUE(dialog->areButtonsEnabled());
    tapButton(player, "result_next");
    frames(60);
    EXPECT_EQ(closedWith, RESULT_NEXT);
}

TEST_F(ResultDialogTest, TheGuideBouncesOncePerFlagUpToThree) {
    // Below the first star score a clear still counts one flag.
    const std::pair<int, const char*> chains[] = {
        {500, "clear_wait1"}, {1500, "clear_wait1"}, {2500, "clear_wait2"}, {3500, "clear_wait3"}};
    // A score of 2500 has passed 1000 and 2000 but not 3000, so its chain ends in "clear_wait2".
    for (auto [score, wait] : chains) {
        ResultDialog* dialog = open(105, score);
        // Long enough for the longest chain, three bounces, to reach its waiting motion.
        frames(300);
        EXPECT_EQ(dialog->getGuidePlayer()->getMotionName(), wait) << score;
        dialog->removeFromParent();
    }
}

}  // namespace
