#include "Classes/Game/Mipo/Board/CellPicture.h"
#include "Game/Mipo/Board/MipoFillWarpManager.h"

namespace celltest {
namespace {

// With the flow not turned the front of a cell is the next column to the right, so occupants travel
// leftwards along a row of the picture and new ones enter at its right end.
class Filling : public CellScreen {
protected:
    void TearDown() override {
        MipoFillWarpManager::getInstance()->clear();
        CellScreen::TearDown();
    }
    struct Answer {
        bool fills;
        MipoCell* from;
        MipoCell* springOut;
        std::vector<MipoCell*> route;
    };
    Answer ask(int i, int j) {
        Answer a{};
        a.fills = at(i, j)->isFillable(&a.from, &a.route, &a.springOut);
        return a;
    }
};

TEST_F(Filling, SearchFindsTheNearestMovableOccupantInFront) {
    build(1, R"(
        - - - - -
        - - - - 1
        - - - # 2
        - - - - 3
        - - - - g1511)");
    // The front end of a line takes a new occupant from outside.
    Answer end = ask(0, 4);
    EXPECT_TRUE(end.fills);
    EXPECT_EQ(end.from, nullptr);
    EXPECT_EQ(end.springOut, nullptr);

    EXPECT_EQ(ask(1, 1).from, at(1, 4));
    EXPECT_TRUE(ask(1, 1).fills);
    // A hole on the way is passed over.
    EXPECT_EQ(ask(2, 2).from, at(2, 4));
    // A juicer takes nothing from outside.
    EXPECT_FALSE(ask(4, 4).fills);

    // A wall on the front side of the asking cell, or of an empty cell on the way, stops the search.
    grid->wall(3, 2, 3, 3);
    EXPECT_FALSE(ask(3, 2).fills);
    EXPECT_FALSE(ask(3, 1).fills);
    EXPECT_EQ(ask(3, 3).from, at(3, 4));
}

TEST_F(Filling, APieceStillActingBlocksTheSearch) {
    build(1, R"(
        - - 1 - -
        - - - - -
        - - - - -
        - - - - -
        - - - - -)");
    at(0, 2)->getMipo()->setActionRunning(true);
    EXPECT_FALSE(ask(0, 0).fills);
    at(0, 2)->getMipo()->setActionRunning(false);
    EXPECT_EQ(ask(0, 0).from, at(0, 2));
}

TEST_F(Filling, WarpsLeadFromTheirExitToTheEntryAndSpringOutSodasGiveNewOccupants) {
    build(1, R"(
        - - g161 - -
        - g112 - - -
        - - - - -
        - - - g111 1
        - - - g111+2 -)");
    grid->pairWarp(1, 1, 4, 3);
    Answer through = ask(1, 1);
    EXPECT_TRUE(through.fills);
    EXPECT_EQ(through.from, at(4, 3));
    EXPECT_EQ(through.route, std::vector<MipoCell*>{at(4, 3)});

    // With the entry empty, the search goes on in front of it.
    grid->pairWarp(1, 1, 3, 3);
    Answer beyond = ask(1, 1);
    EXPECT_EQ(beyond.from, at(3, 4));
    EXPECT_EQ(beyond.route, std::vector<MipoCell*>{at(3, 3)});

    Answer spring = ask(0, 1);
    EXPECT_TRUE(spring.fills);
    EXPECT_EQ(spring.from, nullptr);
    EXPECT_EQ(spring.springOut, at(0, 2));
}

TEST_F(Filling, QueuesInFrontOfAWarpEntryLineUpInFlowOrder) {
    build(1, R"(
        - g111 - - -
        - - - - -
        - - - - -
        - - - - -
        1 - - - -)");
    MipoCell* entry = at(0, 1);
    MipoFillWarpManager* warps = MipoFillWarpManager::getInstance();
    // Pushed in any order, the queue puts the cell farthest along the flow first.
    warps->pushMipoFillWillWarp(entry, at(4, 2));
    warps->pushMipoFillWillWarp(entry, at(4, 0));
    warps->pushMipoFillWillWarp(entry, at(4, 1));
    warps->pushMipoFillWillWarp(entry, at(4, 1));
    EXPECT_EQ(*warps->getWaitingList(entry), (std::vector<MipoCell*>{at(4, 0), at(4, 1), at(4, 2)}));

    // The first has arrived and leaves the queue: the second may go up to the entry, the third one cell in front.
    EXPECT_EQ(warps->getMovableCellOnWillWarp(entry, at(4, 1)), entry);
    EXPECT_EQ(warps->getWaitingList(entry)->size(), 2u);
    EXPECT_EQ(warps->getMovableCellOnWillWarp(entry, at(4, 2)), at(0, 2));
    // A destination in front of its place in the queue is reached straight away.
    warps->pushMipoFillWillWarp(entry, at(0, 3));
    EXPECT_EQ(warps->getMovableCellOnWillWarp(entry, at(0, 3)), at(0, 3));

    warps->popMipoFillWillWarp(entry, at(4, 1));
    EXPECT_EQ(*warps->getWaitingList(entry), (std::vector<MipoCell*>{at(4, 2), at(0, 3)}));

    warps->setRoutingWarpInCell(at(4, 2), {at(2, 2), entry});
    EXPECT_TRUE(warps->existRoutingWarpIn(at(4, 2)));
    EXPECT_EQ(warps->getRoutingWarpInCell(at(4, 2)), entry);
    warps->popRoutingWarpInCell(at(4, 2));
    EXPECT_EQ(warps->getRoutingWarpInCell(at(4, 2)), at(2, 2));
    warps->popRoutingWarpInCell(at(4, 2));
    EXPECT_FALSE(warps->existRoutingWarpIn(at(4, 2)));
    warps->clear();
    EXPECT_EQ(warps->getWaitingList(entry), nullptr);
}

TEST_F(Filling, CellsBehindAWarpEntryQueueForEveryEntryBehindThem) {
    build(1, R"(
        - - - - -
        - g111 - g111 -
        - - - - -
        - - - - -
        - - - - -)");
    MipoFillWarpManager* warps = MipoFillWarpManager::getInstance();
    MipoCell* cell = at(1, 4);
    EXPECT_EQ(cell->getMostBackWarpInCell(), at(1, 1));
    warps->pushMipoFillWillNotWarp(cell);
    EXPECT_EQ(*warps->getWaitingList(at(1, 3)), std::vector<MipoCell*>{cell});
    EXPECT_EQ(*warps->getWaitingList(at(1, 1)), std::vector<MipoCell*>{cell});
    // Straight to the cell: it lies, unblocked, in front of both entries.
    EXPECT_EQ(warps->getMovableCellOnWillNotWarp(cell), cell);
    warps->popMipoFillWillNotWarp(cell);
    EXPECT_TRUE(warps->getWaitingList(at(1, 3))->empty());
    EXPECT_TRUE(warps->getWaitingList(at(1, 1))->empty());
}

}  // namespace
}  // namespace celltest
