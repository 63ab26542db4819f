// The board as a whole, on text pictures: its grid, the move chain from a real tap to the next tap, the end
// codes, dead ends and their shuffle, the turn-around, the refill and the clear bonus; and random play on every
// board size that must always come back to a tappable board or exactly one end code.
#include <gtest/gtest.h>

#include <set>

#include "Classes/Game/Mipo/BoardPicture.h"
#include "Data/Info/GameLogData.h"
#include "Data/Info/PlayerData.h"
#include "Data/Mast/StageSetMast.h"
#include "Engine/Base/Log.h"
#include "Game/Mipo/Board/MipoGroup.h"

namespace {

using boardtest::BoardScreen;
using boardtest::Stage;

// Five by five with no empty corner: the smallest board.
const char* const SMALL_FULL = R"(
    1 2 3 4 5
    2 3 4 5 1
    3 4 5 1 2
    4 5 1 2 3
    5 1 2 3 4
)";

// A pair at the top of the smallest board and nothing else that touches; 7 is the mission's piece.
const char* const PAIR_AT_TOP = R"(
    1 1 2 3 4
    2 3 4 5 6
    3 4 5 6 2
    4 5 6 2 3
    5 6 2 3 4
)";
const char* const MISSION_PAIR_AT_TOP = R"(
    7 7 2 3 4
    2 3 4 5 6
    3 4 5 6 2
    4 5 6 2 3
    5 6 2 3 4
)";

class BoardTest : public BoardScreen {};

TEST_F(BoardTest, GridSizesLinksAndPositions) {
    const int expected[] = {25, 34, 43, 52, 61};
    for (int id = 1; id <= 5; ++id) {
        Stage stage;
        stage.boardId = id;
        loadStage(stage);
        makeBoard();
        ASSERT_EQ(board->getCellList().size(), size_t(expected[id - 1])) << "board " << id;
        EXPECT_EQ(board->getCellList().front(), board->findMatrix(0, 0));
        EXPECT_EQ(board->getCellList().back(), board->findMatrix(id + 3, id + 3));
        for (MipoCell* cell : board->getCellList()) {
            if (MipoCell* x = cell->getFront()) {
                EXPECT_EQ(x->getBack(), cell);
            }
            if (MipoCell* x = cell->getLeftFront()) {
                EXPECT_EQ(x->getRightBack(), cell);
            }
            if (MipoCell* x = cell->getRightFront()) {
                EXPECT_EQ(x->getLeftBack(), cell);
            }
            if (MipoCell* x = cell->getRight()) {
                EXPECT_EQ(x->getLeft(), cell);
            }
        }
        EXPECT_EQ(board->findMatrix(id + 4, 0), nullptr);
        EXPECT_FALSE(board->existBoss());
        EXPECT_EQ(board->getGoalSprite(), nullptr);
        board->removeFromParent();
    }
    EXPECT_EQ(MipoCellIndex::getPosition(0, 0, 5), engine::Vec2(0, 385));
    EXPECT_EQ(MipoCellIndex::getPosition(8, 8, 5), engine::Vec2(0, -399));
}

TEST_F(BoardTest, StartNeedsBothFlags) {
    loadStage(Stage{});
    makeBoard();
    EXPECT_FALSE(board->setMainWndReady());
    EXPECT_EQ(board->getStatus(), MipoMatrix::STATUS_NOT_STARTED);
    EXPECT_TRUE(board->setMatrixReady());
    EXPECT_EQ(board->getStatus(), MipoMatrix::STATUS_WAIT_TAP);
}

TEST_F(BoardTest, SetUpFillsEveryFreeCellWithAPair) {
    Stage stage;
    stage.boardId = 3;
    loadStage(stage);
    makeBoard();
    bool done = false;
    board->initStageSet([&] { done = true; });
    board->setMainWndReady();
    ASSERT_TRUE(stepUntil(done));
    EXPECT_EQ(board->getStatus(), MipoMatrix::STATUS_WAIT_TAP);
    for (MipoCell* cell : board->getCellList()) EXPECT_TRUE(cell->getMipo()) << board_stage::tokenOf(cell);
    EXPECT_FALSE(board->getGroups().empty());
    EXPECT_TRUE(occupantsOnCells());
}

