// The skill rules on small boards: the catalogue, usability in a stage, the board and target tests, the
// skill frame's cues, the capped pick, the text cues, and the operations whose results are easy to get wrong.
#include <map>
#include <set>

#include "Classes/Game/Mipo/Skill/SkillBoard.h"
#include "Data/Info/GameLogData.h"
#include "Engine/Anime/AnimeData.h"
#include "Game/Mipo/Skill/SSUserDataSkill.h"
#include "Game/Mipo/Skill/SkillShuffle.h"

namespace skilltest {
namespace {

TEST(SkillCatalogue, TypesAndTargets) {
    MipoSkillManager* m = MipoSkillManager::getInstance();
    int valid = 0;
    for (int type = 0; type <= 600; ++type) valid += m->isSkillTypeExist(type) ? 1 : 0;
    EXPECT_EQ(valid, 28);
    for (int type : {2, 3, 101, 102, 111, 112, 114, 202, 211, 301, 302, 304, 401, 402, 451})
        EXPECT_EQ(m->getNumSkillTarget(type), 1) << type;
    for (int type : {1, 4, 5, 6, 11, 113, 201, 203, 204, 303, 501, 511, 521, 0, 7})
        EXPECT_EQ(m->getNumSkillTarget(type), 0) << type;
    EXPECT_TRUE(m->isEqualSkillTargetMipoId(5, 64));
    EXPECT_FALSE(m->isEqualSkillTargetMipoId(5, 105));
    EXPECT_TRUE(m->isEqualSkillTargetMipoId(6, 107));
    EXPECT_FALSE(m->isEqualSkillTargetMipoId(1, 63));
}

TEST(SkillShuffle, CappedPick) {
    const std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    for (int count : {8, 9}) {
        std::vector<int> whole = list;
        skill_shuffle::cappedPick(whole, count);
        EXPECT_EQ(whole, list) << "a count of " << count << " keeps the list in its order";
    }
    std::vector<int> none = list;
    skill_shuffle::cappedPick(none, 0);
    EXPECT_TRUE(none.empty());
    std::vector<int> a = list, b = list;
    skill_shuffle::cappedPick(a, 3);
    skill_shuffle::cappedPick(b, 3);
    EXPECT_EQ(a.size(), 3u);
    EXPECT_EQ(a, b) << "the fixed seed picks the same elements in the same order";
    // The orders the written-out draw gives with the standard 32-bit Mersenne Twister, worked out apart from
    // this code: a library shuffle or distribution would give others.
    EXPECT_EQ(a, (std::vector<int>{6, 2, 1}));
    std::vector<int> permuted = list;
    skill_shuffle::shuffle(permuted, 12345);
    EXPECT_EQ(permuted, (std::vector<int>{7, 8, 3, 2, 1, 4, 5, 6}));
    std::vector<int> sorted = permuted;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, list);
    EXPECT_NE(permuted, list);
}

TEST(SkillTextCue, Lines) {
    struct Row {
        std::string text;
        std::string anime;
        bool onTarget;
        int loop;
    };
    const Row rows[] = {
        {"animeName:sk_0001_effect/effect\n", "sk_0001_effect/effect", true, 1},
        {"animeName:a\npos:target\nloop:3\n", "a", true, 3},
        {"animeName:a\npos:screen\n", "a", false, 1},
        {"pos target\n", "", false, 1},
        {"animeName a\nloop 4\n", "", true, 1},
        {"x animeName: b c\n", " b c", true, 1},
    };
    for (const Row& row : rows) {
        SSUserDataSkill cue;
        engine::AnimeUserData data;
        data.hasText = true;
        data.text = row.text;
        ASSERT_TRUE(cue.initData(data));
        EXPECT_EQ(cue.getAnimeName(), row.anime) << row.text;
        EXPECT_EQ(cue.isOnTarget(), row.onTarget) << row.text;
        EXPECT_EQ(cue.getLoop(), row.loop) << row.text;
    }
    SSUserDataSkill cue;
    EXPECT_FALSE(cue.initData(engine::AnimeUserData{}));
    EXPECT_FALSE(cue.initData(nullptr, "x", 0));
}

class SkillRules : public SkillBoard {};

TEST_F(SkillRules, UsableInTheStage) {
    // Stage 1 has a chocolate only through its add-gimmick rows; stage 2 has no gimmick; stage 3 a boss mission.
    boardtest::Stage stage;
    stage.tables += R"(, "MastMipoSkill": [{"skillId": 11, "type": 11}, {"skillId": 401, "type": 401},
        {"skillId": 402, "type": 402}, {"skillId": 501, "type": 501}, {"skillId": 7, "type": 7}],
        "MastStageAddGimmick": [{"stageId": 1, "gimmickId": 401, "limitCount": 1}])";
    loadStage(stage);
    MipoSkillManager* m = MipoSkillManager::getInstance();
    struct Row {
        int stage, skill;
        bool boss;
        bool usable;
        UnusableSkillError error;
    };
    const Row rows[] = {
        {1, 401, false, true, SKILL_USABLE},       {1, 402, false, true, SKILL_USABLE},
        {2, 401, false, false, SKILL_NO_GIMMICK},  {2, 402, false, false, SKILL_NO_GIMMICK},
        {1, 401, true, false, SKILL_BOSS_MISSION}, {2, 401, true, false, SKILL_BOSS_MISSION},
        {2, 11, true, false, SKILL_BOSS_MISSION},  {2, 11, false, true, SKILL_USABLE},
        {2, 501, true, true, SKILL_USABLE},        {2, 7, false, false, SKILL_NO_TYPE},
        {2, 999, false, false, SKILL_NO_TYPE},
    };
    for (const Row& row : rows) {
        UnusableSkillError error = SKILL_USABLE;
        EXPECT_EQ(m->isUsableActiveSkill(row.stage, row.skill, row.boss, error), row.usable)
            << "stage " << row.stage << " skill " << row.skill;
        EXPECT_EQ(error, row.error) << "stage " << row.stage << " skill " << row.skill;
    }
}

