// The refill's search along the flow: whether a cell can take a step now, and where its new occupant comes
// from (the nearest movable occupant in front of it, through empty cells, holes and warps, or a new one from
// outside or out of a spring-out soda).
#include "Core/GimmickId.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Gimmick/MipoGimmick.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Game/Mipo/Piece/MipoBoss.h"

bool MipoCell::isFillable() const {
    const MipoBase* first = getInnerConst();
    if (first && !first->isFillable()) return false;
    return !outerGimmick || outerGimmick->isFillable();
}

bool MipoCell::isFillable(MipoCell** from, std::vector<MipoCell*>* route, MipoCell** springOut) {
    *from = nullptr;
    *springOut = nullptr;
    if (!isFillable()) {
        bool warpCell = outerGimmick && (outerGimmick->isWarpOut() || outerGimmick->isWarpIn());
        if (!isJuicerCell() && !(warpCell && !hasInner())) return false;
    }
    bool result = false;
    bool reachedEnd = false;
    const bool toGoal = hasGoalPlayer();
    const bool toJuicer = isJuicerCell();
    *from = getNextMipoExistCell(&result, &reachedEnd, toGoal, toJuicer, route);
    if (reachedEnd) *springOut = getFrontSpringOutCell();
    return result;
}

MipoCell* MipoCell::getNextMipoExistCell(bool* result, bool* reachedEnd, const bool& toGoal, const bool& toJuicer,
                                         std::vector<MipoCell*>* route) {
    *result = false;
    *reachedEnd = false;
    auto fail = [&]() -> MipoCell* {
        *result = false;
        return nullptr;
    };
    auto end = [&]() -> MipoCell* {
        *result = true;
        *reachedEnd = true;
        return nullptr;
    };
    MipoCell* c = this;
    // A flow that runs in a circle through warps ends after as many steps as a board has cells and more.
    for (int steps = 0; steps < 1000; ++steps) {
        MipoCell* n = c->getFrontDirection();
        bool warpExit = c->hasWarpOut();
        if (warpExit) {
            n = c->warpPairCell;
            if (!n) return end();
            if (route) route->push_back(n);
        }
        if (c->hasFrontWall(true) && !warpExit) return fail();
        if (c->existBoss()) return fail();
        if (!n) {
            // The goal and a juicer take nothing from outside.
            *result = !toGoal && !toJuicer;
            return nullptr;
        }
        MipoBase* o = n->getInner();
        bool outerPasses = !n->outerGimmick || n->outerGimmick->isFillable();
        if ((!o || o->isFillable()) && outerPasses) {
            c = n;
            continue;
        }
        bool emptySpringOut = false;
        if (o && o->getGimmickId() == GIMMICK_HOLE) {
            c = n;
            continue;
        }
        if (n->hasWarpOut() && !o) {
            if (!n->hasWarpSpringOut()) {
                c = n;
                continue;
            }
            emptySpringOut = true;
        }
        if (!emptySpringOut && o && o->isMovable()) {
            if (o->isActionRunning()) return fail();
            if (toGoal && !isWalkingId(o->getGimmickId())) return fail();
            if (toJuicer && !n->isFruitsCell()) return fail();
            *result = true;
            return n;
        }
        if (n->hasWarpSpringOut() && (!o || o->isFillable()) && !toJuicer) return end();
        return fail();
    }
    return fail();
}

bool MipoCell::stopsWarpSearch() const {
    return goalPlayer || isJuicerCell() || (innerGimmick && !innerGimmick->isMovable());
}

MipoCell* MipoCell::getFrontSpringOutCell() {
    MipoCell* c = this;
    for (int steps = 0; c && steps < 1000; ++steps) {
        if (c->stopsWarpSearch()) return nullptr;
        if (c->hasWarpSpringOut()) return c;
        c = c->getFrontDirectionConsiderBlocking();
    }
    return nullptr;
}

MipoCell* MipoCell::getMostBackWarpInCell() {
    MipoCell* found = nullptr;
    MipoCell* c = this;
    for (int steps = 0; c && steps < 1000; ++steps) {
        if (c->stopsWarpSearch()) break;
        if (c->hasWarpIn()) found = c;
        c = c->getBackDirectionConsiderBlocking();
    }
    return found;
}
