// The warp routes of a refill and the queues in front of the warp entries.
#include "Game/Mipo/Board/MipoFillWarpManager.h"

#include <algorithm>

#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "UI/UiAnime.h"

namespace {

// Longer than any flow on a board; guards a flow that runs in a circle through warps.
constexpr int MAX_WALK = 1000;

// The cell itself, then every cell met walking back against the flow.
template <class F>
void walkBack(MipoCell* cell, F&& visit) {
    for (int steps = 0; cell && steps < MAX_WALK; ++steps) {
        visit(cell);
        cell = cell->getBackDirectionConsiderBlocking();
    }
}

MipoCell* forwardStep(MipoCell* cell) {
    if (cell->hasWarpOut()) return cell->getWarpPairCell();
    return cell->getFrontDirectionConsiderBlocking();
}

// The cell's piece has finished its move: its picture stands exactly on the cell.
bool hasArrived(MipoCell* cell) {
    Mipo* piece = cell->getMipo();
    if (!piece) return false;
    // The model moves at once; the picture follows and ends exactly on the cell.
    engine::Vec2 at = piece->getMainPlayer() ? piece->getMainPlayer()->getPosition() : piece->getPosition();
    engine::Vec2 target = cell->getIndex().getPosition();
    return at.x == target.x && at.y == target.y;
}

}  // namespace

MipoFillWarpManager* MipoFillWarpManager::getInstance() {
    static MipoFillWarpManager* instance = new MipoFillWarpManager();
    return instance;
}

void MipoFillWarpManager::clear() {
    fillWillWarpCells.clear();
    routingWarpInCells.clear();
}

void MipoFillWarpManager::setRoutingWarpInCell(MipoCell* cell, std::vector<MipoCell*> route) {
    routingWarpInCells[cell] = std::move(route);
}

bool MipoFillWarpManager::existRoutingWarpIn(MipoCell* cell) const {
    auto it = routingWarpInCells.find(cell);
    return it != routingWarpInCells.end() && !it->second.empty();
}

MipoCell* MipoFillWarpManager::getRoutingWarpInCell(MipoCell* cell) const {
    auto it = routingWarpInCells.find(cell);
    if (it == routingWarpInCells.end() || it->second.empty()) return nullptr;
    return it->second.back();
}

void MipoFillWarpManager::popRoutingWarpInCell(MipoCell* cell) {
    auto it = routingWarpInCells.find(cell);
    if (it != routingWarpInCells.end() && !it->second.empty()) it->second.pop_back();
}

bool MipoFillWarpManager::isBeforeInFlow(MipoCell* a, MipoCell* b) {
    MipoCell* c = a;
    for (int steps = 0; c && steps < MAX_WALK; ++steps) {
        c = forwardStep(c);
        if (c == b) return true;
    }
    return false;
}

void MipoFillWarpManager::pushMipoFillWillWarp(MipoCell* warpIn, MipoCell* cell) {
    std::vector<MipoCell*>& list = fillWillWarpCells[warpIn];
    if (std::find(list.begin(), list.end(), cell) != list.end()) return;
    list.push_back(cell);
    // Insertion sort under the flow order: a cell moves ahead of every cell it lies behind.
    for (size_t k = list.size() - 1; k > 0 && isBeforeInFlow(list[k], list[k - 1]); --k) {
        std::swap(list[k], list[k - 1]);
    }
}

void MipoFillWarpManager::pushMipoFillWillNotWarp(MipoCell* cell) {
    walkBack(cell, [&](MipoCell* c) {
        if (c->hasWarpIn()) pushMipoFillWillWarp(c, cell);
    });
}

void MipoFillWarpManager::popMipoFillWillWarp(MipoCell* warpIn, MipoCell* cell) {
    walkBack(warpIn, [&](MipoCell* c) {
        if (!c->hasWarpIn()) return;
        auto it = fillWillWarpCells.find(c);
        if (it == fillWillWarpCells.end()) return;
        auto& list = it->second;
        list.erase(std::remove(list.begin(), list.end(), cell), list.end());
    });
}

void MipoFillWarpManager::popMipoFillWillNotWarp(MipoCell* cell) {
    walkBack(cell, [&](MipoCell* c) {
        if (c->hasWarpIn()) popMipoFillWillWarp(c, cell);
    });
}

const std::vector<MipoCell*>* MipoFillWarpManager::getWaitingList(MipoCell* warpIn) const {
    auto it = fillWillWarpCells.find(warpIn);
    return it == fillWillWarpCells.end() ? nullptr : &it->second;
}

MipoCell* MipoFillWarpManager::getMovableCellOnWillWarp(MipoCell* warpIn, MipoCell* cell) {
    // A missing queue means nobody waits: the occupant may go straight on.
    std::vector<MipoCell*>& list = fillWillWarpCells[warpIn];
    list.erase(std::remove_if(list.begin(), list.end(), hasArrived), list.end());
    size_t place = std::find(list.begin(), list.end(), cell) - list.begin();

    MipoCell* q = warpIn;
    for (size_t k = 0; k < place && q; ++k) q = q->getFrontDirection();
    for (MipoCell* d = q; d; d = d->getFrontDirection()) {
        if (d == cell) return cell;
        if (d->isBlockingFlow() || d->hasFrontWall(true)) break;
    }
    return q;
}

MipoCell* MipoFillWarpManager::getMovableCellOnWillNotWarp(MipoCell* cell) {
    MipoCell* kept = nullptr;
    bool stopped = false;
    walkBack(cell, [&](MipoCell* c) {
        if (stopped || !c->hasWarpIn()) return;
        MipoCell* m = getMovableCellOnWillWarp(c, cell);
        if (!m) {
            stopped = true;
            kept = nullptr;
            return;
        }
        if (!kept || m->getIndex().i + m->getIndex().j > kept->getIndex().i + kept->getIndex().j) kept = m;
    });
    return stopped ? nullptr : kept;
}
