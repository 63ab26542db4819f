// A board for the skill tests: a full board of four kinds in blocks of two, with chocolates and a few empty
// cells where a case needs them; a skill used as the stage window uses it (target mode while it is picked, the
// completion counted, the window's own end of the skill use); the cues of a cut-in sent by hand or by the
// piece's own cut-in.
#pragma once

#include <functional>
#include <vector>

#include "Classes/Game/Mipo/BoardPicture.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerMipoData.h"
#include "Data/Mast/MipoSkillMast.h"
#include "Game/Mipo/Board/MipoGroup.h"
#include "Game/Mipo/Skill/MipoSkillManager.h"
#include "Tools/bench/BoardSkill.h"

namespace skilltest {

class SkillBoard : public boardtest::BoardScreen {
protected:
    void SetUp() override {
        BoardScreen::SetUp();
        ASSERT_TRUE(board_skill::loadProjects());
        holder.addAddScoreEventListener([this](int score, int) { scores.push_back(score); });
    }

    // A stage whose player owns pieces 1 to 28.
    static boardtest::Stage skillStage() {
        boardtest::Stage stage;
        stage.tables += board_skill::pieceTables();
        return stage;
    }
    void loadSkillStage(const boardtest::Stage& stage) {
        loadStage(stage);
        board_skill::ownPieces();
    }

    // Every cell gets a piece of (i / 2 + j / 2) % 4 + 1, but the listed holes, chocolates and empty cells.
    void fill(const std::vector<std::pair<int, int>>& chocolates = {},
              const std::vector<std::pair<int, int>>& empty = {}) {
        loadSkillStage(skillStage());
        makeBoard();
        auto listed = [](const std::vector<std::pair<int, int>>& list, int i, int j) {
            for (const auto& [a, b] : list)
                if (a == i && b == j) return true;
            return false;
        };
        for (MipoCell* cell : board->getCellList()) {
            const int i = cell->getIndex().i, j = cell->getIndex().j;
            if (listed(empty, i, j)) continue;
            if (listed(chocolates, i, j)) {
                board->addGimmick(cell, 401, 1, 0);
                continue;
            }
            board->addMipo(cell, 1, (i / 2 + j / 2) % 4 + 1)->playMipoStop();
        }
        board->refreshGroup();
        board->setMatrixReady();
        board->setMainWndReady();
    }

    // The owned piece whose skill is of `type`.
    PlayerMipoData* owner(int type, int mipoId = 1) {
        mast.type = type;
        mast.skillId = mipoId;
        ownerData.mipoId = mipoId;
        ownerData.activeSkillMast = &mast;
        return &ownerData;
    }

    // The first cell whose piece the skill accepts as its target, or null.
    MipoCell* targetFor(int type, int mipoId = 1) {
        PlayerMipoData* data = owner(type, mipoId);
        for (MipoCell* cell : board->getCellList())
            if (cell->getMipo() && MipoSkillManager::getInstance()->checkSkillTarget(board, cell->getMipo(), data))
                return cell;
        return nullptr;
    }

    // Uses the skill as the stage window does: target mode, the board operation, then the window's own end of the
    // skill use when the operation's completion comes.
    void use(const board_skill::Use& u) {
        completions = 0;
        board->setStatus(MipoMatrix::STATUS_SKILL_TARGET);
        ASSERT_TRUE(board_skill::apply(board, u, [this] {
            ++completions;
            if (board->getStatus() == MipoMatrix::STATUS_SKILL_TARGET) board->setStatus(MipoMatrix::STATUS_WAIT_TAP);
        }));
    }

    static void cue(int type, int subType = 0, int step = 0) {
        EventManager::dispatchPlaySkillEffectEvent(type, subType, step);
    }

    // Steps until the completion came and the board waits for a tap; false on a time-out.
    bool finish(int maxFrames = 60 * 20) {
        for (int f = 0; f < maxFrames; ++f) {
            frames(1);
            if (completions > 0 && board->getStatus() == MipoMatrix::STATUS_WAIT_TAP &&
                board->getSkillStatus() == MipoMatrix::SKILL_NONE)
                return true;
        }
        return false;
    }

    // A tap on the first group counts as a move and the board settles again.
    ::testing::AssertionResult takesTap() {
        if (board->getGroups().empty()) return ::testing::AssertionFailure() << "no group to tap";
        const MipoCellIndex index = board->getGroups().front()->getCells().front()->getIndex();
        const int before = tapsUsed();
        tapCell(index.i, index.j);
        if (!settle()) return ::testing::AssertionFailure() << "the tap's move did not end";
        if (tapsUsed() != before + 1) return ::testing::AssertionFailure() << "the tap did not count";
        return ::testing::AssertionSuccess();
    }

    MipoSkillMast mast;
    PlayerMipoData ownerData;
    EventManager holder;
    std::vector<int> scores;
    int completions = 0;
};

}  // namespace skilltest
