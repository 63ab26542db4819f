// Every skill type on a real board, once with its apply cue and once with the end cue alone: the completion
// comes exactly once, the skill ends in status 3 with its cue listener gone, and the board takes a tap.
#include <string>

#include "Classes/Game/Mipo/Skill/SkillBoard.h"

namespace skilltest {
namespace {

enum class Cues { Apply, EndOnly, CutIn };

struct Case {
    int type;
    bool success;
    Cues cues;
};

std::string name(const ::testing::TestParamInfo<Case>& info) {
    const char* cues = info.param.cues == Cues::Apply ? "apply" : info.param.cues == Cues::EndOnly ? "end" : "cutin";
    return "type" + std::to_string(info.param.type) + (info.param.success ? "" : "_failed") + "_" + cues;
}

const int TYPES[] = {1,   2,   3,   4,   5,   6,   11,  101, 102, 111, 112, 113, 114, 201,
                     202, 203, 204, 211, 301, 302, 303, 304, 401, 402, 451, 501, 511, 521};
const int CHANCE_TYPES[] = {11, 114, 211, 401, 402};

std::vector<Case> cases() {
    std::vector<Case> out;
    for (int type : TYPES)
        for (Cues cues : {Cues::Apply, Cues::EndOnly}) out.push_back({type, true, cues});
    for (int type : CHANCE_TYPES)
        for (Cues cues : {Cues::Apply, Cues::EndOnly}) out.push_back({type, false, cues});
    return out;
}

// The piece of the sample world that owns each type: piece n carries the n-th type.
std::vector<Case> cutInCases() {
    std::vector<Case> out;
    for (int type : TYPES) out.push_back({type, true, Cues::CutIn});
    return out;
}

int pieceOf(int type) {
    for (int k = 0; k < 28; ++k)
        if (TYPES[k] == type) return k + 1;
    return 0;
}

class SkillRun : public SkillBoard, public ::testing::WithParamInterface<Case> {};

TEST_P(SkillRun, CompletesOnceAndGivesTheBoardBack) {
    const Case c = GetParam();
    // Chocolates beside a piece of kind 1 for the delete skills, empty cells for the space drop.
    fill({{0, 1}, {4, 5}}, {{8, 8}, {7, 8}});
    board_skill::Use u;
    u.type = c.type;
    u.success = c.success;
    u.mipoId = c.cues == Cues::CutIn ? pieceOf(c.type) : 1;
    if (c.cues == Cues::CutIn) {
        // The cut-in's owner is the piece of the sample world; its kind stands where kind 1 stood.
        for (MipoCell* cell : board->getCellList())
            if (cell->getMipo() && cell->getMipo()->getMipoId() == 1) cell->getMipo()->setMipoId(u.mipoId, 1);
        board->refreshGroup();
    }
    if (MipoSkillManager::getInstance()->getNumSkillTarget(c.type) == 1) {
        u.target = targetFor(c.type, u.mipoId);
        ASSERT_NE(u.target, nullptr) << "no target on the board";
    }
    use(u);
    switch (c.cues) {
        case Cues::Apply:
            EXPECT_FALSE(completions > 0 && board->isSkillCueListening());
            cue(11);
            cue(2);
            cue(1, 0, 2);
            cue(1, 99, 0);
            frames(30);
            cue(999);
            break;
        case Cues::EndOnly:
            cue(999);
            break;
        case Cues::CutIn: {
            bool ended = false;
            ASSERT_NE(board_skill::playCutIn(board->getParent(), u.mipoId, [&] { ended = true; }), nullptr);
            ASSERT_TRUE(stepUntil(ended, 300)) << "the cut-in did not end";
            break;
        }
    }
    ASSERT_TRUE(finish()) << "completions " << completions << ", board status " << board->getStatus()
                          << ", skill status " << board->getSkillStatus();
    frames(120);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(board->getSkillStatus(), MipoMatrix::SKILL_NONE);
    EXPECT_FALSE(board->isSkillCueListening());
    EXPECT_TRUE(occupantsOnCells());
    EXPECT_TRUE(takesTap());
}

INSTANTIATE_TEST_SUITE_P(EveryType, SkillRun, ::testing::ValuesIn(cases()), name);
INSTANTIATE_TEST_SUITE_P(EveryCutIn, SkillRun, ::testing::ValuesIn(cutInCases()), name);

// Seeded random play in which every third move is a random skill with its own cut-in, or an item: every move
// ends in a board that takes a tap or in one end code.
TEST_F(SkillBoard, RandomPlayWithSkillsAndItems) {
    for (uint32_t seed = 1; seed <= 3; ++seed) {
        engine::Random::seed(seed);
        boardtest::Stage stage = skillStage();
        stage.moves = 18;
        stage.lotted = {1, 2, 3, 4};
        loadSkillStage(stage);
        makeBoard();
        bool ready = false;
        board->initStageSet([&] { ready = true; });
        board->setMainWndReady();
        ASSERT_TRUE(stepUntil(ready));
        ASSERT_TRUE(settle());
        int move = 0;
        while (ends.empty()) {
            ASSERT_EQ(board->getStatus(), MipoMatrix::STATUS_WAIT_TAP);
            ++move;
            if (move % 3 != 0) {
                ASSERT_FALSE(board->getGroups().empty());
                MipoGroup* group = board->getGroups()[engine::Random::next() % board->getGroups().size()];
                const MipoCellIndex index = group->getCells().front()->getIndex();
                tapCell(index.i, index.j);
                ASSERT_TRUE(settle()) << "seed " << seed << ": a tap hung at move " << move;
                continue;
            }
            const int pick = engine::Random::next() % 31;
            if (pick >= 28) {
                std::vector<MipoCell*> pieces =
                    board->findMatrixList([](MipoCell* c) { return c->getMipo() != nullptr; });
                ASSERT_FALSE(pieces.empty());
                MipoBase* target = pieces[engine::Random::next() % pieces.size()]->getMipo();
                bool done = false;
                board->setStatus(MipoMatrix::STATUS_ITEM_TARGET);
                if (pick == 28) board->applyItemHandbell(target, [&] { done = true; });
                if (pick == 29) board->applyItemSnowDrum(target, [&] { done = true; });
                if (pick == 30) board->applyItemRainbowDrum(target, [&] { done = true; });
                ASSERT_TRUE(stepUntil(done, 60 * 30)) << "seed " << seed << ": item " << pick << " hung";
                if (!ends.empty()) break;
                board->setStatus(MipoMatrix::STATUS_WAIT_TAP);
                continue;
            }
            board_skill::Use u;
            u.type = TYPES[pick];
            u.mipoId = 1 + engine::Random::next() % 4;
            u.success = engine::Random::next() % 2 == 0;
            PlayerMipoData* data = owner(u.type, u.mipoId);
            if (!MipoSkillManager::getInstance()->checkSkillUse(board, data)) continue;
            if (MipoSkillManager::getInstance()->getNumSkillTarget(u.type) == 1) u.target = targetFor(u.type, u.mipoId);
            use(u);
            bool ended = false;
            ASSERT_NE(board_skill::playCutIn(board->getParent(), pieceOf(u.type), [&] { ended = true; }), nullptr);
            ASSERT_TRUE(stepUntil(ended, 300));
            for (int f = 0; f < 60 * 30 && completions == 0; ++f) frames(1);
            ASSERT_EQ(completions, 1) << "seed " << seed << ": skill " << u.type << " did not complete";
            if (!ends.empty()) break;
            ASSERT_TRUE(settle()) << "seed " << seed << ": skill " << u.type << " left the board in status "
                                  << board->getStatus();
            ASSERT_TRUE(occupantsOnCells());
        }
        frames(120);
        EXPECT_EQ(ends.size(), 1u);
        ends.clear();
        board->removeFromParent();
    }
}

}  // namespace
}  // namespace skilltest
