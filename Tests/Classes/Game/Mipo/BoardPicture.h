// Board tests on text pictures (the format is in Tools/bench/BoardStage.h): a headless scene with the board
// three containers deep like the play window's, real taps on cells, stepping until the board settles, and the
// check that every occupant stands on the cell that holds it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/UI/UiFixture.h"
#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Data/Info/GameData.h"
#include "Data/Info/StageInfo.h"
#include "Data/Mast/StageSetWallMast.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Base/Clock.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoCellIndex.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Gimmick/MipoGimmick.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Game/Mipo/Piece/MipoBoss.h"
#include "Tools/bench/BoardStage.h"
#include "UI/UiAnime.h"

namespace boardtest {

using Stage = board_stage::Stage;
using board_stage::tokenOf;

// Two pairs far apart, one at the top and one at the bottom; nothing else groups.
constexpr const char* TWO_PAIRS = R"(
    1 1 2 3 4
    2 3 4 5 6
    3 4 5 6 2
    4 5 6 2 3
    5 6 2 4 4
)";

class BoardScreen : public uitest::UiScreen {
protected:
    void SetUp() override {
        UiScreen::SetUp();
        for (const std::string& file : board_stage::boardProjects())
            engine::AnimeDataStore::getInstance().addData(file);
        engine::Random::seed(1);
        GameManager::getInstance()->turnedAround = 0;
        endListener_ = [this](EResultCode code) { ends.push_back(code); };
    }
    void TearDown() override {
        if (holder_) holder_->removeFromParent();
        holder_ = nullptr;
        board = nullptr;
        GameManager::getInstance()->turnedAround = 0;
        board_stage::loadTables("");
        UiScreen::TearDown();
    }

    // Loads the stage, starts a play of it and builds its board from the picture, without pop-ups.
    MipoMatrix* build(const Stage& stage, const std::string& picture) {
        loadStage(stage);
        makeBoard();
        place(picture);
        board->refreshGroup();
        board->setMatrixReady();
        board->setMainWndReady();
        return board;
    }

    void loadStage(const Stage& stage) {
        board_stage::load(stage);
        boardId = stage.boardId;
    }

    // The board three containers below a stand-in window node, like the play window's layout.
    void makeBoard() {
        holder_ = engine::Node::create();
        engine::Node* inner = holder_;
        for (int k = 0; k < 3; ++k) {
            engine::Node* container = engine::Node::create();
            inner->addChild(container);
            inner = container;
        }
        const engine::Size win = director()->getWinSize();
        holder_->setPosition(win.width / 2, win.height / 2);
        rootLayer_->getParent()->addChild(holder_, 1);
        board = MipoMatrix::createWithOnGameEndCallback([this](EResultCode code) { endListener_(code); });
        ASSERT_NE(board, nullptr);
        inner->addChild(board);
    }

    void place(const std::string& text) { ASSERT_EQ(board_stage::place(board, text), ""); }
    std::string picture() const { return board_stage::picture(board, boardId); }
    static std::string normalised(const std::string& text) { return board_stage::normalised(text); }

    // A wall of `id` (151 fixed, 152 protruding) between two cells, as a stage's wall row places it.
    void wall(int i1, int j1, int i2, int j2, int id = 151) {
        StageSetWallMast row;
        row.gimmickId = id;
        row.initialLeftIndex1 = i1;
        row.initialRightIndex1 = j1;
        row.initialLeftIndex2 = i2;
        row.initialRightIndex2 = j2;
        row.phase = 1;
        board->stageSetWall({&row});
        board->refreshGroup();
    }

    // The world point of a cell, where its occupant's button sits.
    engine::Vec2 cellPoint(int i, int j) const { return board->convertToWorldSpace(MipoCellIndex::getPosition(i, j)); }
    // A real tap on a cell: press, one frame, release.
    void tapCell(int i, int j) { tap(cellPoint(i, j)); }

    // Steps until the board waits for a tap again or the stage has ended; false on a time-out.
    bool settle(int maxFrames = 60 * 30) {
        for (int f = 0; f < maxFrames; ++f) {
            frames(1);
            if (!ends.empty()) return true;
            if (board->getStatus() == MipoMatrix::STATUS_WAIT_TAP) return true;
        }
        return false;
    }

    // Steps until the flag is set; false on a time-out.
    bool stepUntil(const bool& flag, int maxFrames = 600) {
        for (int f = 0; f < maxFrames && !flag; ++f) frames(1);
        return flag;
    }
    // A whole refill; it never completes inside the call that starts it.
    ::testing::AssertionResult refill() {
        bool done = false;
        board->mipoFill([&] { done = true; });
        if (done) return ::testing::AssertionFailure() << "the refill completed inside its call";
        if (!stepUntil(done)) return ::testing::AssertionFailure() << "the refill did not end";
        return ::testing::AssertionSuccess();
    }

    // Every occupant stands on a cell that holds it, in the slot of its kind.
    ::testing::AssertionResult occupantsOnCells() const {
        for (MipoCell* cell : board->getCellList()) {
            if (Mipo* piece = cell->getMipo(); piece && piece->getMipoCell() != cell)
                return ::testing::AssertionFailure()
                       << "piece at " << cell->getIndex().i << "," << cell->getIndex().j << " thinks it is elsewhere";
            MipoGimmick* inner = cell->getInnerGimmick();
            if (inner && !inner->isLargeGimmick() && inner->getMipoCell() != cell)
                return ::testing::AssertionFailure()
                       << "gimmick at " << cell->getIndex().i << "," << cell->getIndex().j << " thinks it is elsewhere";
        }
        return ::testing::AssertionSuccess();
    }

    int tapsUsed() const { return GameManager::getInstance()->getGameData()->tapCount; }

    MipoMatrix* board = nullptr;
    int boardId = 5;
    std::vector<EResultCode> ends;

private:
    std::function<void(EResultCode)> endListener_;
    engine::Node* holder_ = nullptr;
};

}  // namespace boardtest
