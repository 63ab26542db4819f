// The cell's geometry: links, distance, the flow through it and the walls on its sides.
#include "Game/Mipo/Board/MipoCell.h"

#include <algorithm>
#include <cstdlib>

#include "Core/GameManager.h"
#include "Game/Mipo/Gimmick/MipoGimmick.h"
#include "Game/Mipo/Gimmick/MipoGimmickMachines.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Game/Mipo/Piece/MipoBoss.h"
#include "UI/UiAnime.h"

// Answers questions about the cell from its index and its link pointers. In index terms a step
// along i or j crosses a slanted side, and (+1, +1) is straight ahead. Flow questions go through
// frontSide() and backSide(), which read the global turn state, so the same cell answers
// differently after a turn. Wall questions end in the `walls` map, where hasWall() can be told to
// disregard walls that are not valid at the moment. isNeighboring() and walkConsiderBlocking()
// combine links and walls.
MipoCell::~MipoCell() = default;

// Empties the slots, walls and goal state, but leaves the neighbour links as they are; those have
// their own setters.
bool MipoCell::initWithIndex(int i, int j, MipoMatrix* owner) {
    index = MipoCellIndex(i, j);
    board = owner;
    walls.clear();
    mipo = nullptr;
    innerGimmick = nullptr;
    outerGimmick = nullptr;
    boss = nullptr;
    initialEmptyCell = false;
    goalPlayer.reset();
    targetedCount = 0;
    goaledMipoIds.clear();
    goalImages.clear();
    warpPairCell = nullptr;
    return true;
}

MipoCell* MipoCell::getLink(ECellDirection side) const {
    switch (side) {
        case BACK:
            return back;
        case RIGHT_BACK:
            return rightBack;
        case RIGHT_FRONT:
            return rightFront;
        case FRONT:
            return front;
        case LEFT_FRONT:
            return leftFront;
        case LEFT_BACK:
            return leftBack;
        case NONE:
            break;
    }
    return nullptr;
}

namespace {
bool indexIs(const MipoCell* other, int i, int j) {
    return other && other->getIndex().i == i && other->getIndex().j == j;
}
}  // namespace

bool MipoCell::checkFront(const MipoCell* other) const {
    return indexIs(other, index.i + 1, index.j + 1);
}
bool MipoCell::checkLeftFront(const MipoCell* other) const {
    return indexIs(other, index.i + 1, index.j);
}
bool MipoCell::checkRightFront(const MipoCell* other) const {
    return indexIs(other, index.i, index.j + 1);
}
// The cell to the right touches no side of this one: the offset (-1, +1) counts as distance 2.
bool MipoCell::checkRight(const MipoCell* other) const {
    return indexIs(other, index.i - 1, index.j + 1);
}

MipoCell::ECellDirection MipoCell::getNeighborDirection(const MipoCell* other) const {
    // Unset links are null, so without this a null argument would match the first missing
    // neighbour and report its side.
    if (!other) return NONE;
    if (other == front) return FRONT;
    if (other == back) return BACK;
    if (other == leftFront) return LEFT_FRONT;
    if (other == leftBack) return LEFT_BACK;
    if (other == rightFront) return RIGHT_FRONT;
    if (other == rightBack) return RIGHT_BACK;
    return NONE;
}

int MipoCell::getDistance(const MipoCellIndex& a, const MipoCellIndex& b) {
    int di = a.i - b.i;
    int dj = a.j - b.j;
    // Offsets of equal sign share their steps, because (+1, +1) is a single move to the front:
    // from (0, 0) to (2, 1) is max(2, 1) = 2. Offsets of opposite sign share none: (-1, +1) takes
    // 1 + 1 = 2.
    if (di * dj > 0) return std::max(std::abs(di), std::abs(dj));
    return std::abs(di) + std::abs(dj);
}

int MipoCell::getDistance(const MipoCell* other) const {
    return getDistance(index, other->index);
}

bool MipoCell::isNeighboring(const MipoCell* other) const {
    // On a border cell a null argument would equal the unset `front`, and the wall checks below
    // would then dereference it.
    if (!other) return false;
    // The straight neighbours are reached past either side; only both routes walled cut them off.
    if (other == front) {
        // The left route crosses two sides: this cell's left front, then the front cell's left
        // back. A valid wall on either closes it.
        bool leftOpen = !hasWall(LEFT_FRONT, true) && !front->hasWall(LEFT_BACK, true);
        bool rightOpen = !hasWall(RIGHT_FRONT, true) && !front->hasWall(RIGHT_BACK, true);
        return leftOpen || rightOpen;
    }
    if (other == back) {
        bool leftOpen = !hasWall(LEFT_BACK, true) && !back->hasWall(LEFT_FRONT, true);
        bool rightOpen = !hasWall(RIGHT_BACK, true) && !back->hasWall(RIGHT_FRONT, true);
        return leftOpen || rightOpen;
    }
    if (other == leftFront) return !hasWall(LEFT_FRONT, true);
    if (other == leftBack) return !hasWall(LEFT_BACK, true);
    if (other == rightFront) return !hasWall(RIGHT_FRONT, true);
    if (other == rightBack) return !hasWall(RIGHT_BACK, true);
    return false;
}

