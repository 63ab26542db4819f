// The cell's occupant slots, the visitors over them, the deletion marks, the four-cell placements and the
// searches around a cell that the board, the skills and the shuffle use.
#include <climits>
#include <random>

#include "Core/GimmickId.h"
#include "Engine/Base/Clock.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoGroup.h"
#include "Game/Mipo/Gimmick/MipoGimmick.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Game/Mipo/Piece/MipoBoss.h"

namespace {

// A null occupant counts as not walking, so a caller can pass a cell's piece slot without testing
// it first.
bool isWalking(const MipoBase* occupant) {
    return occupant && isWalkingId(occupant->getGimmickId());
}

// Each call seeds its own generator from the clock's whole seconds, so calls within a second repeat.
template <class T>
void shuffleWithClock(std::vector<T>& list) {
    std::mt19937 generator(static_cast<uint32_t>(engine::Clock::nowMs() / 1000));
    // Position k trades places with one drawn from 0 to k, both ends included, so an element may
    // stay where it is. With fewer than two elements nothing is drawn or moved.
    for (size_t k = 1; k < list.size(); ++k) {
        std::uniform_int_distribution<size_t> draw(0, k);
        std::swap(list[k], list[draw(generator)]);
    }
}

// The list must not be empty, because the remainder divides by its size. The cast makes the drawn
// number unsigned, so the index falls inside the list even for a negative draw.
template <class T>
T drawShared(const std::vector<T>& list) {
    return list[static_cast<size_t>(engine::Random::next()) % list.size()];
}

}  // namespace

// --- Putting occupants in and moving them ------------------------------------------------------------------------

void MipoCell::addMipo(const OccupantFn& tapCallback, const OccupantFn& selectCallback,
                       const OccupantFn& unselectCallback, GimmickId gimmickId, int mipoId) {
    Mipo* piece = Mipo::createWithVariables(gimmickId, mipoId);
    piece->setTapCallback(tapCallback);
    piece->setSelectCallback(selectCallback);
    piece->setUnselectCallback(unselectCallback);
    // The slot and the piece's own cell pointer are set together. Code that starts from either
    // side relies on the two agreeing, so setMipo and moveMipo update both as well.
    mipo = piece;
    piece->setMipoCell(this);
    piece->setMatrix(board);
    piece->resetPosition();
}

// Null empties the slot. The piece that was there before is not told and keeps its own cell
// pointer.
void MipoCell::setMipo(Mipo* piece) {
    mipo = piece;
    if (piece) piece->setMipoCell(this);
}

// The cell must hold a piece, and the target must be a different cell: the slot is cleared last,
// which would lose the piece if both were the same. A piece already in the target is overwritten.
void MipoCell::moveMipo(MipoCell* to) {
    to->mipo = mipo;
    mipo->setMipoCell(to);
    mipo = nullptr;
}

// A gimmick may cover several cells. Each cell it lists gets the same pointer in its inner or
// outer slot, while the gimmick itself is given only the cell it was added to.
void MipoCell::addGimmick(MipoGimmick* gimmick) {
    for (MipoCell* cell : gimmick->getMipoCellList(this)) {
        if (gimmick->isOuter()) {
            cell->outerGimmick = gimmick;
        } else {
            cell->innerGimmick = gimmick;
        }
    }
    gimmick->setMipoCell(this);
    if (board) gimmick->setMatrix(board);
}

void MipoCell::setInnerGimmick(MipoGimmick* gimmick) {
    innerGimmick = gimmick;
    if (gimmick) gimmick->setMipoCell(this);
}

// An empty slot is moved too, which clears the inner slot of the target. Outer gimmicks stay where
// they are.
void MipoCell::moveGimmick(MipoCell* to) {
    to->innerGimmick = innerGimmick;
    if (innerGimmick) innerGimmick->setMipoCell(to);
    innerGimmick = nullptr;
}

// The boss stands on a block of four: this cell, the two at its front sides and the one in front.
// Cells missing at the board's edge are skipped. All of them share one object, whose own cell is
// this one, the rear of the block.
void MipoCell::addBoss(int bossId) {
    MipoBoss* created = MipoBoss::createWithBossId(bossId);
    for (MipoCell* cell : {this, rightFront, leftFront, front}) {
        if (cell) cell->boss = created;
    }
    created->setMipoCell(this);
    created->setMatrix(board);
    created->resetPosition();
}

