// Every skill type on a real board, once with its apply cue and once with the end cue alone: the completion
// comes exactly once, the skill ends in status 3 with its cue listener gone, and the board takes a tap.
#include <string>

#include "Classes/Game/Mipo/Skill/SkillBoard.h"
#include "Core/Printed.h"
#include "Data/Info/GimmickInfo.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Base/MissLog.h"

namespace skilltest {
namespace {

// Drives skills and items on a full board through two fixtures. SkillRun takes one Case, builds a
// fixed board, applies the skill, feeds it cues by hand or from a cut-in, and then checks that the
// board is usable again. RandomPlay instead plays a whole stage from a seed, mixing taps, skills
// and items until an end code arrives. Both rely on SkillBoard's shared completion counter and
// owner data, which each use of a skill overwrites, so one skill has to finish before the next
// starts.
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

// The order matters: pieceOf() turns a position into a piece number, and RandomPlay indexes the
// array with its random pick. A new type also changes the 28 in pieceOf() and the pick ranges in
// play().
const int TYPES[] = {1,   2,   3,   4,   5,   6,   11,  101, 102, 111, 112, 113, 114, 201,
                     202, 203, 204, 211, 301, 302, 303, 304, 401, 402, 451, 501, 511, 521};
// These types run a second time with success false, which adds 10 cases to the 56 from TYPES.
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

// Piece numbers start at 1, so type 101 at index 7 gives piece 8. An unlisted type gives 0.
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
    // With fill()'s formula, (0, 0) and (4, 4) both hold kind 1, so each chocolate has a kind 1
    // neighbour: (4 / 2 + 4 / 2) % 4 + 1 is 1.
    board_skill::Use u;
    u.type = c.type;
    u.success = c.success;
    u.mipoId = c.cues == Cues::CutIn ? pieceOf(c.type) : 1;
    if (c.cues == Cues::CutIn) {
        // The cut-in's owner is the piece of the sample world; its kind stands where kind 1 stood.
        for (MipoCell* cell : board->getCellList())
            if (cell->getMipo() && cell->getMipo()->getMipoId() == 1) cell->getMipo()->setMipoId(u.mipoId, 1);
        // fill() built the groups from the old kinds. For type 2 the former kind 1 pieces now
        // share kind 2 with others, so the groups have to be rebuilt before the skill reads them.
        board->refreshGroup();
    }
    // The target is picked after the relabelling, because the owner's piece number is part of what
    // checkSkillTarget() is given.
    if (MipoSkillManager::getInstance()->getNumSkillTarget(c.type) == 1) {
        u.target = targetFor(c.type, u.mipoId);
        ASSERT_NE(u.target, nullptr) << "no target on the board";
    }
    use(u);
    switch (c.cues) {
        case Cues::Apply:
            // A skill may complete inside use() without waiting for a cue, but then it must have
            // stopped listening already.
            EXPECT_FALSE(completions > 0 && board->isSkillCueListening());
            cue(11);
            cue(2);
            // Successful and failed cases both get the regular apply cue and the one with 99, so a
            // skill must cope with the cue meant for the other outcome and still complete once.
            cue(1, 0, 2);
            cue(1, 99, 0);
            frames(30);
            cue(999);
            break;
        case Cues::EndOnly:
            cue(999);
            break;
        case Cues::CutIn: {
            // The callback holds a reference to this local, so the wait for it stays inside the
            // same block.
            bool ended = false;
            ASSERT_NE(board_skill::playCutIn(board->getParent(), u.mipoId, [&] { ended = true; }), nullptr);
            ASSERT_TRUE(stepUntil(ended, 300)) << "the cut-in did not end";
            break;
        }
    }
    ASSERT_TRUE(finish()) << "completions " << completions << ", board status " << board->getStatus()
                          << ", skill status " << board->getSkillStatus();
    // finish() returns at the first completion. The extra frames let a late second one arrive
    // before the count is checked.
    frames(120);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(board->getSkillStatus(), MipoMatrix::SKILL_NONE);
    EXPECT_FALSE(board->isSkillCueListening());
    EXPECT_TRUE(occupantsOnCells());
    // The tap comes last because it changes the board the checks above look at.
    EXPECT_TRUE(takesTap());
}

INSTANTIATE_TEST_SUITE_P(EveryType, SkillRun, ::testing::ValuesIn(cases()), name);
INSTANTIATE_TEST_SUITE_P(EveryCutIn, SkillRun, ::testing::ValuesIn(cutInCases()), name);

// Seeded random play in which every third move is a random skill with its own cut-in, or an item: every move
// ends in a board that takes a tap or in one end code.
class RandomPlay : public SkillBoard {
protected:
    // Plays one stage to its end. The ASSERT macros leave only this method, so callers test
    // HasFatalFailure() afterwards.
    void play(uint32_t seed, const boardtest::Stage& stage) {
        // Seeding comes before the board is made, so a failure message's seed is enough to replay
        // the run.
        engine::Random::seed(seed);
        loadSkillStage(stage);
        makeBoard();
        bool ready = false;
        board->initStageSet([&] { ready = true; });
        board->setMainWndReady();
        ASSERT_TRUE(stepUntil(ready));
        ASSERT_TRUE(settle());
        // Counted before the first move, since play can remove gimmicks. A cell with both an inner
        // and an outer one counts twice.
        gimmicksAtStart = 0;
        for (MipoCell* cell : board->getCellList())
            gimmicksAtStart += (cell->getInnerGimmick() ? 1 : 0) + (cell->getOuterGimmick() ? 1 : 0);
        int move = 0;
        while (ends.empty()) {
            ASSERT_EQ(board->getStatus(), MipoMatrix::STATUS_WAIT_TAP);
            ++move;
            // Moves 1 and 2 are taps, move 3 is a skill or item, and so on.
            if (move % 3 != 0) {
                ASSERT_FALSE(board->getGroups().empty());
                MipoGroup* group = board->getGroups()[engine::Random::next() % board->getGroups().size()];
                const MipoCellIndex index = group->getCells().front()->getIndex();
                tapCell(index.i, index.j);
                ASSERT_TRUE(settle()) << "seed " << seed << ": a tap hung at move " << move;
                continue;
            }
            // 0 to 27 index TYPES, so 7 is type 101; 28 to 30 are the three items.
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
                // An item can end the stage. Leaving here keeps the next line from putting an
                // ended board back into the tap state.
                if (!ends.empty()) break;
                board->setStatus(MipoMatrix::STATUS_WAIT_TAP);
                continue;
            }
            board_skill::Use u;
            u.type = TYPES[pick];
            u.mipoId = 1 + engine::Random::next() % 4;
            u.success = engine::Random::next() % 2 == 0;
            PlayerMipoData* data = owner(u.type, u.mipoId);
            // A refused skill still uses up its move number, so the next two moves are taps.
            if (!MipoSkillManager::getInstance()->checkSkillUse(board, data)) continue;
            if (MipoSkillManager::getInstance()->getNumSkillTarget(u.type) == 1) u.target = targetFor(u.type, u.mipoId);
            use(u);
            bool ended = false;
            // The cut-in comes from the piece whose project has this type's cues, not from the
            // owner: type 101 owned by piece 3 plays piece 8's.
            ASSERT_NE(board_skill::playCutIn(board->getParent(), pieceOf(u.type), [&] { ended = true; }), nullptr);
            ASSERT_TRUE(stepUntil(ended, 300));
            // Waits for the completion alone, up to 1800 frames. finish() would also demand the
            // tap state, which is not asked of a stage the skill has just ended.
            for (int f = 0; f < 60 * 30 && completions == 0; ++f) frames(1);
            ASSERT_EQ(completions, 1) << "seed " << seed << ": skill " << u.type << " did not complete";
            if (!ends.empty()) break;
            ASSERT_TRUE(settle()) << "seed " << seed << ": skill " << u.type << " left the board in status "
                                  << board->getStatus();
            ASSERT_TRUE(occupantsOnCells());
        }
        // Leaves time for a second end code to show up before the count is checked.
        frames(120);
        EXPECT_EQ(ends.size(), 1u);
        // The next seed's loop runs only while this list is empty.
        ends.clear();
        board->removeFromParent();
    }

