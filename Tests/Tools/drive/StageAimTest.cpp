// The aim way on a real board: what the press preview of each group deletes is weighed against what the
// missions still want, so a group of a nearly finished kind gives way to a smaller one of a kind still wanted.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "Game/Mipo/Board/DeleteMipoGroupInfo.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoGroup.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Tools/bench/BoardStage.h"
#include "Tools/drive/BoardScene.h"
#include "Tools/drive/Driver.h"
#include "Tools/drive/StageRun.h"

namespace {

// Kind 1 in a block of six, kind 2 in a block of four, the rest of kinds 3 to 5.
const char* const PICTURE = R"(
    1 1 1 3 4
    1 1 1 4 3
    2 2 5 3 4
    2 2 4 5 3
    3 4 5 3 4)";

int kindOf(MipoMatrix* board, int group) {
    return board->getGroups()[size_t(group)]->getCells().front()->getMipo()->getMipoId();
}

TEST(StageAimTest, PiecesPastWhatAMissionWantsCountForNothing) {
    drive::Options options;
    options.packageDir = MIPO_PACKAGE_DIR;
    const std::filesystem::path shots =
        std::filesystem::temp_directory_path() / ("stage_aim_test_" + std::to_string(::getpid()));
    options.shotsDir = shots.string();
    drive::Driver d(options);
    board_stage::Stage stage;
    stage.boardId = 1;
    // Two more of kind 1 finish its mission; kind 2 is wanted without end.
    stage.missions = R"({"stageId": 1, "stageMissionId": 1, "gimmickId": 1, "mipoId": 0, "bossId": 0, "count": 2,
                         "phase": 1},
                        {"stageId": 1, "stageMissionId": 2, "gimmickId": 1, "mipoId": 1, "bossId": 0,
                         "count": 9999, "phase": 1})";
    drive::openBoardScene(d, stage, nullptr);
    MipoMatrix* board = drive::openedBoard();
    board->every([](MipoCell* cell) {
        if (Mipo* piece = cell->getMipo()) piece->removeFromCell();
    });
    ASSERT_EQ(board_stage::place(board, PICTURE), "");
    board->refreshGroup();

    EXPECT_EQ(kindOf(board, drive::pickGroup(board, "mission")), 1) << "the largest of a wanted kind";
    EXPECT_EQ(kindOf(board, drive::pickGroup(board, "aim")), 2) << "four wanted pieces against two";
    EXPECT_EQ(board->getGuideInfo()->getLevelCount(), 0) << "the preview is cleared after the aim";
    std::filesystem::remove_all(shots);
}

}  // namespace