TEST_F(SkillRules, BoardAndTargetTests) {
    fill({{4, 5}}, {{8, 8}});
    MipoSkillManager* m = MipoSkillManager::getInstance();
    // Kind 9 stands nowhere: an untargeted skill of it has nothing to act on, whatever its type.
    EXPECT_FALSE(m->checkSkillUse(board, owner(501, 9)));
    EXPECT_TRUE(m->checkSkillUse(board, owner(501, 1)));
    EXPECT_TRUE(m->checkSkillUse(board, owner(521, 1)));
    // Type 3 rejects a marked target; type 2 a target whose open neighbours are all marked.
    MipoCell* target = board->findMatrix(0, 0);
    ASSERT_EQ(target->getMipo()->getMipoId(), 1);
    EXPECT_TRUE(m->checkSkillTarget(board, target->getMipo(), owner(3)));
    target->getMipo()->setScoreUpSkillMipoId(1);
    EXPECT_FALSE(m->checkSkillTarget(board, target->getMipo(), owner(3)));
    for (MipoCell* n : target->getNeighborCellList(nullptr, true)) n->getMipo()->setScoreUpSkillMipoId(2);
    EXPECT_FALSE(m->checkSkillTarget(board, target->getMipo(), owner(2)));
    // 401: the chocolate at 4,5 stands beside 4,4 (kind 3), not beside 0,0.
    EXPECT_FALSE(m->checkSkillTarget(board, target->getMipo(), owner(401)));
    MipoCell* beside = board->findMatrix(4, 4);
    const int kind = beside->getMipo()->getMipoId();
    EXPECT_TRUE(m->checkSkillTarget(board, beside->getMipo(), owner(401, kind)));
    EXPECT_TRUE(m->checkSkillTarget(board, beside->getMipo(), owner(402, kind)));
    EXPECT_FALSE(m->checkSkillTarget(board, beside->getMipo(), owner(402, kind + 1))) << "not of the owner's kind";
    // A wall between them keeps the chocolate out.
    wall(4, 4, 4, 5);
    EXPECT_FALSE(m->checkSkillTarget(board, beside->getMipo(), owner(402, kind)));
}

TEST_F(SkillRules, EndCueWaitsForAnOperationThatFinishesItself) {
    fill();
    int finished = 0;
    board->setApplySkillCallback([&] { ++finished; });
    board->initApplySkill([this](int type, int, int) { board->playSkillAnimeCommon(type); }, MipoMatrix::SKILL_STARTED);
    // A force function that starts animations of its own: the end cue leaves the finish to them.
    board->setApplySkillForceFunc([this] { board->setSkillStatus(MipoMatrix::SKILL_APPLIED_BY_OPERATION); });
    cue(999);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(board->isSkillCueListening());
    board->applySkillCallback();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(board->getSkillStatus(), MipoMatrix::SKILL_NONE);
    EXPECT_FALSE(board->isSkillCueListening());
    cue(999);
    EXPECT_EQ(finished, 1);
}

