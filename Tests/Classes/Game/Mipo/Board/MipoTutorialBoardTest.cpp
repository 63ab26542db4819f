// The board while a tutorial step runs: a tap step takes only its marked cells and costs no tap, and a hold step
// selects the marked group, unselects it on its own a little later and lets the step's group go safely after.
#include <gtest/gtest.h>

#include "Classes/Game/Mipo/BoardPicture.h"
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/TutorialManager.h"
#include "Game/Mipo/Board/DeleteMipoGroupInfo.h"
#include "Game/Mipo/Board/MipoGroup.h"
#include "Net/HttpInfo.h"

namespace {

using boardtest::Stage;
using boardtest::TWO_PAIRS;

// Step 2001 is a tap step, 2002 a hold step; both mark the top pair of TWO_PAIRS, (0, 0) and (0, 1).
constexpr const char* TUTORIAL_TABLES = R"(, "MastTutorial": [
    {"tutorialId": 2001, "type": 1, "trigger": 2, "stage": 1, "nextId": 0},
    {"tutorialId": 2002, "type": 11, "trigger": 2, "stage": 1, "nextId": 0}],
  "MastTutorialStageSet": [
    {"tutorialId": 2001, "gimmickId": 1, "mipoIndex": 0, "bossId": 0, "value": 0, "leftIndex": 0, "rightIndex": 0,
     "type": 1},
    {"tutorialId": 2001, "gimmickId": 1, "mipoIndex": 0, "bossId": 0, "value": 0, "leftIndex": 0, "rightIndex": 1,
     "type": 1},
    {"tutorialId": 2002, "gimmickId": 1, "mipoIndex": 0, "bossId": 0, "value": 0, "leftIndex": 0, "rightIndex": 0,
     "type": 1},
    {"tutorialId": 2002, "gimmickId": 1, "mipoIndex": 0, "bossId": 0, "value": 0, "leftIndex": 0, "rightIndex": 1,
     "type": 1}])";

class TutorialBoard : public boardtest::BoardScreen {
protected:
    void SetUp() override {
        BoardScreen::SetUp();
        HttpInfo::getInstance()->pause();  // the tutorial's logs are queued, never sent
    }
    void TearDown() override {
        TutorialManager::getInstance()->skipTutorial(true);
        EventManager::dispatch(GameEvent::TUTORIAL_END, engine::Value(0));
        HttpInfo::getInstance()->removeAllQueue();
        HttpInfo::getInstance()->restart();
        BoardScreen::TearDown();
    }
    // The board of TWO_PAIRS with the step running and the board in its tutorial status.
    void buildWithStep(int step) {
        Stage stage;
        stage.boardId = 1;
        stage.moves = 5;
        stage.tables += TUTORIAL_TABLES;
        build(stage, TWO_PAIRS);
        TutorialManager::getInstance()->startTutorial(step);
        ASSERT_TRUE(TutorialManager::getInstance()->isPlaying());
        board->setStatus(MipoMatrix::STATUS_TUTORIAL);
    }
};

TEST_F(TutorialBoard, ATapStepTakesOnlyItsMarkedCellsAndCostsNoTap) {
    buildWithStep(2001);
    tapCell(4, 4);  // the other pair is not marked
    EXPECT_EQ(board->getStatus(), MipoMatrix::STATUS_TUTORIAL);
    EXPECT_NE(board->findMatrix(4, 4)->getMipo(), nullptr);

    Mipo* marked = board->findMatrix(0, 0)->getMipo();
    tapCell(0, 0);
    EXPECT_EQ(board->getStatus(), MipoMatrix::STATUS_MOVING);
    EXPECT_EQ(board->getTutorialTappedMipo(), marked);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(tapsUsed(), 0);
}

// The hold step's group is the preview's; the timed unselect releases the preview, and the step's own unselect
// that follows must still find its group alive.
TEST_F(TutorialBoard, AHoldStepSelectsTheMarkedGroupAndLetsItGoSafely) {
    buildWithStep(2002);
    int selected = 0, unselected = 0;
    EventManager holder;
    holder.addListener("event_TutorialOnSelectMipo", [&](engine::EventCustom*) { ++selected; });
    holder.addListener("event_TutorialOnSelectedMipo", [&](engine::EventCustom*) { ++unselected; });

    touchDown(cellPoint(0, 0));
    frames(30);  // past the 0.3 s press
    EXPECT_EQ(selected, 1);
    ASSERT_NE(board->getTutorialSelectedGroup(), nullptr);
    EXPECT_GT(board->getGuideInfo()->getLevelCount(), 0);

    frames(120);  // the timed unselect
    EXPECT_EQ(unselected, 1);
    EXPECT_EQ(board->getGuideInfo()->getLevelCount(), 0);
    ASSERT_NE(board->getTutorialSelectedGroup(), nullptr);
    EXPECT_GE(board->getTutorialSelectedGroup()->getReferenceCount(), 1u);
    board->unselectTutoriarSelectedMipoGroup();
    EXPECT_EQ(board->getTutorialSelectedGroup(), nullptr);
    board->unselectTutoriarSelectedMipoGroup();  // a second call does nothing
    touchUp(cellPoint(0, 0));
    frames(2);
}

}  // namespace
