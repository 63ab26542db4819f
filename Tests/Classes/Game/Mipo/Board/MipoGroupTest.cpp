#include "Game/Mipo/Board/MipoGroup.h"

#include "Classes/Game/Mipo/Board/CellPicture.h"
#include "Game/Mipo/Board/BoardScreen.h"
#include "Game/Mipo/Gimmick/MipoGimmickMachines.h"
#include "Game/Mipo/Piece/MipoNotice.h"

namespace celltest {
namespace {

// On these small boards row i of the picture is one line, so shapes read straight off the grid: the line
// along the flow runs along the row while the flow is not turned, the line across it down the column.
const char* const MIXED = R"(
    1 2 3 4 5
    2 3 4 5 1
    3 4 5 1 2
    4 5 1 2 3
    5 1 2 3 4)";

class Groups : public CellScreen {
protected:
    engine::RefPtr<MipoGroup> group() { return engine::RefPtr<MipoGroup>(MipoGroup::create()); }
    std::string area(MipoGroup* g) {
        return marks([g](MipoCell* c) { return g->contains(c); });
    }
    std::string chained(MipoGroup* g) {
        return marks([g](MipoCell* c) {
            const auto& chain = g->getChainCells();
            return std::find(chain.begin(), chain.end(), c) != chain.end();
        });
    }
};

TEST(MipoGroupRulesTest, SpecialPieceByGroupSize) {
    const std::pair<int, GimmickId> cases[] = {{0, 1},     {2, 1},     {6, 1},      {7, 10002},
                                               {8, 10003}, {9, 10001}, {10, 20000}, {14, 20000}};
    for (auto [count, id] : cases) EXPECT_EQ(superDrumIdForCount(count), id) << count;
}

TEST_F(Groups, TappableGroupsFollowTouchingPiecesAndStopAtWalls) {
    build(1, R"(
        1 1 1 2 2
        1 3 3 3 2
        4 4 4 4 4
        5 - 5 5 -
        5 5 5 1 -)");
    grid->wall(0, 1, 0, 2);
    auto ones = group();
    ones->scanGroupedNormalMipo(at(0, 0));
    EXPECT_EQ(area(ones.get()), picture(R"(
        * * - - -
        * - - - -
        - - - - -
        - - - - -
        - - - - -)"));
    auto fives = group();
    fives->scanGroupedNormalMipo(at(3, 0));
    EXPECT_EQ(fives->size(), 6u);
    EXPECT_FALSE(fives->contains(at(4, 3)));
    // A line runs on through the same wall.
    auto line = group();
    line->scanLine(at(0, 0), GIMMICK_LINE_V);
    EXPECT_TRUE(line->contains(at(0, 2)));
}

TEST_F(Groups, TouchingSpecialPiecesOfAnyKindAreOneGroup) {
    build(1, R"(
        O V - 1 R
        1 H 1 - -
        - - - - -
        - - - - -
        - - - - -)");
    auto g = group();
    g->scanGroupedSuperMipo(at(0, 0));
    EXPECT_EQ(area(g.get()), picture(R"(
        * * - - -
        - * - - -
        - - - - -
        - - - - -
        - - - - -)"));
    EXPECT_TRUE(g->hasMultiSuperMipo());
}

TEST_F(Groups, LinesSwapWithTheFlow) {
    build(1, MIXED);
    auto along = group();
    along->scanLineV(at(2, 2));
    EXPECT_EQ(area(along.get()), picture(R"(
        - - - - -
        - - - - -
        * * * * *
        - - - - -
        - - - - -)"));
    // Scans protect what they take, so each shape gets a fresh board.
    build(1, MIXED);
    auto across = group();
    across->scanLineH(at(0, 3));
    EXPECT_EQ(area(across.get()), picture(R"(
        - - - * -
        - - - * -
        - - - * -
        - - - * -
        - - - * -)"));

    build(1, MIXED);
    GameManager::getInstance()->turnedAround = 1;
    auto turned = group();
    turned->scanLineV(at(2, 2));
    EXPECT_EQ(area(turned.get()), picture(R"(
        - - * - -
        - - * - -
        - - * - -
        - - * - -
        - - * - -)"));
}

TEST_F(Groups, CircleCoversItsSixNeighboursAndTheTwoCellsSideways) {
    build(1, MIXED);
    auto g = group();
    g->scanCircle(at(2, 2));
    EXPECT_EQ(area(g.get()), picture(R"(
        - - - - -
        - * * * -
        - * * * -
        - * * * -
        - - - - -)"));
}

TEST_F(Groups, EffectsChainSpecialPiecesAndTheBigWaveDeletesThem) {
    const char* board = R"(
        1 2 3 4 5
        2 3 4 5 1
        V 4 V H O
        4 5 1 2 3
        5 1 2 3 4)";
    build(1, board);
    auto g = group();
    g->scanLineV(at(2, 0));
    // A line meeting a line of its own direction runs on through it; other special pieces wait their turn.
    EXPECT_EQ(area(g.get()), picture(R"(
        - - - - -
        - - - - -
        * * * - -
        - - - - -
        - - - - -)"));
    EXPECT_EQ(chained(g.get()), picture(R"(
        - - - - -
        - - - - -
        - - - * *
        - - - - -
        - - - - -)"));

    build(1, board);
    auto wave = group();
    wave->scanBigWave(at(0, 0), grid->cells);
    EXPECT_EQ(wave->size(), 25u);
    EXPECT_TRUE(wave->getChainCells().empty());
}

TEST_F(Groups, ABossIsInAnEffectsAreaOnceUnderItsOwnCell) {
    build(1, R"(
        1 2 3 4 5
        2 B - 5 1
        3 - - 1 2
        4 5 1 2 3
        5 1 2 3 4)");
    auto g = group();
    g->scanLineV(at(1, 4));
    EXPECT_EQ(g->size(), 4u);
    EXPECT_EQ(std::count(g->getCells().begin(), g->getCells().end(), at(1, 1)), 1);
    EXPECT_FALSE(g->contains(at(0, 0)));
    EXPECT_TRUE(g->contains(at(2, 2)));  // covered by the boss: found under its own cell
    for (MipoCell* c : {at(1, 1), at(1, 2), at(2, 1), at(2, 2)}) EXPECT_TRUE(c->getProtectFlag());
    // A second effect in the same deletion does not hit it again.
    auto again = group();
    again->scanLineH(at(0, 1));
    EXPECT_FALSE(again->contains(at(1, 1)));
}

TEST_F(Groups, MultiHitGimmicksCountHitsUntilTheScanThatCompletesThem) {
    build(5, "");
    grid->place(R"(
        - - - - - . . . .
        - g1101 - - - - . . .
        - - - - - - - . .)");
    MipoCell* cookie = at(1, 1);
    auto circle = group();
    circle->scanCircle(at(0, 3));  // reaches the cookie through (1, 2) alone
    EXPECT_FALSE(circle->contains(cookie));
    ASSERT_EQ(circle->getHitCells().count(cookie), 1u);
    EXPECT_EQ(circle->getHitCells().at(cookie), 1);

    auto line = group();
    line->scanLineV(at(1, 4));  // through (1, 2) and (1, 1)
    EXPECT_EQ(line->getHitCells().at(cookie), 2);
    // Twelve more hits make fifteen: the completing scan takes it in and protects its four cells.
    auto last = group();
    for (int k = 0; k < 11; ++k) last->scan(at(2, 2));
    EXPECT_FALSE(last->contains(cookie));
    last->scan(at(2, 1));
    EXPECT_TRUE(last->contains(cookie));
    EXPECT_EQ(last->getHitCells().count(cookie), 0u);
    for (MipoCell* c : {at(1, 1), at(1, 2), at(2, 1), at(2, 2)}) EXPECT_TRUE(c->getProtectFlag());
}

// A cream eclair breaks whole when its last topping is hit, but only the segment that took it joins the group:
// the rest of the line is protected and shown the hit, so the line counts and scores once.
TEST_F(Groups, AnEclairJoinsTheGroupOnlyThroughTheSegmentThatTookItsLastTopping) {
    build(1, R"(
        - g2103 - - -
        - g2103 - - -
        - g2103 - - -
        - - - - -
        - - - - -)");
    // The line runs from (0, 1) toward the left front: (1, 1), then (2, 1).
    for (MipoCell* c : {at(0, 1), at(1, 1), at(2, 1)})
        static_cast<MipoGimmickCreamEclair*>(c->getInnerGimmick())->setHeadCell(at(0, 1));
    auto g = group();
    g->scan(at(0, 1));
    g->scan(at(2, 1));
    EXPECT_EQ(g->size(), 0u);
    EXPECT_EQ(g->getHitCells().size(), 2u);
    g->scan(at(1, 1));
    EXPECT_EQ(area(g.get()), picture(R"(
        - - - - -
        - * - - -
        - - - - -
        - - - - -
        - - - - -)"));
    EXPECT_EQ(g->getHitCells(), (std::map<MipoCell*, int>{{at(0, 1), 1}, {at(2, 1), 1}}));
    for (MipoCell* c : {at(0, 1), at(1, 1), at(2, 1)}) EXPECT_TRUE(c->getProtectFlag());
    // A second effect in the same deletion passes the broken line by.
    g->scan(at(0, 1));
    EXPECT_EQ(g->getHitCells().at(at(0, 1)), 1);
}

TEST_F(Groups, BigCircleDeletesTheCirclesBesideItAndChainsTheOthers) {
    build(5, R"(
        1 2 3 4 5 . . . .
        2 3 4 O 1 2 . . .
        3 4 5 1 2 3 4 . .
        4 O 1 2 3 4 5 1 .
        5 1 2 O 4 5 1 2 3)");
    auto g = group();
    g->scanBigCircle(at(2, 2), grid->cells);
    // The circles on the cell's right and left links are deleted; one further away is chained.
    EXPECT_TRUE(g->contains(at(1, 3)));
    EXPECT_TRUE(g->contains(at(3, 1)));
    EXPECT_FALSE(g->contains(at(4, 3)));
    EXPECT_EQ(g->getChainCells(), std::vector<MipoCell*>{at(4, 3)});
    EXPECT_TRUE(g->contains(at(4, 4)));
    EXPECT_TRUE(g->contains(at(0, 0)));
    EXPECT_FALSE(g->contains(at(4, 5)));
    EXPECT_FALSE(g->contains(at(2, 5)));
}

TEST_F(Groups, TapOnNormalPiecesTakesTheReactingGimmicksBeside) {
    build(1, R"(
        1 1 g201 - -
        g401 3 g1101 - -
        - - - - -
        - - - - -
        - - - - -)");
    auto g = group();
    g->scanDeleteNormalMipo(at(0, 0));
    EXPECT_EQ(area(g.get()), picture(R"(
        * * * - -
        * - - - -
        - - - - -
        - - - - -
        - - - - -)"));
    EXPECT_EQ(g->getDestinationSuperDrumId(), GIMMICK_NORMAL);
    // The cookie takes a hit from the piece beside it and stays.
    ASSERT_EQ(g->getHitCells().size(), 1u);
    EXPECT_EQ(g->getHitCells().begin()->first, at(1, 2));
    EXPECT_EQ(g->getHitCells().begin()->second, 1);
}

TEST_F(Groups, TheIdleHintMarksAPieceOfAGroupThatMakesASpecialPiece) {
    build(1, R"(
        1 1 1 1 2
        1 1 1 3 4
        2 3 4 5 2
        3 4 5 2 3
        4 5 2 3 4)");
    ASSERT_EQ(BoardHeader::shown(), nullptr);
    auto g = group();
    g->scanGroupedNormalMipo(at(0, 0));
    ASSERT_EQ(g->getDestinationSuperDrumId(), GIMMICK_LINE_V);
    g->playMipoGuide();
    ASSERT_NE(g->getNotice(), nullptr);
    // The marker stands on a piece's picture, not at the board's origin where the piece nodes sit.
    const engine::Vec2 marker = g->getNotice()->getPosition();
    bool onAPiece = false;
    for (MipoCell* c : g->getCells()) {
        const engine::Vec2 cell = c->getIndex().getPosition();
        onAPiece = onAPiece || (marker.x == cell.x && marker.y == cell.y);
    }
    EXPECT_TRUE(onAPiece) << marker.x << "," << marker.y;
    g->stopMipoGuide();
    EXPECT_EQ(g->getNotice(), nullptr);
}

TEST_F(Groups, RainbowTakesEveryPieceOfItsKind) {
    build(1, R"(
        1 2 3 4 5
        2 R3 4 5 3
        3 4 5 1 2
        4 5 1 2 3
        5 1 2 3 4)");
    auto g = group();
    g->scanRainbow(at(1, 1), grid->cells, false);
    EXPECT_EQ(area(g.get()), picture(R"(
        - - * - -
        - * - - *
        * - - - -
        - - - - *
        - - - * -)"));
}

TEST_F(Groups, UnselectWithoutSelectDoesNothing) {
    build(1, MIXED);
    auto g = group();
    g->scanGroupedNormalMipo(at(0, 0));
    g->unSelect();
    EXPECT_FALSE(g->isSelected());
    g->select(at(0, 0), nullptr);
    EXPECT_TRUE(g->isSelected());
    g->unSelect();
    EXPECT_FALSE(g->isSelected());
}

}  // namespace
}  // namespace celltest