// Rows of a stage that name cells outside the board are left out, beside the rows that fit; walls too.
TEST_F(BoardTest, RowsOutsideTheBoardAreSkipped) {
    Stage stage;
    stage.boardId = 1;
    build(stage, R"(
        1 2 3 4 5
        2 3 4 5 1
        3 4 - 1 2
        4 5 1 2 3
        5 1 2 3 4
    )");
    StageSetMast outside, inside;
    outside.gimmickId = 101;
    outside.initialLeftIndex = 7;
    outside.initialRightIndex = 7;
    inside.gimmickId = 101;
    inside.initialLeftIndex = 2;
    inside.initialRightIndex = 2;
    bool done = false;
    board->stageSet({&outside, &inside}, [&] { done = true; });
    ASSERT_TRUE(stepUntil(done));
    ASSERT_NE(board->findMatrix(2, 2)->getInnerGimmick(), nullptr);
    EXPECT_EQ(board->findMatrix(2, 2)->getInnerGimmick()->getGimmickId(), 101);
    wall(-3, 9, -3, 10);  // touches no cell: nothing happens
    wall(0, 4, 0, 5);     // a border wall on its one cell
    EXPECT_NE(board->findMatrix(0, 4)->getWall(MipoCell::RIGHT_FRONT), nullptr);
    EXPECT_TRUE(occupantsOnCells());
}

// A boss row whose boss has no boss row of its own places no boss and says so: a boss without hit points would
// fall at the first refill and clear the stage unasked.
TEST_F(BoardTest, ABossWithoutItsBossRowIsNotPlaced) {
    Stage stage;
    stage.boardId = 1;
    build(stage, R"(
        1 2 3 4 5
        2 - - 5 1
        3 - - 1 2
        4 5 1 2 3
        5 1 2 3 4
    )");
    StageSetMast bossRow;
    bossRow.gimmickId = 99999;
    bossRow.bossId = 4;
    bossRow.initialLeftIndex = 1;
    bossRow.initialRightIndex = 1;
    std::vector<std::string> lines;
    engine::LogSink previous = engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    bool done = false;
    board->stageSet({&bossRow}, [&] { done = true; });
    engine::setLogSink(previous);
    EXPECT_TRUE(done);
    EXPECT_FALSE(board->existBoss());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("boss 4"), std::string::npos) << lines[0];
    ASSERT_TRUE(refill());
    EXPECT_TRUE(ends.empty());
    for (MipoCell* cell : board->getCellList()) EXPECT_TRUE(cell->getMipo()) << board_stage::tokenOf(cell);
}

// A tap on a pair deletes it, the board refills, and the next tap is awaited with one tap used.
TEST_F(BoardTest, TapOnAPairRunsTheWholeMove) {
    Stage stage;
    stage.boardId = 1;
    stage.lotted = {7};
    build(stage, PAIR_AT_TOP);
    int tapEnds = 0;
    EventManager holder;
    holder.addListener("event_TapEnd", [&](engine::EventCustom*) { ++tapEnds; });
    tapCell(0, 0);
    EXPECT_EQ(board->getStatus(), MipoMatrix::STATUS_MOVING);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(tapsUsed(), 1);
    EXPECT_EQ(tapEnds, 1);
    EXPECT_TRUE(occupantsOnCells());
    for (MipoCell* cell : board->getCellList()) EXPECT_TRUE(cell->getMipo()) << board_stage::tokenOf(cell);
    const auto& logs = GameManager::getInstance()->getGameLogData()->deleteLogList;
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs.back()->gimmickId, 1);
    EXPECT_EQ(logs.back()->deleteCount, 2);
}