void MipoCell::moveBoss(MipoCell* to) {
    MipoBoss* moving = boss;
    moving->setMipoCell(to);
    MipoCell* fromBlock[4] = {this, leftFront, rightFront, front};
    MipoCell* toBlock[4] = {to, to->leftFront, to->rightFront, to->front};
    for (int k = 0; k < 4; ++k) {
        if (toBlock[k]) toBlock[k]->boss = moving;
        if (fromBlock[k]) fromBlock[k]->boss = nullptr;
    }
}

// --- Slot tests ------------------------------------------------------------------------------------------------------

MipoBase* MipoCell::getInner() {
    // The order matters: a piece hides an inner gimmick, and both hide a boss. Tests built on this
    // call, such as hasLargeGimmick or hasWaffleMaker, see only the first occupant found.
    if (mipo) return mipo;
    if (innerGimmick) return innerGimmick;
    return boss;
}

const MipoBase* MipoCell::getInnerConst() const {
    // Casting const away is harmless here because getInner only reads the slots.
    return const_cast<MipoCell*>(this)->getInner();
}

bool MipoCell::hasInner() const {
    return mipo || innerGimmick || boss;
}

MipoGimmick* MipoCell::getGimmick() {
    return innerGimmick ? innerGimmick : outerGimmick;
}

const MipoGimmick* MipoCell::getGimmickConst() const {
    return innerGimmick ? innerGimmick : outerGimmick;
}

bool MipoCell::hasGimmick() const {
    return innerGimmick || outerGimmick;
}

// The inner gimmick is preferred, but only while it is deletable. Otherwise the outer one is
// returned without being asked, and it may be null.
MipoGimmick* MipoCell::getDeletableGimmick() {
    if (innerGimmick && innerGimmick->isDeletable(nullptr)) return innerGimmick;
    return outerGimmick;
}

bool MipoCell::hasDeletableGimmick() {
    if (innerGimmick && innerGimmick->isDeletable(nullptr)) return true;
    return outerGimmick != nullptr;
}

MipoBase* MipoCell::getLargeGimmick() {
    MipoBase* first = getInner();
    return first && first->isLargeGimmick() ? first : nullptr;
}

const MipoBase* MipoCell::getLargeGimmickConst() const {
    return const_cast<MipoCell*>(this)->getLargeGimmick();
}

bool MipoCell::hasLargeGimmick() const {
    return getLargeGimmickConst() != nullptr;
}

MipoBase* MipoCell::getCreamEclairGimmick() {
    MipoBase* first = getInner();
    return first && GimmickInfo::getInstance()->isCreamEclairGimmick(first->getGimmickId()) ? first : nullptr;
}

const MipoBase* MipoCell::getCreamEclairConst() const {
    return const_cast<MipoCell*>(this)->getCreamEclairGimmick();
}

bool MipoCell::hasCreamEclairGimmick() const {
    return getCreamEclairConst() != nullptr;
}

bool MipoCell::hasCottonCandyMaker() const {
    const MipoBase* first = getInnerConst();
    return first && first->getGimmickId() == GIMMICK_COTTON_CANDY_MAKER;
}

bool MipoCell::hasWaffleMaker() const {
    const MipoBase* first = getInnerConst();
    return first &&
           (first->getGimmickId() == GIMMICK_WAFFLE_MAKER_1 || first->getGimmickId() == GIMMICK_WAFFLE_MAKER_2);
}

bool MipoCell::hasWarpIn() const {
    return outerGimmick && outerGimmick->isWarpIn();
}

bool MipoCell::hasWarpOut() const {
    return outerGimmick && outerGimmick->isWarpOut();
}

bool MipoCell::hasWarpSpringOut() const {
    return outerGimmick && outerGimmick->getGimmickId() == GIMMICK_SPRING_OUT;
}

bool MipoCell::isJuicerCell() const {
    return outerGimmick && outerGimmick->isJuicer();
}

bool MipoCell::isFruitsCell() const {
    return innerGimmick && innerGimmick->getGimmickId() == GIMMICK_FRUIT;
}