// A completion that starts the next skill at once keeps that skill whole: its completion, its force function and
// its waiting status outlive the finish of the one before, so its own end cue applies it and finishes it.
TEST_F(SkillRules, ACompletionThatStartsTheNextSkillKeepsIt) {
    fill();
    auto common = [this](int type, int, int) { board->playSkillAnimeCommon(type); };
    int second = 0;
    bool forced = false;
    board->setApplySkillCallback([&] {
        board->setApplySkillCallback([&] { ++second; });
        board->initApplySkill(common, MipoMatrix::SKILL_STARTED);
        board->setApplySkillForceFunc([&] { forced = true; });
    });
    board->initApplySkill(common, MipoMatrix::SKILL_APPLIED_BY_CUE);
    board->applySkillCallback();
    EXPECT_EQ(board->getSkillStatus(), MipoMatrix::SKILL_STARTED);
    EXPECT_TRUE(board->isSkillCueListening());
    EXPECT_EQ(second, 0);
    cue(999);
    EXPECT_TRUE(forced) << "the second skill is applied at its own end cue";
    EXPECT_EQ(second, 1);
    EXPECT_EQ(board->getSkillStatus(), MipoMatrix::SKILL_NONE);
}

// The fan-out hands the finish to its last piece; a piece with nothing to play finishes inside the call, and the
// skill then stands finished, not waiting for an animation that never comes.
TEST_F(SkillRules, AFanOutWhoseLastPieceEndsAtOnceLeavesTheSkillFinished) {
    fill();
    int finished = 0;
    board->setApplySkillCallback([&] { ++finished; });
    board->initApplySkill([this](int type, int, int) { board->playSkillAnimeCommon(type); }, MipoMatrix::SKILL_STARTED);
    const std::vector<Mipo*> pieces{board->findMatrix(0, 0)->getMipo(), board->findMatrix(1, 1)->getMipo()};
    board->fanOutSkillAnime(pieces, 11, 0, 0, 0);  // a type without a piece animation
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(board->getSkillStatus(), MipoMatrix::SKILL_NONE);
    EXPECT_FALSE(board->isSkillCueListening());
}

TEST_F(SkillRules, ThirdsOfTheListedPieces) {
    fill();
    std::vector<Mipo*> pieces;
    pieces.reserve(7);
    for (int j = 0; j < 7; ++j) pieces.push_back(board->findMatrix(4, j)->getMipo());
    struct Row {
        int cue;
        size_t count;
        std::vector<size_t> stopped;
    };
    const Row rows[] = {{41, 7, {0, 1}}, {42, 7, {2, 3}}, {43, 7, {4, 5, 6}},
                        {41, 2, {}},     {42, 2, {}},     {43, 2, {0, 1}}};
    for (const Row& row : rows) {
        std::vector<Mipo*> listed(pieces.begin(), pieces.begin() + static_cast<long>(row.count));
        for (Mipo* piece : listed) piece->playAnime(MipoBase::ANIME_DARK, 1);
        board->playSkillAnimeCommon(row.cue, listed);
        for (size_t k = 0; k < listed.size(); ++k) {
            const bool stopped = std::find(row.stopped.begin(), row.stopped.end(), k) != row.stopped.end();
            EXPECT_EQ(listed[k]->getAnimeType() != MipoBase::ANIME_DARK, stopped)
                << "cue " << row.cue << " of " << row.count << ", piece " << k;
        }
    }
    // A busy piece is left alone.
    pieces[0]->playAnime(MipoBase::ANIME_DARK, 1);
    pieces[0]->setActionRunning(true);
    board->playSkillAnimeCommon(21, {pieces[0]});
    EXPECT_EQ(pieces[0]->getAnimeType(), MipoBase::ANIME_DARK);
}