// An item or a skill can regroup the board while it waits for a tap and shows its idle hint: the hint stops
// with the group it stood on, and the next one comes from the new groups.
TEST_F(BoardTest, RegroupingStopsTheIdleHint) {
    Stage stage;
    stage.boardId = 1;
    build(stage, PAIR_AT_TOP);
    const auto guided = [this] {
        int count = 0;
        for (MipoCell* cell : board->getCellList()) {
            Mipo* piece = cell->getMipo();
            const int type = piece ? piece->getAnimeType() : 0;
            if (type == MipoBase::ANIME_GUIDE_1 || type == MipoBase::ANIME_GUIDE_2) ++count;
        }
        return count;
    };
    ASSERT_EQ(board->getStatus(), MipoMatrix::STATUS_WAIT_TAP);
    for (int frame = 0; frame < 7 * 60; ++frame) board->update(1.f / 60);
    ASSERT_EQ(guided(), 2) << "the pair is hinted after six idle seconds";
    board->refreshGroup();
    EXPECT_EQ(guided(), 0);
    for (int frame = 0; frame < 3 * 60; ++frame) board->update(1.f / 60);
    EXPECT_EQ(guided(), 2) << "the new pair is hinted";
}

TEST_F(BoardTest, TapsThatDoNotCount) {
    Stage stage;
    stage.boardId = 1;
    build(stage, SMALL_FULL);
    // A single piece is in no group.
    tapCell(2, 2);
    EXPECT_EQ(board->getStatus(), MipoMatrix::STATUS_WAIT_TAP);
    EXPECT_EQ(tapsUsed(), 0);
    // No status but 1 takes taps.
    for (int status : {0, 2, 3, 4, 7, 9, 10}) {
        board->setStatus(status);
        board->mipoOnTapped(board->findMatrix(0, 0)->getMipo());
        EXPECT_EQ(tapsUsed(), 0) << status;
    }
}

// With one tap left, a move that clears nothing fails the stage with 111 and sends no tap end.
TEST_F(BoardTest, OutOfTapsFailsWith111) {
    Stage stage;
    stage.boardId = 1;
    stage.moves = 1;
    stage.lotted = {7};
    build(stage, PAIR_AT_TOP);
    tapCell(0, 0);
    ASSERT_TRUE(settle());
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], RESULT_STAGE_FAILED);
}

// Clearing on the last tap with nothing left to convert ends with 109; with taps left the remaining taps
// become special pieces and the stage ends with 110.
TEST_F(BoardTest, ClearEndsWith109Or110) {
    for (int moves : {1, 4}) {
        Stage stage;
        stage.boardId = 1;
        stage.moves = moves;
        stage.lotted = {7};
        stage.missions = R"({"stageId": 1, "stageMissionId": 1, "gimmickId": 1, "mipoId": 0, "bossId": 0,
                             "count": 2, "phase": 1})";
        build(stage, MISSION_PAIR_AT_TOP);
        tapCell(0, 0);
        for (int f = 0; f < 60 * 60 && ends.empty(); ++f) frames(1);
        ASSERT_EQ(ends.size(), 1u) << moves;
        EXPECT_EQ(ends[0], moves == 1 ? RESULT_STAGE_CLEAR : RESULT_STAGE_CLEAR_SPECIAL) << moves;
        EXPECT_EQ(board->getStatus(), MipoMatrix::STATUS_CLEARED);
        EXPECT_EQ(tapsUsed(), moves);
        ends.clear();
        board->removeFromParent();
    }
}

// The first dead end of a move shuffles so that a pair touches; a second one in the same move fails with 112.
TEST_F(BoardTest, DeadEndShufflesOnceThenFails) {
    Stage stage;
    stage.boardId = 1;
    build(stage, SMALL_FULL);
    EXPECT_TRUE(board->getGroups().empty());
    bool done = false;
    board->refreshGroup([&] { done = true; });
    EXPECT_TRUE(board->isShuffledThisMove());
    ASSERT_TRUE(stepUntil(done));
    EXPECT_FALSE(board->getGroups().empty());
    EXPECT_TRUE(occupantsOnCells());

    // A second dead end in the same move: the banner, then 112, and the completion is not run.
    for (MipoCell* cell : board->getCellList())
        cell->getMipo()->setMipoId(cell->getIndex().i * 5 + cell->getIndex().j + 1, 1);
    done = false;
    board->refreshGroup([&] { done = true; });
    frames(120);
    EXPECT_FALSE(done);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], RESULT_STAGE_FAILED_DEAD_END);
}

