/*
 * Checks the arithmetic of deletion scores on hand-filled counts, then the records that hold
 * deleted groups on a small real board. The count tests write straight into a count map and
 * compare its bonuses and move logs with figures worked out from a fixed score table. The record
 * tests scan groups from a row of pieces, file them under levels, and follow how they are
 * retained, walked, reported and released. The last test joins the two halves by aggregating
 * recorded groups into a count map.
 */
#include "Game/Mipo/Board/MipoCountMap.h"

#include <gtest/gtest.h>

#include "Classes/Game/Mipo/Board/CellPicture.h"
#include "Data/Info/GameLogData.h"
#include "Game/Mipo/Board/DeleteMipoGroupInfo.h"
#include "Game/Mipo/Board/MipoGroup.h"

namespace celltest {
namespace {

// Piece n scores 100 x n without score-ups; piece 2 is the player's score-up piece and scores double.
class Scores : public MipoScoreTable {
public:
    int getMipoScoreWithoutScoreUp(int mipoId) const override { return 100 * mipoId; }
    // Piece 2 scores 400 here but 200 without its score-up, so an expected value shows which of
    // the two a calculation used: bonuses build on 200, log rows on 400.
    int getMipoScore(int mipoId) const override { return mipoId == 2 ? 400 : 100 * mipoId; }
    // Multiplying before dividing keeps the half in integer arithmetic: 100 * 3 / 2 is 150. The
    // skill's own piece id makes no difference in this table.
    int getScoreUpSkillAppliedMipoScore(int mipoId, int skillMipoId) const override {
        return getMipoScore(mipoId) * 3 / 2;
    }
    bool isScoreUpMipoId(int mipoId) const override { return mipoId == 2; }
};

const Scores SCORES;

// For n deleted and a unit score u, the bonus expected here is (n x n - n - 2) x u / 2. Adding the
// gimmick raises n from 5 to 6, so 36 - 6 - 2 = 28, times 50.
TEST(MipoCountMapTest, ChainBonusOfATap) {
    MipoCountMap map(SCORES);
    map.normalCounts[1] = 5;
    EXPECT_EQ(map.count(), 5);
    EXPECT_EQ(map.calcBonusScoreNormal(), 900);  // (25 - 5 - 2) x 50
    map.gimmickCounts[201][0] = 1;
    EXPECT_EQ(map.calcBonusScoreNormal(), 1400);  // a gimmick deleted with the group counts in n

    // Bonuses for a unit of 100. A single piece gives 1 - 1 - 2 = -2, so its bonus is negative and
    // is not clamped to zero; two pieces break even.
    const std::pair<int, int> sizes[] = {{1, -100}, {2, 0}, {3, 200}, {5, 900}};
    for (auto [n, bonus] : sizes) {
        MipoCountMap one(SCORES);
        one.normalCounts[2] = n;
        // The smallest piece id decides the unit: piece 2 scores 200 without its score-up.
        EXPECT_EQ(one.calcBonusScoreNormal(), bonus * 2) << n;
    }
}

// The expected bonus of a kind with N deletions and unit u is (N + 1) x u + u / 2 x N x (N + 1).
// Special pieces raise N here even though count() leaves them out.
TEST(MipoCountMapTest, BonusOfASpecialPiecesDeletion) {
    MipoCountMap map(SCORES);
    map.normalCounts[1] = 4;
    map.gimmickCounts[201][0] = 2;
    map.drumCounts[10001][0] = 1;
    EXPECT_EQ(map.calcBonusScoreAtSuper(), 3600);  // N = 4 + 2 + 1: 8 x 100 + 50 x 56
    // Special pieces are not counted as deleted.
    EXPECT_EQ(map.count(), 6);

    // With no pieces to set the unit it falls back to 50: N = 3 gives 4 x 50 + 25 x 12 = 500.
    MipoCountMap gimmicks(SCORES);
    gimmicks.gimmickCounts[401][0] = 3;
    EXPECT_EQ(gimmicks.calcBonusScoreAtSuper(), 500);

    // The best-scoring kind takes the gimmicks and special pieces along; others count alone.
    MipoCountMap two(SCORES);
    two.normalCounts[1] = 1;
    two.scoreUpCounts[3][5] = 2;
    two.drumCounts[10002][0] = 1;
    // Piece 1: N = 1, no bonus. Piece 3 (300): N = 2 + 1 = 3, 4 x 300 + 150 x 12.
    EXPECT_EQ(two.calcBonusScoreAtSuper(), 3000);
    // Piece 3 is present only through scoreUpCounts, so the maximum has to look there as well as
    // in normalCounts.
    EXPECT_EQ(two.getMaxMipoScoreWithoutScoreUp(), 300);

    // An empty map answers 50 for both, so the average never divides by a count of zero.
    MipoCountMap empty(SCORES);
    EXPECT_EQ(empty.getMaxMipoScoreWithoutScoreUp(), 50);
    EXPECT_EQ(empty.getAverageMipoScore(), 50.0f);
}

TEST(MipoCountMapTest, DeleteLogWithAndWithoutScores) {
    MipoCountMap map(SCORES);
    map.normalCounts[1] = 3;
    map.normalCounts[2] = 1;
    map.scoreUpCounts[1][7] = 2;
    map.gimmickCounts[1101][0] = 1;
    map.drumCounts[10003][0] = 1;
    // The average covers the six pieces alone, without the gimmick or the special piece. The two
    // skill-boosted pieces enter at their plain 100, not 150, which makes it 900 / 6 = 150.
    EXPECT_FLOAT_EQ(map.getAverageMipoScore(), (3 * 100 + 400 + 2 * 100) / 6.0f);

    std::unique_ptr<DeleteLogInMove> log = map.makeDeleteLogInMove(GIMMICK_NORMAL, 1, 50);
    // This has to be an ASSERT: the loop below indexes five details and would run past the end of
    // a shorter list.
    ASSERT_EQ(log->details.size(), 5u);
    struct Row {
        int gimmickId, mipoId, unit, total, count;
        bool skill, scoreUpMipo;
    };
    // Rows come in a fixed order: normal pieces by id, skill-boosted pieces, gimmicks, special
    // pieces. Piece 1 therefore appears twice, at 100 each and at 150 each with the skill applied.
    const Row rows[] = {{1, 1, 100, 300, 3, false, false},
                        {1, 2, 400, 400, 1, false, true},
                        {1, 1, 150, 300, 2, true, false},
                        {1101, 0, 750, 750, 1, false, false},
                        {10003, 0, 0, 0, 1, false, false}};
    for (size_t k = 0; k < 5; ++k) {
        const DeleteLogInMove::Detail& d = *log->details[k];
        SCOPED_TRACE(k);
        EXPECT_EQ(d.gimmickId, rows[k].gimmickId);
        EXPECT_EQ(d.mipoId, rows[k].mipoId);
        EXPECT_EQ(d.unitScore, rows[k].unit);
        EXPECT_EQ(d.score, rows[k].total);
        EXPECT_EQ(d.count, rows[k].count);
        EXPECT_EQ(d.marked, rows[k].skill);
        EXPECT_EQ(d.isScoreUpMipo, rows[k].scoreUpMipo);
    }
    // The special piece is listed last and stays out of the sums.
    EXPECT_EQ(log->deleteCount, 7);
    // 300 + 400 + 300 + 750 from the first four rows, whose counts 3 + 1 + 2 + 1 also make the 7
    // above.
    EXPECT_EQ(log->baseScore, 1750.0f);
    EXPECT_EQ(log->chainBonus, map.calcBonusScoreNormal());
    EXPECT_EQ(log->chainBonus, (49 - 7 - 2) * 50);
    EXPECT_EQ(log->gimmickId, 1);
    EXPECT_EQ(log->mipoId, 1);
    EXPECT_TRUE(log->scoreValid);

    // The gimmick id passed in selects the bonus formula: a normal tap logs the chain bonus, a
    // circle the special-piece bonus, from the same counts.
    std::unique_ptr<DeleteLogInMove> special = map.makeDeleteLogInMove(GIMMICK_CIRCLE, 0, 50);
    EXPECT_EQ(special->chainBonus, map.calcBonusScoreAtSuper());

    // The rows keep their own counts in a log without scores, while the totals, deleteCount
    // included, stay at zero.
    std::unique_ptr<DeleteLogInMove> plain = map.makeDeleteLogWithoutScore(GIMMICK_COMBI_CROSS, 0);
    ASSERT_EQ(plain->details.size(), 5u);
    for (const auto& d : plain->details) {
        EXPECT_EQ(d->unitScore, 0);
        EXPECT_EQ(d->score, 0);
    }
    EXPECT_EQ(plain->details[0]->count, 3);
    EXPECT_EQ(plain->deleteCount, 0);
    EXPECT_EQ(plain->baseScore, 0.0f);
    EXPECT_EQ(plain->chainBonus, 0);
}

class Records : public CellScreen {};

// Scanning from columns 0, 2 and 4 gives three groups, of two, two and one pieces.
const char* const ROW_OF_THREE_KINDS = R"(
    1 1 2 2 3
    - - - - -
    - - - - -
    - - - - -
    - - - - -)";

TEST_F(Records, LevelsRetainTheirGroupsUntilCleared) {
    build(1, ROW_OF_THREE_KINDS);
    auto make = [&](int i, int j) {
        MipoGroup* g = MipoGroup::create();
        g->scanGroupedNormalMipo(at(i, j));
        return g;
    };
    MipoGroup* ones = make(0, 0);
    MipoGroup* twos = make(0, 2);
    MipoGroup* three = make(0, 4);
    // Taken as a baseline because create() leaves an autoreleased reference of its own; only the
    // change made by add() and clear() matters.
    const unsigned before = ones->getReferenceCount();
    DeleteMipoGroupInfo info;
    info.add(at(0, 0), ones, 0);
    info.add(at(0, 2), twos, 0);
    info.add(at(0, 4), three, 5);  // a level past the end opens the next one
    EXPECT_EQ(info.getLevelCount(), 2);
    // The group added at level 5 landed at index 1, directly after level 0. Indexes outside the
    // existing levels, negative ones included, give null.
    EXPECT_EQ(info.getMipoGroupInfo(1)->size(), 1u);
    EXPECT_EQ(info.getMipoGroupInfo(2), nullptr);
    EXPECT_EQ(info.getMipoGroupInfo(-1), nullptr);
    EXPECT_EQ(info.getMipoGroupCount(), 3);
    EXPECT_EQ(ones->getReferenceCount(), before + 1);
    // The lookup goes through the cells of the groups, not just the triggers: (0, 3) belongs to
    // the group filed under (0, 2).
    EXPECT_TRUE(info.contains(at(0, 3)));
    EXPECT_FALSE(info.contains(at(1, 1)));

    std::vector<MipoCell*> visited;
    // The walk goes level by level, in the order of adding within a level, and hands over the
    // trigger cell that was given to add().
    info.forEachGroup([&](MipoGroup*, MipoCell* trigger) { visited.push_back(trigger); });
    EXPECT_EQ(visited, (std::vector<MipoCell*>{at(0, 0), at(0, 2), at(0, 4)}));

    int done = 0;
    // The callback waits until there have been as many reports as groups, here three.
    info.setOnDeletedCallback([&] { done += 1; });
    info.onDeletedHandler();
    info.onDeletedHandler();
    EXPECT_EQ(done, 0);
    info.onDeletedHandler();
    EXPECT_EQ(done, 1);
    info.onDeletedHandler();  // and on any later report
    EXPECT_EQ(done, 2);

    // Clearing gives back the one reference taken per group and resets the count of reports, which
    // stood at four.
    info.clear();
    EXPECT_EQ(ones->getReferenceCount(), before);
    EXPECT_EQ(info.getLevelCount(), 0);
    EXPECT_EQ(info.getDeletedCount(), 0);
}

TEST_F(Records, AWalkThatClearsTheInfoStopsThere) {
    build(1, ROW_OF_THREE_KINDS);
    DeleteMipoGroupInfo info;
    for (int j : {0, 2, 4}) {
        MipoGroup* g = MipoGroup::create();
        g->scanGroupedNormalMipo(at(0, j));
        info.add(at(0, j), g, 0);
    }
    int calls = 0;
    // All three groups share level 0, so the walk must notice the clearing inside a level, not
    // only between levels; going on would read entries that have been removed.
    info.forEachGroup([&](MipoGroup*, MipoCell*) {
        calls += 1;
        info.clear();
    });
    EXPECT_EQ(calls, 1);
}

TEST_F(Records, TheManagerWalksItsMainInfoThenEveryExtraOne) {
    build(1, ROW_OF_THREE_KINDS);
    DeleteMipoGroupInfoManager manager;
    EXPECT_FALSE(manager.getScoreValid());
    EXPECT_EQ(manager.getGimmickScore(), 50);
    MipoGroup* ones = MipoGroup::create();
    ones->scanGroupedNormalMipo(at(0, 0));
    manager.add(at(0, 0), ones, 0);
    // A callback that adds no group yields null instead of an extra info.
    EXPECT_EQ(manager.addDeleteMipoGroupInfo([](DeleteMipoGroupInfo*) {}), nullptr);
    DeleteMipoGroupInfo* extra = manager.addDeleteMipoGroupInfo([&](DeleteMipoGroupInfo* info) {
        MipoGroup* twos = MipoGroup::create();
        twos->scanGroupedNormalMipo(at(0, 2));
        info->add(at(0, 2), twos, 0);
    });
    ASSERT_NE(extra, nullptr);
    EXPECT_TRUE(manager.contains(at(0, 3)));

    // An info added during the walk is walked too.
    std::vector<MipoCell*> triggers;
    manager.forEachGroup([&](MipoGroup*, MipoCell* trigger) {
        triggers.push_back(trigger);
        // The guard adds the third group just once, while the main info is being visited. The walk
        // must cope with the list of extra infos growing under it.
        if (triggers.size() == 1) {
            manager.addDeleteMipoGroupInfo([&](DeleteMipoGroupInfo* info) {
                MipoGroup* three = MipoGroup::create();
                three->scanGroupedNormalMipo(at(0, 4));
                info->add(at(0, 4), three, 0);
            });
        }
    });
    EXPECT_EQ(triggers, (std::vector<MipoCell*>{at(0, 0), at(0, 2), at(0, 4)}));

    MipoCountMap counts(SCORES);
    // The counts take in the main info and both extras, the one added during the walk included: 2
    // + 2 + 1 pieces.
    manager.aggregate(&counts, false);
    EXPECT_EQ(counts.normalCounts, (std::map<int, int>{{1, 2}, {2, 2}, {3, 1}}));

    // Both values are moved off their defaults first, so that the checks after clear() prove a
    // reset.
    manager.setScoreValid(true);
    manager.setGimmickScore(80);
    manager.clear();
    EXPECT_FALSE(manager.getScoreValid());
    EXPECT_EQ(manager.getGimmickScore(), 50);
    EXPECT_TRUE(manager.getExtraInfos().empty());
    EXPECT_FALSE(manager.contains(at(0, 0)));
}

}  // namespace
}  // namespace celltest