TEST_F(SkillRules, FixedFillAnnouncesTheCountDown) {
    fill({}, {{8, 8}, {7, 8}, {8, 7}, {6, 8}});
    std::vector<std::pair<int, bool>> announced;
    holder.addPlaySkillFillMipoFixNumEventListener([&](int mipoId, int num, bool change) {
        announced.push_back({num, change});
    });
    board_skill::Use u{511, 2, nullptr, 3};
    use(u);
    cue(1);
    cue(999);
    ASSERT_EQ(completions, 1);
    EXPECT_EQ(announced, (std::vector<std::pair<int, bool>>{{3, false}}));
    announced.clear();
    ASSERT_TRUE(refill());
    EXPECT_EQ(announced, (std::vector<std::pair<int, bool>>{{2, true}, {1, true}, {0, true}}));
    int twos = 0;
    for (const auto& [i, j] : std::vector<std::pair<int, int>>{{8, 8}, {7, 8}, {8, 7}, {6, 8}})
        twos += board->findMatrix(i, j)->getMipo()->getMipoId() == 2 ? 1 : 0;
    EXPECT_GE(twos, 3);
}

TEST_F(SkillRules, CoinsAreCreditedWhenTheSkillRuns) {
    fill();
    GameData* data = GameManager::getInstance()->getGameData();
    const int before = data->getSkillCoin();
    board_skill::Use u{501, 1, nullptr, 4};
    use(u);
    EXPECT_EQ(data->getSkillCoin(), before + 40);
    cue(999);
    EXPECT_EQ(completions, 1);
    // Kind 9 stands nowhere: no coins.
    board_skill::Use none{501, 9, nullptr, 4};
    use(none);
    cue(999);
    EXPECT_EQ(data->getSkillCoin(), before + 40);
}

// The change comes while the piece's leave jump is still on its way: the jump stops, and the special piece that
// the change makes stands on the target's cell.
TEST_F(SkillRules, TheDrumOrCoinChangeCutsTheLeaveJumpShort) {
    fill();
    MipoCell* target = board->findMatrix(4, 4);
    Mipo* piece = target->getMipo();
    use(board_skill::Use{211, piece->getMipoId(), target, 3, true});
    cue(1, 0, 2);
    frames(10);
    EXPECT_TRUE(piece->isSuperMipo());
    EXPECT_EQ(target->getMipo(), piece);
    EXPECT_EQ(piece->getMainPlayer()->getPosition(), target->getIndex().getPosition());
    ASSERT_TRUE(finish());
    EXPECT_EQ(completions, 1);
}

TEST_F(SkillRules, AFailedDrumOrCoinGivesFiveCoinsAndRefills) {
    fill();
    GameData* data = GameManager::getInstance()->getGameData();
    const int before = data->getSkillCoin();
    board_skill::Use u{211, 1, board->findMatrix(0, 0), 3, false};
    use(u);
    EXPECT_EQ(data->getSkillCoin(), before + 5);
    cue(1, 0, 0);
    ASSERT_TRUE(finish());
    EXPECT_EQ(data->getSkillCoin(), before + 5);
    EXPECT_NE(board->findMatrix(0, 0)->getMipo(), nullptr) << "the coin's cell is refilled";
}

TEST_F(SkillRules, DeleteRandomWithNothingDeletedGivesTheBoardBack) {
    // The target is the only occupant, so nothing can be taken; the board must not stay in the skill's status.
    loadSkillStage(skillStage());
    makeBoard();
    board->addMipo(board->findMatrix(4, 4), 1, 1)->playMipoStop();
    board->setMatrixReady();
    board->setMainWndReady();
    for (bool withApplyCue : {true, false}) {
        board_skill::Use u{451, 1, board->findMatrix(4, 4), 3};
        use(u);
        EXPECT_EQ(board->getStatus(), MipoMatrix::STATUS_SKILL_ACTING);
        if (withApplyCue) cue(1);
        cue(999);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(board->getStatus(), MipoMatrix::STATUS_WAIT_TAP);
        EXPECT_EQ(board->getSkillStatus(), MipoMatrix::SKILL_NONE);
    }
}