    // Kept as a member so that a test can read it after play() returns.
    int gimmicksAtStart = 0;

    boardtest::Stage plainStage() {
        boardtest::Stage stage = skillStage();
        stage.moves = 18;
        stage.lotted = {1, 2, 3, 4};
        return stage;
    }
};

TEST_F(RandomPlay, SkillsAndItems) {
    for (uint32_t seed = 1; seed <= 3; ++seed) {
        play(seed, plainStage());
        if (HasFatalFailure()) return;
    }
}

// The same play on a board that starts with one gimmick of every family and a wall of each kind.
TEST_F(RandomPlay, SkillsAndItemsAmongEveryGimmickFamily) {
    struct Row {
        GimmickId id;
        int i, j, value;
    };
    // 25 rows, each on its own cell, which is the minimum count expected below.
    const Row rows[] = {
        {1101, 0, 0, 0}, {111, 0, 3, 0},  {161, 1, 4, 0},  {221, 2, 0, 1001}, {303, 2, 3, 0},
        {311, 2, 6, 0},  {501, 3, 1, 0},  {601, 3, 5, 0},  {611, 4, 2, 0},    {403, 4, 4, 0},
        {801, 4, 7, 0},  {891, 5, 1, 0},  {903, 5, 4, 0},  {911, 5, 8, 0},    {1001, 6, 3, 0},
        {1201, 6, 6, 0}, {1491, 7, 4, 0}, {1511, 7, 7, 0}, {1611, 8, 5, 0},   {1711, 8, 8, 0},
        {1801, 6, 8, 0}, {1991, 3, 7, 0}, {2001, 1, 3, 0}, {2103, 2, 4, 0},   {2201, 8, 6, 0},
    };
    std::string set, walls;
    for (const Row& r : rows) {
        // A gimmick may need other gimmicks' animations, so each dependent project is loaded too;
        // number 111 becomes gi/gi_00111.ssbp.
        for (GimmickId file : GimmickInfo::getInstance()->getGimmickDependent(r.id))
            ASSERT_FALSE(engine::AnimeDataStore::getInstance().addData(printed("gi/gi_%05d.ssbp", file)).empty())
                << file;
        // i becomes the left index and j the right one: {221, 2, 0, 1001} gives value 1001, left
        // 2, right 0. The comma goes before every row but the first.
        set += std::string(set.empty() ? "" : ", ") + R"({"stageId": 1, "gimmickId": )" + std::to_string(r.id) +
               R"(, "mipoIndex": 0, "bossId": 0, "value": )" + std::to_string(r.value) + R"(, "initialLeftIndex": )" +
               std::to_string(r.i) + R"(, "initialRightIndex": )" + std::to_string(r.j) + R"(, "phase": 1})";
    }
    for (GimmickId wall : {151, 152})
        for (GimmickId file : GimmickInfo::getInstance()->getGimmickDependent(wall))
            ASSERT_FALSE(engine::AnimeDataStore::getInstance().addData(printed("gi/gi_%05d.ssbp", file)).empty());
    // A wall row names two cells: 151 has (6, 2) and (7, 2), 152 has (4, 5) and (5, 5).
    walls = R"({"stageId": 1, "gimmickId": 151, "initialLeftIndex1": 6, "initialRightIndex1": 2,
                "initialLeftIndex2": 7, "initialRightIndex2": 2, "phase": 1, "setType": 0},
               {"stageId": 1, "gimmickId": 152, "initialLeftIndex1": 4, "initialRightIndex1": 5,
                "initialLeftIndex2": 5, "initialRightIndex2": 5, "phase": 1, "setType": 0})";
    // The log is global, so it is emptied here and after each seed to keep one run's misses out of
    // the next.
    engine::MissLog::clear();
    for (uint32_t seed = 1; seed <= 3; ++seed) {
        boardtest::Stage stage = plainStage();
        stage.moves = 24;
        // The text is appended to tables that already have entries, hence the leading comma and no
        // outer braces.
        stage.tables += R"(, "MastStageSet": [)";
        stage.tables += set;
        stage.tables += R"(], "MastStageSetWall": [)";
        stage.tables += walls;
        stage.tables += "]";
        play(seed, stage);
        if (HasFatalFailure()) return;
        EXPECT_GE(gimmicksAtStart, 25) << "the stage's gimmicks stood on the board";
        std::string misses;
        for (const auto& m : engine::MissLog::all()) misses += m.kind + " " + m.name + " in " + m.where + "; ";
        EXPECT_EQ(misses, "") << "seed " << seed;
        engine::MissLog::clear();
    }
}

}  // namespace
}  // namespace skilltest