// --- Flow ----------------------------------------------------------------------------------------------------

bool MipoCell::isTurned() {
    return GameManager::getInstance()->turnedAround != 0;
}

MipoCell::ECellDirection MipoCell::frontSide() {
    return isTurned() ? LEFT_FRONT : RIGHT_FRONT;
}

// The side opposite frontSide(); the two must change together, or a walk forward and back would
// not return to its start.
MipoCell::ECellDirection MipoCell::backSide() {
    return isTurned() ? RIGHT_BACK : LEFT_BACK;
}

MipoCell* MipoCell::getFrontDirection() const {
    return getLink(frontSide());
}

MipoCell* MipoCell::getBackDirection() const {
    return getLink(backSide());
}

bool MipoCell::hasFrontWall(bool valid) const {
    return hasWall(frontSide(), valid);
}

bool MipoCell::hasBackWall(bool valid) const {
    return hasWall(backSide(), valid);
}

bool MipoCell::isBlockingFlow() const {
    if (outerGimmick && outerGimmick->isBlocking()) return true;
    // A blocking inner gimmick stops the flow only while it is not on the move; an outer one stops
    // it regardless.
    if (innerGimmick && innerGimmick->isBlocking() && !innerGimmick->isMove()) return true;
    return existBoss();
}

bool MipoCell::existBoss() const {
    return boss && !boss->getIsMoveing();
}

bool MipoCell::hasHole() const {
    const MipoBase* first = getInnerConst();
    return first && first->getGimmickId() == GIMMICK_HOLE;
}

// Steps along the flow until a cell without a hole is reached. Blocking and walls are tested on
// the cell being left, so the returned cell itself may still be blocked. With a hole H between A
// and B, the walk from A passes H and returns B, provided neither A nor H is blocked or walled on
// the way out.
MipoCell* MipoCell::walkConsiderBlocking(bool forward) const {
    const MipoCell* c = this;
    while (true) {
        if (c->isBlockingFlow()) return nullptr;
        if (forward ? c->hasFrontWall(true) : c->hasBackWall(true)) return nullptr;
        MipoCell* next = forward ? c->getFrontDirection() : c->getBackDirection();
        if (!next) return nullptr;
        if (!next->hasHole()) return next;
        c = next;
    }
}

MipoCell* MipoCell::getFrontDirectionConsiderBlocking() const {
    return walkConsiderBlocking(true);
}

MipoCell* MipoCell::getBackDirectionConsiderBlocking() const {
    return walkConsiderBlocking(false);
}

// --- Walls -------------------------------------------------------------------------------------------------------

bool MipoCell::isValidWall(const MipoGimmick* wall) {
    // The cast yields null for a null pointer or a gimmick outside the wall family, so both count
    // as no valid wall.
    const auto* typed = dynamic_cast<const MipoGimmickWallBase*>(wall);
    return typed && typed->isValidWall();
}

void MipoCell::addWall(MipoGimmick* wall, int i2, int j2) {
    // Any offset that matches none of the tests below ends up as RIGHT_BACK, so (i2, j2) has to be
    // a cell across one of the four slanted sides.
    ECellDirection side = RIGHT_BACK;
    if (i2 == index.i + 1 && j2 == index.j) {
        side = LEFT_FRONT;
    } else if (i2 == index.i && j2 == index.j - 1) {
        side = LEFT_BACK;
    } else if (i2 == index.i && j2 == index.j + 1) {
        side = RIGHT_FRONT;
    }
    addWall(wall, side);
}

void MipoCell::addWall(MipoGimmick* wall, ECellDirection direction) {
    // The first wall on a side stays; a later one for the same direction does not replace it in
    // the map.
    walls.try_emplace(direction, wall);
    // The upper of the two cells owns the wall, whichever is added first.
    if (!wall->getMipoCell() || direction == LEFT_FRONT || direction == RIGHT_FRONT) wall->setMipoCell(this);
    if (!wall->getParent() && board) wall->setMatrix(board);
}

MipoGimmick* MipoCell::getWall(ECellDirection direction) const {
    auto it = walls.find(direction);
    return it == walls.end() ? nullptr : it->second;
}

// With `valid` false the mere presence of a wall counts, even if it does not separate the cells at
// the moment.
bool MipoCell::hasWall(ECellDirection direction, bool valid) const {
    MipoGimmick* wall = getWall(direction);
    if (!wall) return false;
    return !valid || isValidWall(wall);
}

MipoCell::ECellDirection MipoCell::getWallDirection(const MipoGimmick* wall) const {
    for (const auto& [side, held] : walls) {
        if (held == wall) return side;
    }
    return NONE;
}