// A cell that holds a piece and a movable gimmick over it keeps both through a shuffle, and every other occupant
// ends on the cell that holds it: none is pushed off by one put in its place.
TEST_F(BoardTest, AShuffleKeepsEveryOccupantOnItsCell) {
    Stage stage;
    stage.boardId = 1;
    build(stage, SMALL_FULL);
    MipoCell* shared = board->findMatrix(2, 2);
    Mipo* underneath = shared->getMipo();
    board->addGimmick(board->findMatrix(0, 0), 201, 1, 0);  // a macaron alone on its cell: it moves
    board->findMatrix(0, 0)->getMipo()->removeFromCell();
    MipoGimmick* over = board->addGimmick(shared, 201, 1, 0);
    board->refreshGroup();
    ASSERT_TRUE(board->getGroups().empty());
    std::set<MipoBase*> before;
    for (MipoCell* cell : board->getCellList())
        for (MipoBase* o : {static_cast<MipoBase*>(cell->getMipo()), static_cast<MipoBase*>(cell->getInnerGimmick())})
            if (o) before.insert(o);

    bool done = false;
    board->refreshGroup([&] { done = true; });
    ASSERT_TRUE(stepUntil(done));
    EXPECT_FALSE(board->getGroups().empty());
    EXPECT_EQ(shared->getMipo(), underneath);
    EXPECT_EQ(shared->getInnerGimmick(), over);
    EXPECT_TRUE(occupantsOnCells());
    std::set<MipoBase*> after;
    for (MipoCell* cell : board->getCellList())
        for (MipoBase* o : {static_cast<MipoBase*>(cell->getMipo()), static_cast<MipoBase*>(cell->getInnerGimmick())})
            if (o) after.insert(o);
    EXPECT_EQ(after, before);
}

// The shuffle draws from the stage's random engine: the same seed deals the same board, so replays repeat.
TEST_F(BoardTest, DeadEndShuffleRepeatsWithTheSameSeed) {
    const auto shuffled = [this](uint32_t seed) {
        Stage stage;
        stage.boardId = 5;
        // Nine kinds over the 61 cells in stripes, so that no two touching pieces match.
        std::string stripes;
        for (int i = 0; i < 9; ++i) {
            for (int j = 0; j < 9; ++j)
                stripes += board_stage::onBoard(5, i, j) ? std::to_string((i * 3 + j * 5) % 9 + 1) + " " : ". ";
            stripes += "\n";
        }
        build(stage, stripes);
        EXPECT_TRUE(board->getGroups().empty());
        engine::Random::seed(seed);
        bool done = false;
        board->refreshGroup([&] { done = true; });
        EXPECT_TRUE(stepUntil(done));
        std::string dealt = picture();
        board->removeFromParent();
        return dealt;
    };
    const std::string first = shuffled(7);
    EXPECT_EQ(shuffled(7), first);
    EXPECT_NE(shuffled(8), first);
}

// A manual turn costs a tap, flips the flow, refills and is a move of its own: the shuffle that the move before
// it took does not count against it.
TEST_F(BoardTest, ManualTurnAround) {
    Stage stage;
    stage.boardId = 1;
    stage.moves = 3;
    build(stage, SMALL_FULL);
    bool shuffled = false;
    board->refreshGroup([&] { shuffled = true; });
    ASSERT_TRUE(stepUntil(shuffled));
    ASSERT_TRUE(board->isShuffledThisMove());
    ASSERT_TRUE(board->isTurnable());
    board->mipoTurnAroundOnManual();
    EXPECT_EQ(tapsUsed(), 1);
    EXPECT_EQ(GameManager::getInstance()->turnedAround, 1);
    EXPECT_FALSE(board->isShuffledThisMove());
    ASSERT_TRUE(settle());
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(board->getStatus(), MipoMatrix::STATUS_WAIT_TAP);
    EXPECT_TRUE(occupantsOnCells());
}