bool MipoCell::isMarshmallowBoxCell() const {
    return innerGimmick && innerGimmick->getGimmickId() == GIMMICK_MARSHMALLOW_BOX;
}

// An outer gimmick does not take up the space unless it is a juicer.
bool MipoCell::isSpace() const {
    return !hasInner() && !goalPlayer && !isJuicerCell();
}

bool MipoCell::isGoalTypeCell() const {
    return goalPlayer || isJuicerCell();
}

// --- Visitors and marks ----------------------------------------------------------------------------------------------

void MipoCell::everyWithoutWall(const OccupantFn& fn) {
    // A hole is never handed to the callback, here or in every, so marks and resets pass it by.
    if (mipo) fn(mipo);
    if (innerGimmick && innerGimmick->getGimmickId() != GIMMICK_HOLE) fn(innerGimmick);
    if (outerGimmick) fn(outerGimmick);
    if (boss) fn(boss);
}

void MipoCell::every(const OccupantFn& fn) {
    if (mipo) fn(mipo);
    if (innerGimmick && innerGimmick->getGimmickId() != GIMMICK_HOLE) fn(innerGimmick);
    if (outerGimmick) fn(outerGimmick);
    // A wall between two cells is visited from the cell that owns it.
    for (const auto& [side, wall] : walls) {
        if (wall->getMipoCell() == this) fn(wall);
    }
    if (boss) fn(boss);
}

// The cell's own count rises on each call, even if nothing in it is deletable. An occupant spread
// over several cells is reached from each of them, so marking two cells under one boss marks that
// boss twice.
void MipoCell::setDeleteTarget() {
    targetedCount += 1;
    every([](MipoBase* occupant) {
        if (occupant->isDeletable(nullptr)) occupant->setDeleteTarget();
    });
}

void MipoCell::resetTargetedCount() {
    targetedCount = 0;
    // No deletable test here, unlike when marking: an occupant marked earlier is reset even if it
    // has stopped being deletable since.
    every([](MipoBase* occupant) { occupant->resetTargetedCount(); });
}

// --- Four-cell occupants
// ----------------------------------------------------------------------------------------------

bool MipoCell::isAddableLatgeGimmick(const Condition&) {
    if (!leftFront || !front || !rightFront) return false;
    // The four inner edges of the block must be free of walls. Two are asked of this cell and two
    // of the front cell, which together enclose both side cells.
    if (hasWall(RIGHT_FRONT, false) || hasWall(LEFT_FRONT, false)) return false;
    return !front->hasWall(RIGHT_BACK, false) && !front->hasWall(LEFT_BACK, false);
}

bool MipoCell::isAddableBoss(const Condition& condition) {
    if (!isAddableLatgeGimmick(condition)) return false;
    for (MipoCell* cell : {this, rightFront, leftFront, front}) {
        // Pieces are not looked at, so a cell holding one can still take a boss unless the
        // condition refuses it. The four pointers need no null test, since the block test above
        // has already required them.
        if (cell->innerGimmick || cell->outerGimmick || cell->boss) return false;
        if (condition && !condition(cell)) return false;
    }
    return true;
}

// --- Searches
// ---------------------------------------------------------------------------------------------------------

std::vector<MipoCell*> MipoCell::getNeighborCellList(const Condition& condition, bool throughWalls) {
    std::vector<MipoCell*> out;
    for (MipoCell* cell : {front, back, leftFront, leftBack, rightBack, rightFront}) {
        if (!cell) continue;
        // With the flag set, a cell must also pass isNeighboring. With it cleared, being adjacent
        // on the grid is enough.
        if (throughWalls && !isNeighboring(cell)) continue;
        // An empty condition accepts every cell.
        if (condition && !condition(cell)) continue;
        out.push_back(cell);
    }
    return out;
}

// The cell must hold a piece, as its id is read at once. One matching, deletable neighbor that
// passes isNeighboring is enough, so the search stops there instead of building the whole group.
bool MipoCell::isGrouped() {
    int id = mipo->getMipoId();
    for (MipoCell* cell : {front, back, leftFront, leftBack, rightFront, rightBack}) {
        if (!cell || !isNeighboring(cell) || !cell->mipo) continue;
        if (cell->mipo->isEqualNormalMipoId(id) && cell->mipo->isDeletable(nullptr)) return true;
    }
    return false;
}