TEST_F(SkillRules, ChocolatesAreScheduledOnceAndTheEndCueWaits) {
    fill({{4, 5}, {3, 4}});
    std::vector<int> missions;
    holder.addDeleteMissionEventListener([&](int gimmickId, int, int, engine::Vec2) { missions.push_back(gimmickId); });
    board_skill::Use u{402, 3, board->findMatrix(4, 4), 3};
    use(u);
    cue(1);
    EXPECT_EQ(board->getSkillStatus(), MipoMatrix::SKILL_APPLIED_BY_OPERATION) << "applied when scheduled";
    cue(1);
    cue(999);
    EXPECT_EQ(completions, 0) << "the end cue came before the deletion";
    ASSERT_TRUE(finish());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(board->findMatrix(4, 5)->getInnerGimmick(), nullptr);
    EXPECT_EQ(board->findMatrix(3, 4)->getInnerGimmick(), nullptr);
    EXPECT_EQ(std::count(missions.begin(), missions.end(), 401), 2) << "each chocolate goes once";
}

// The random deletion is applied as soon as its effects fly: a second apply cue sends no second set of them, and
// an end cue before they land waits for the deletion.
TEST_F(SkillRules, RandomDeletionIsAppliedOnceAndTheEndCueWaits) {
    fill();
    board_skill::Use u{451, 1, board->findMatrix(4, 4), 3};
    use(u);
    const size_t before = board->getChildrenCount();
    cue(1);
    EXPECT_EQ(board->getSkillStatus(), MipoMatrix::SKILL_APPLIED_BY_OPERATION) << "applied when scheduled";
    EXPECT_EQ(board->getChildrenCount(), before + 3) << "one effect for each of the three taken occupants";
    cue(1);
    EXPECT_EQ(board->getChildrenCount(), before + 3) << "a second apply cue schedules nothing";
    cue(999);
    EXPECT_EQ(completions, 0) << "the end cue came before the deletion";
    ASSERT_TRUE(finish());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(board->getChildrenCount(), before) << "the effects remove themselves";
}

// A cut-in whose apply cues all carry the fallback's sub-type: the hammer ignores them and knocks the gimmick off
// at the end cue, through its force function; the hot cocoa, which has none, melts nothing.
TEST_F(SkillRules, OnlyFallbackCuesLeaveTheDeletionToTheEndCue) {
    fill({{4, 5}});
    MipoCell* target = board->findMatrix(4, 4);
    const int kind = target->getMipo()->getMipoId();
    use(board_skill::Use{402, kind, target});
    cue(1, 99);
    cue(999);
    ASSERT_TRUE(finish());
    EXPECT_NE(board->findMatrix(4, 5)->getInnerGimmick(), nullptr);
    use(board_skill::Use{401, kind, target});
    cue(1, 99);
    EXPECT_NE(board->findMatrix(4, 5)->getInnerGimmick(), nullptr);
    cue(999);
    ASSERT_TRUE(finish());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(board->findMatrix(4, 5)->getInnerGimmick(), nullptr);
}

TEST_F(SkillRules, FailureScoreUpAddsOnceOnItsOwnCue) {
    fill();
    std::vector<engine::Vec2> popups;
    holder.addPlayAddScoreSkillEventListener([&](engine::Vec2 at) { popups.push_back(at); });
    // A cut-in without the fallback's cue: the score comes at the end cue, without pop-ups.
    use(board_skill::Use{11, 1, nullptr, 3, false, 70});
    cue(1, 0);
    EXPECT_TRUE(scores.empty());
    cue(999);
    EXPECT_EQ(scores, std::vector<int>{70});
    frames(30);
    EXPECT_TRUE(popups.empty());
    scores.clear();
    use(board_skill::Use{401, 1, nullptr, 3, false, 80});
    cue(1, 99);
    cue(1, 99);
    cue(999);
    frames(30);
    EXPECT_EQ(scores, std::vector<int>{80});
    EXPECT_FALSE(popups.empty());
}

TEST_F(SkillRules, MoveFrontPassesAHoleAndStopsAtAWall) {
    // Along row 4 the flow runs to larger j: P X # Y Z | wall; P is the only piece of its kind.
    loadSkillStage(skillStage());
    makeBoard();
    const int ids[] = {1, 2, 0, 3, 4};
    for (int j = 0; j < 5; ++j) {
        if (ids[j] == 0) {
            board->addGimmick(board->findMatrix(4, j), 101, 0, 0);
        } else {
            board->addMipo(board->findMatrix(4, j), 1, ids[j])->playMipoStop();
        }
    }
    board->setMatrixReady();
    board->setMainWndReady();
    wall(4, 4, 4, 5);
    use(board_skill::Use{101, 1, board->findMatrix(4, 0), 3});
    auto row = [this] {
        std::string out;
        for (int j = 0; j < 5; ++j) out += boardtest::tokenOf(board->findMatrix(4, j)) + " ";
        return out;
    };
    EXPECT_EQ(row(), "2 3 # 4 1 ");
    cue(999);
    for (int f = 0; f < 600 && completions == 0; ++f) frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(occupantsOnCells());
}

