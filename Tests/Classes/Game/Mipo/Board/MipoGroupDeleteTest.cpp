#include "Classes/Game/Mipo/Board/CellPicture.h"
#include "Core/EventManager.h"
#include "Game/Mipo/Board/MipoGroup.h"
#include "Game/Mipo/Score/PuzzleScoreAnimeManager.h"

namespace celltest {
namespace {

class Deleting : public CellScreen {
protected:
    engine::RefPtr<MipoGroup> tapGroup(int i, int j) {
        engine::RefPtr<MipoGroup> g = MipoGroup::create();
        g->scanDeleteNormalMipo(at(i, j));
        return g;
    }
    // The delay steps drawn on the grid: a digit per cell of the table, '-' elsewhere.
    std::string steps(const MipoGroup::DistanceTable& table) {
        std::ostringstream out;
        for (int i = 0; i < grid->size(); ++i) {
            for (int j = 0; j < grid->size(); ++j) {
                if (j) out << ' ';
                MipoCell* c = at(i, j);
                auto it = c ? table.find(c) : table.end();
                out << (!c ? "." : it == table.end() ? "-" : std::to_string(it->second));
            }
            out << '\n';
        }
        return out.str();
    }
};

TEST_F(Deleting, ATapSpreadsOutwardAndHitGimmicksFollowTheirNearestNeighbour) {
    build(1, R"(
        1 1 1 1 1
        - - - g1101 -
        - - - - -
        - - - - -
        - - - - -)");
    auto g = tapGroup(0, 0);
    // A cookie beside the group is hit, not destroyed: it shakes one step after its nearest deleted neighbour.
    g->scan(at(1, 4));
    ASSERT_EQ(g->getHitCells().count(at(1, 3)), 1u);
    auto table = g->calcDistance(at(0, 0), GIMMICK_NORMAL);
    EXPECT_EQ(steps(table), picture(R"(
        0 1 2 3 4
        - - - 3 -
        - - - - -
        - - - - -
        - - - - -)"));
    auto fromMiddle = tapGroup(0, 2);  // a fresh scan on the same pieces: the table only depends on the group
    EXPECT_EQ(steps(fromMiddle->calcDistance(at(0, 2), GIMMICK_NORMAL)).substr(0, 10), "2 1 0 1 2\n");
}

TEST_F(Deleting, ARainbowGoesPieceByPieceFromTheTop) {
    build(1, R"(
        - - 3 - -
        - R3 - - 3
        3 - - - -
        - - - - -
        - 3 - - -)");
    engine::RefPtr<MipoGroup> g = MipoGroup::create();
    g->scanRainbow(at(1, 1), grid->cells, false);
    // Top to bottom by i + j, the larger i first on a row; the rainbow's own place is skipped.
    EXPECT_EQ(steps(g->calcDistance(at(1, 1), GIMMICK_RAINBOW)), picture(R"(
        - - 2 - -
        - 0 - - 4
        0 - - - -
        - - - - -
        - 3 - - -)"));
}

TEST_F(Deleting, TheBigWaveGoesRowByRowAndOtherEffectsAtOnce) {
    build(1, R"(
        1 2 3 4 5
        2 3 4 5 1
        3 4 5 1 2
        4 5 1 2 3
        5 1 2 3 4)");
    engine::RefPtr<MipoGroup> g = MipoGroup::create();
    g->scanBigWave(at(2, 2), grid->cells);
    EXPECT_EQ(steps(g->calcDistance(at(2, 2), GIMMICK_COMBI_BIG_WAVE)), picture(R"(
        0 1 2 3 4
        1 2 3 4 5
        2 3 0 5 6
        3 4 5 6 7
        4 5 6 7 8)"));
    for (const auto& [cell, d] : g->calcDistance(at(2, 2), GIMMICK_COMBI_CROSS)) EXPECT_EQ(d, 0);
}

TEST_F(Deleting, AGroupReportsOnceWhenEveryOccupantHasGone) {
    build(1, R"(
        1 1 1 2 -
        - 1+g301 - - -
        - - - - -
        - - - - -
        - - - - -)");
    auto g = tapGroup(0, 0);
    ASSERT_EQ(g->size(), 4u);
    int reports = 0;
    g->setOnDeletedMipoCallback([&] { reports += 1; });
    g->deleteMipo(at(0, 0), false, 50, false);
    frames(60 * 3);
    EXPECT_EQ(reports, 1);
    // The piece and the jelly over it both went.
    for (MipoCell* c : {at(0, 0), at(0, 1), at(0, 2), at(1, 1)}) EXPECT_EQ(c->getMipo(), nullptr);
    EXPECT_EQ(at(1, 1)->getOuterGimmick(), nullptr);
    EXPECT_NE(at(0, 3)->getMipo(), nullptr);
}

TEST_F(Deleting, ASevenPieceGroupTurnsTheTappedPieceIntoALineAndReportsAfterTheChange) {
    build(1, R"(
        1 1 1 1 1
        1 1 2 - -
        - - - - -
        - - - - -
        - - - - -)");
    auto g = tapGroup(0, 2);
    ASSERT_EQ(g->getDestinationSuperDrumId(), GIMMICK_LINE_V);
    int reports = 0;
    GimmickId seenAtReport = 0;
    g->setOnDeletedMipoCallback([&] {
        reports += 1;
        seenAtReport = at(0, 2)->getMipo() ? at(0, 2)->getMipo()->getGimmickId() : -1;
    });
    g->deleteMipo(at(0, 2), false, 50, false);
    frames(60 * 4);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(seenAtReport, GIMMICK_LINE_V);
    EXPECT_EQ(marks([](MipoCell* c) { return c->getMipo() != nullptr; }), picture(R"(
        - - * - -
        - - * - -
        - - - - -
        - - - - -
        - - - - -)"));
}

TEST_F(Deleting, AnEmptyGroupAndABossCellReportAtOnce) {
    build(1, BOSS_1);
    engine::RefPtr<MipoGroup> empty = MipoGroup::create();
    int reports = 0;
    empty->setOnDeletedMipoCallback([&] { reports += 1; });
    empty->deleteMipo(at(0, 0), false, 50, false);
    EXPECT_EQ(reports, 1);

    engine::RefPtr<MipoGroup> boss = MipoGroup::create();
    boss->scan(at(2, 2), GIMMICK_CIRCLE);
    ASSERT_EQ(boss->size(), 1u);
    boss->setOnDeletedMipoCallback([&] { reports += 1; });
    boss->deleteMipo(at(0, 0), false, 50, false);
    EXPECT_EQ(reports, 2);
}

// A circle beside the boss that takes one piece along: the boss's cell shows no points, so the count-up waits
// for that piece's points alone and sends the move's total to the header.
TEST_F(Deleting, AnEffectOverTheBossStillSendsTheMoveScore) {
    ASSERT_FALSE(engine::AnimeDataStore::getInstance().addData("ch/ef_puzzle_num.ssbp").empty());
    build(1, R"(
        - 1 O - -
        - B - - -
        - - - - -
        - - - - -
        - - - - -)");
    PuzzleScoreAnimeManager* scores = PuzzleScoreAnimeManager::getInstance();
    scores->setPlayAnimeLayer(stage());
    EventManager events;
    std::vector<int> sent;
    events.addAddScoreEventListener([&](int score, int) { sent.push_back(score); });

    engine::RefPtr<MipoGroup> g = MipoGroup::create();
    g->scanCircle(at(0, 2));
    ASSERT_EQ(g->size(), 3u);  // the circle, the piece and the boss
    scores->startScoreAnime({0, 0});
    g->deleteMipo(at(0, 2), true, 50, true);
    // One piece counted, the circle's own combination bonus shown.
    scores->playMipokoroBonus(1, 10, {0, 0});
    frames(60 * 6);
    EXPECT_EQ(sent, std::vector<int>{60});
}

TEST_F(Deleting, TheGroupStaysAliveWhenItsCallbackDropsTheLastReference) {
    build(1, BOSS_1);
    MipoGroup* g = MipoGroup::create();
    g->retain();
    engine::AutoreleasePool::shared().drain();  // only this test holds the group now
    g->scan(at(1, 1), GIMMICK_CIRCLE);
    bool ran = false;
    g->setOnDeletedMipoCallback([&] {
        ran = true;
        g->release();  // the holder lets go inside the report; deleteMipo must not touch freed memory
    });
    g->deleteMipo(at(0, 0), false, 50, false);
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace celltest