MipoCell* MipoCell::getNeighborMipoCell() {
    std::vector<MipoCell*> around = {front, back, leftFront, leftBack, rightBack, rightFront};
    // Missing neighbors are shuffled along as nulls and skipped in the loop. The first suitable
    // cell in the shuffled order is the random choice.
    shuffleWithClock(around);
    for (MipoCell* cell : around) {
        if (!cell || !cell->mipo || isWalking(cell->mipo) || cell->outerGimmick) continue;
        if (isNeighboring(cell)) return cell;
    }
    return nullptr;
}

MipoCell* MipoCell::getRandomNormalCellFromAround() {
    std::vector<MipoCell*> candidates = getNeighborCellList(
        [](MipoCell* cell) {
            // A cell with a piece is judged by that piece alone. The tests below apply only to
            // cells without one, so a plain empty cell is also a candidate, while cells that
            // started empty, goals and juicers are not.
            if (cell->mipo) return cell->mipo->isDeletable(cell);
            return !cell->innerGimmick && !cell->boss && !cell->initialEmptyCell && !cell->goalPlayer &&
                   !cell->isJuicerCell();
        },
        false);
    if (candidates.empty()) return nullptr;
    return drawShared(candidates);
}

// An empty cell gets as far as the condition, and so does one whose outer gimmick is not blocking.
// The condition is called without a test for being empty, so the caller must supply one.
bool MipoCell::isChangeMipoMacaron(const Condition& condition) {
    if (goalPlayer || isJuicerCell() || isWalking(mipo) || innerGimmick || boss) return false;
    if (outerGimmick && outerGimmick->isBlocking()) return false;
    return condition(this);
}

// The search first gathers a region around this cell with the inverted condition, then looks at
// the cells bordering it. Those at the smallest distance from this cell are returned, all of them
// when they tie, and none if the region has no border cells.
std::vector<MipoCell*> MipoCell::getNearestNeighborCell(const Condition& condition) {
    engine::RefPtr<MipoGroup> region = MipoGroup::create();
    region->add(this);
    region->scanCellChain(
        this, [&](MipoCell* cell) { return !condition(cell); }, false);

    int best = INT_MAX;
    std::vector<MipoCell*> result;
    for (MipoCell* r : region->getCells()) {
        std::vector<MipoCell*> candidates;
        // A four-cell occupant is bordered by ten cells rather than six. They are reached from the
        // occupant's own cell, so whichever of its four cells is in the region, the same ring
        // results.
        if (MipoBase* large = r->getLargeGimmick()) {
            MipoCell* g = large->getMipoCell();
            MipoCell* l = g->leftFront;
            MipoCell* rf = g->rightFront;
            MipoCell* f = g->front;
            candidates = {g->back,
                          l ? l->back : nullptr,
                          l ? l->leftBack : nullptr,
                          l ? l->leftFront : nullptr,
                          l ? l->front : nullptr,
                          rf ? rf->back : nullptr,
                          rf ? rf->rightBack : nullptr,
                          rf ? rf->rightFront : nullptr,
                          rf ? rf->front : nullptr,
                          f ? f->front : nullptr};
        } else {
            candidates = {r->front, r->leftFront, r->rightFront, r->leftBack, r->rightBack, r->back};
        }
        for (MipoCell* c : candidates) {
            if (!c || region->contains(c)) continue;
            // Border cells are met from several region cells, so one already kept must not be
            // added again.
            if (std::find(result.begin(), result.end(), c) != result.end()) continue;
            int d = getDistance(c);
            // With distances 3, 2, 2 and 4 in turn, the first cell is kept, then dropped for the
            // second; the third joins it and the fourth is ignored.
            if (d < best) {
                result.clear();
                best = d;
            }
            if (d == best) result.push_back(c);
        }
    }
    return result;
}