TEST_F(SkillRules, ScoreUpMarksByTheRules) {
    fill();
    // Type 2 marks the target's open neighbours with the target's id, the target itself stays unmarked.
    MipoCell* target = board->findMatrix(0, 0);
    use(board_skill::Use{2, 1, target});
    EXPECT_EQ(target->getMipo()->getScoreUpSkillMipoId(), -1);
    for (MipoCell* n : target->getNeighborCellList(nullptr, true)) EXPECT_EQ(n->getMipo()->getScoreUpSkillMipoId(), 1);
    cue(999);
    // Type 3 marks the target with its own id; type 1 then skips the marked pieces.
    MipoCell* three = board->findMatrix(2, 2);
    const int kind = three->getMipo()->getMipoId();
    use(board_skill::Use{3, 7, three});
    EXPECT_EQ(three->getMipo()->getScoreUpSkillMipoId(), kind);
    cue(999);
    use(board_skill::Use{4, 6});
    cue(999);
    int unmarked = 0;
    board->every([&](MipoBase* o) { unmarked += o->getScoreUpSkillMipoId() == -1 ? 1 : 0; });
    EXPECT_EQ(unmarked, 0);
    EXPECT_EQ(three->getMipo()->getScoreUpSkillMipoId(), kind) << "a second score-up does not replace the first";
}

TEST_F(SkillRules, HandbellOnAGimmickUnderACover) {
    fill();
    MipoCell* cell = board->findMatrix(4, 4);
    cell->getMipo()->removeFromCell();
    board->addGimmick(cell, 401, 1, 0);
    board->addGimmick(cell, 301, 1, 0);
    GameLogData* log = GameManager::getInstance()->getGameLogData();
    const size_t logsBefore = log->deleteLogList.size();
    bool done = false;
    board->applyItemHandbell(cell->getInnerGimmick(), [&] { done = true; });
    EXPECT_EQ(scores, std::vector<int>{100});
    ASSERT_TRUE(stepUntil(done, 600));
    EXPECT_EQ(board->getHandbellDeleteCount(), 0);
    ASSERT_EQ(log->deleteLogList.size(), logsBefore + 1);
    EXPECT_EQ(log->deleteLogList.back()->gimmickId, 40001);
    EXPECT_EQ(log->deleteLogList.back()->details.size(), 2u);
    EXPECT_EQ(cell->getOuterGimmick(), nullptr);
}

TEST_F(SkillRules, ItemsEndInTheMoveChain) {
    for (int item : {40001, 40002, 40003}) {
        SCOPED_TRACE(item);
        fill();
        int done = 0;
        MipoBase* target = board->findMatrix(4, 4)->getMipo();
        if (item == 40001) board->applyItemHandbell(target, [&] { ++done; });
        if (item == 40002) board->applyItemSnowDrum(target, [&] { ++done; });
        if (item == 40003) board->applyItemRainbowDrum(target, [&] { ++done; });
        for (int f = 0; f < 60 * 20 && done == 0; ++f) frames(1);
        frames(120);
        EXPECT_EQ(done, 1);
        EXPECT_TRUE(occupantsOnCells());
        board->setStatus(MipoMatrix::STATUS_WAIT_TAP);
        EXPECT_TRUE(takesTap());
    }
}