// The refill runs along the flow, stops at walls and holes keep their cells empty.
TEST_F(BoardTest, RefillFillsEveryEmptyCellExceptHoles) {
    Stage stage;
    stage.boardId = 1;
    stage.lotted = {9};
    build(stage, R"(
        - - 2 3 4
        2 # 4 5 6
        3 4 - 6 2
        4 5 6 - 3
        5 6 2 3 -
    )");
    ASSERT_TRUE(refill());
    // Occupants come in from the front (higher j) and move toward the back; new ones enter at the front end.
    EXPECT_EQ(normalised(picture()), normalised(R"(
        2 3 4 9 9
        2 # 4 5 6
        3 4 6 2 9
        4 5 6 3 9
        5 6 2 3 9
    )"));
    EXPECT_TRUE(occupantsOnCells());
}

// A wall between two same pieces splits their group, and the refill does not pass a wall: a cell whose front
// side is walled stays empty.
TEST_F(BoardTest, WallsSplitGroupsAndStopTheRefill) {
    Stage stage;
    stage.boardId = 1;
    stage.lotted = {9};
    build(stage, R"(
        - 1 2 3 4
        2 1 4 5 6
        3 4 5 6 2
        4 5 6 2 3
        5 6 2 3 4
    )");
    ASSERT_NE(board->getMipoGroup(board->findMatrix(0, 1)), nullptr);
    wall(0, 1, 1, 1);
    EXPECT_EQ(board->getMipoGroup(board->findMatrix(0, 1)), nullptr);
    wall(0, 0, 0, 1);
    ASSERT_TRUE(refill());
    EXPECT_EQ(normalised(picture()), normalised(R"(
        - 1 2 3 4
        2 1 4 5 6
        3 4 5 6 2
        4 5 6 2 3
        5 6 2 3 4
    )"));
    EXPECT_TRUE(occupantsOnCells());
}

// Three taps left at the clear: each becomes a special piece worth ten times the chosen pieces' score sum,
// paid into the delete log of the clear's deletions.
TEST_F(BoardTest, ClearBonusPaysTheRemainingTaps) {
    Stage stage;
    stage.boardId = 1;
    stage.moves = 4;
    stage.lotted = {7};
    stage.missions = R"({"stageId": 1, "stageMissionId": 1, "gimmickId": 1, "mipoId": 0, "bossId": 0,
                         "count": 2, "phase": 1})";
    build(stage, MISSION_PAIR_AT_TOP);
    tapCell(0, 0);
    for (int f = 0; f < 60 * 60 && ends.empty(); ++f) frames(1);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], RESULT_STAGE_CLEAR_SPECIAL);
    int paid = 0;
    for (const auto& log : GameManager::getInstance()->getGameLogData()->deleteLogList)
        if (log->clearBonus)
            paid += log->moveScore - int(log->baseScore) - log->chainBonus - log->bossFactorBonus -
                    log->combiBonusScore - log->comboBonus;
    EXPECT_EQ(paid, 3 * 10 * GameManager::getInstance()->getMyPlayerData()->getSumMyMipoScore());
    EXPECT_EQ(board->getResidualTapBonus(), 0);
}

// Seeded random play on every board size: every move ends in a tappable board or in one end code.
TEST_F(BoardTest, RandomPlayAlwaysComesBack) {
    for (int id = 1; id <= 5; ++id) {
        for (uint32_t seed = 1; seed <= 2; ++seed) {
            engine::Random::seed(seed * 100 + id);
            Stage stage;
            stage.boardId = id;
            stage.moves = 12;
            stage.lotted = {1, 2, 3};
            loadStage(stage);
            makeBoard();
            bool ready = false;
            board->initStageSet([&] { ready = true; });
            board->setMainWndReady();
            ASSERT_TRUE(stepUntil(ready)) << id;
            while (ends.empty()) {
                ASSERT_EQ(board->getStatus(), MipoMatrix::STATUS_WAIT_TAP) << "board " << id;
                ASSERT_FALSE(board->getGroups().empty());
                MipoGroup* group = board->getGroups()[engine::Random::next() % board->getGroups().size()];
                MipoCell* cell = group->getCells().front();
                tapCell(cell->getIndex().i, cell->getIndex().j);
                ASSERT_TRUE(settle()) << "board " << id << " hung after " << tapsUsed() << " taps";
                ASSERT_TRUE(occupantsOnCells());
            }
            EXPECT_EQ(ends.size(), 1u);
            frames(120);
            EXPECT_EQ(ends.size(), 1u) << "a second end code";
            ends.clear();
            board->removeFromParent();
        }
    }
}

}  // namespace