// Grows outwards ring by ring, starting from this cell, which is listed first and is not tested
// against the condition. The count includes it: with 4 wanted and six suitable neighbors, the
// result is this cell and three of them.
std::vector<MipoCell*> MipoCell::getNearCell(const Condition& condition, int count) {
    std::vector<MipoCell*> list = {this};
    auto listed = [&](MipoCell* c) { return std::find(list.begin(), list.end(), c) != list.end(); };
    while (true) {
        std::vector<MipoCell*> ring;
        for (MipoCell* c : list) {
            for (MipoCell* n : c->getNeighborCellList(condition, true)) {
                if (!listed(n) && std::find(ring.begin(), ring.end(), n) == ring.end()) ring.push_back(n);
            }
        }
        // Nothing more can be reached, so the list may be shorter than asked. This also ends the
        // loop, as each other round adds at least one cell.
        if (ring.empty()) return list;
        while (!ring.empty()) {
            // Cells are drawn at random within a ring, but a farther ring is not built until the
            // nearer one is used up.
            size_t at = static_cast<size_t>(engine::Random::next()) % ring.size();
            list.push_back(ring[at]);
            ring.erase(ring.begin() + static_cast<long>(at));
            if (static_cast<int>(list.size()) >= count) return list;
        }
    }
}

namespace {

// Depth-first search for a path without repeated cells. The path always ends in the cell being
// visited, so it holds depth + 1 cells, and each call removes its own cell on the way out.
void chainVisit(MipoCell* c, int depth, int length, const MipoCell::Condition& condition, std::vector<MipoCell*>& path,
                std::vector<MipoCell*>& best) {
    path.push_back(c);
    std::vector<MipoCell*> next;
    for (MipoCell* n : c->getNeighborCellList(condition, true)) {
        if (std::find(path.begin(), path.end(), n) == path.end()) next.push_back(n);
    }
    if (depth < length - 1 && !next.empty()) {
        shuffleWithClock(next);
        for (MipoCell* x : next) {
            chainVisit(x, depth + 1, length, condition, path, best);
            // A path of full length is already found, so the remaining branches are not tried.
            if (static_cast<int>(best.size()) >= length) break;
        }
    } else if (static_cast<int>(best.size()) <= depth) {
        // Reached at full depth or in a dead end. The path replaces the best only when strictly
        // longer: at depth 2 it has three cells and wins over a best of two, not over one of
        // three.
        best = path;
    }
    path.pop_back();
}

}  // namespace

// The chain starts with this cell, untested, and each next cell is a neighbor of the one before.
// If no path is long enough, the longest found is returned.
std::vector<MipoCell*> MipoCell::getChainCell(const Condition& condition, int length) {
    std::vector<MipoCell*> path;
    std::vector<MipoCell*> best;
    chainVisit(this, 0, length, condition, path, best);
    return best;
}

// Follows the flow from this cell's piece to the next occupant that is deletable and movable. A
// wall, the end of the flow, an empty cell or any other occupant except a hole ends the search
// with null.
MipoCell* MipoCell::skillTargetAlongFlow(bool forward, bool firstOnly) {
    MipoCell* c = this;
    while (true) {
        if (!c->mipo) return nullptr;
        if (forward ? c->hasFrontWall(true) : c->hasBackWall(true)) return nullptr;
        int id = c->mipo->getMipoId();
        MipoBase* o = nullptr;
        while (true) {
            c = forward ? c->getFrontDirection() : c->getBackDirection();
            if (!c) return nullptr;
            o = c->getInner();
            if (!o) return nullptr;
            if (o->isDeletable(nullptr) && o->isMovable()) break;
            if (o->getGimmickId() != GIMMICK_HOLE) return nullptr;
            // The way on from a hole needs its own wall test, since the one above covered only the
            // cell the step started from.
            if (forward ? c->hasFrontWall(true) : c->hasBackWall(true)) return nullptr;
        }
        // With pieces 7, 7, 7 and 3 in a row, starting at the first, this returns the second 7.
        // Without the flag the search goes on to the 3.
        if (firstOnly) return c;
        // Runs of the same piece are passed over.
        if (!(o->getGimmickId() == GIMMICK_NORMAL && o->getMipoId() == id)) return c;
    }
}

MipoCell* MipoCell::getSkillTargetMoveFront(bool firstOnly) {
    return skillTargetAlongFlow(true, firstOnly);
}

MipoCell* MipoCell::getSkillTargetMoveBack(bool firstOnly) {
    return skillTargetAlongFlow(false, firstOnly);
}