// What each selecting skill takes, on the board of blocks: the kinds it may touch and how many.
TEST_F(SkillRules, SelectionsKeepToTheirKinds) {
    fill({}, {{8, 8}, {7, 8}, {8, 7}});
    auto kinds = [](const std::vector<MipoCell*>& cells) {
        std::set<int> out;
        for (MipoCell* cell : cells) out.insert(cell->getMipo() ? cell->getMipo()->getMipoId() : 0);
        return out;
    };
    // 202: a chain from a piece of kind 1, at most count + 1 cells, the target first, no other piece of kind 1.
    MipoCell* target = targetFor(202, 1);
    ASSERT_NE(target, nullptr);
    const std::vector<MipoCell*> cells = board->applySkillChangeChain(target, nullptr, 3);
    ASSERT_GE(cells.size(), 2u);
    EXPECT_LE(cells.size(), 4u);
    EXPECT_EQ(cells.front(), target);
    for (size_t k = 1; k < cells.size(); ++k) {
        EXPECT_NE(cells[k]->getMipo()->getMipoId(), 1);
        EXPECT_EQ(cells[k]->getMipo()->getChangeMipoId(), 1);
        EXPECT_TRUE(cells[k - 1]->isNeighboring(cells[k]));
    }
    cue(999);
    for (size_t k = 1; k < cells.size(); ++k) EXPECT_EQ(cells[k]->getMipo()->getMipoId(), 1) << "changed at the end";
    frames(60);
    // 303: up to count pieces, never of the user's kind.
    const std::vector<MipoCell*> away = board->applySkillMoveAwayExcept(2, nullptr, 4);
    EXPECT_EQ(away.size(), 4u);
    EXPECT_EQ(kinds(away).count(2), 0u);
    cue(999);
    frames(120);
    // 203: the candidates border the user's pieces and change to the user's kind.
    const std::vector<MipoCell*> grown = board->applySkillIncrease(3, nullptr, 5);
    EXPECT_LE(grown.size(), 5u);
    for (MipoCell* cell : grown) {
        EXPECT_NE(cell->getMipo()->getMipoId(), 3);
        EXPECT_FALSE(
            cell->getNeighborCellList([this](MipoCell* n) { return board->hasDeletableNormalMipo(n, 3); }, true)
                .empty());
    }
    cue(999);
    frames(60);
}

TEST_F(SkillRules, ChangeMostTakesTheCommonestOtherKind) {
    fill();
    std::map<int, int> counts;
    board->every([&](MipoBase* o) { ++counts[o->getMipoId()]; });
    int most = 0, mostKind = 0;
    for (const auto& [kind, n] : counts) {
        if (kind != 4 && n > most) {
            most = n;
            mostKind = kind;
        }
    }
    bool tie = false;
    for (const auto& [kind, n] : counts) tie = tie || (kind != 4 && kind != mostKind && n == most);
    use(board_skill::Use{201, 4, nullptr, 100});
    cue(999);
    ASSERT_TRUE(finish());
    std::map<int, int> after;
    board->every([&](MipoBase* o) { ++after[o->getMipoId()]; });
    if (!tie) {
        EXPECT_EQ(after[mostKind], 0) << "every piece of kind " << mostKind << " changed";
    }
    EXPECT_EQ(after[4], counts[4] + most);
}

TEST_F(SkillRules, SpaceDropFillsEmptyCellsAtTheApplyCue) {
    fill({}, {{8, 8}, {7, 8}});
    use(board_skill::Use{521, 1, nullptr, 5});
    cue(1, 99);
    EXPECT_EQ(board->findMatrix(8, 8)->getMipo(), nullptr) << "a cue of sub-type 99 is passed by";
    cue(1);
    EXPECT_NE(board->findMatrix(8, 8)->getInner(), nullptr);
    EXPECT_NE(board->findMatrix(7, 8)->getInner(), nullptr);
    cue(999);
    ASSERT_TRUE(finish());
    EXPECT_EQ(completions, 1);
}

TEST_F(SkillRules, GatherBringsTheKindNextToTheTarget) {
    fill();
    MipoCell* target = board->findMatrix(4, 4);
    const int kind = target->getMipo()->getMipoId();
    auto besideTarget = [&] {
        int n = 0;
        for (MipoCell* c : target->getNeighborCellList(nullptr, false))
            n += c->getMipo() && c->getMipo()->getMipoId() == kind ? 1 : 0;
        return n;
    };
    const int before = besideTarget();
    int total = 0;
    board->every([&](MipoBase* o) { total += o->getMipoId() == kind ? 1 : 0; });
    use(board_skill::Use{111, kind, target, 3});
    EXPECT_GT(besideTarget(), before) << "the cells are rearranged at once";
    int after = 0;
    board->every([&](MipoBase* o) { after += o->getMipoId() == kind ? 1 : 0; });
    EXPECT_EQ(after, total) << "no piece is made or lost";
    cue(1);
    ASSERT_TRUE(finish());
    EXPECT_TRUE(occupantsOnCells());
}

}  // namespace
}  // namespace skilltest
