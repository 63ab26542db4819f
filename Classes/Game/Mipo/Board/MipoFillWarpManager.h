// The warp routes of one refill: which warp entries each refilled cell's occupant still has to pass, and the
// queue of occupants heading into each entry, so that they leave the warp in flow order.
#pragma once

#include <map>
#include <vector>

class MipoCell;

class MipoFillWarpManager {
public:
    static MipoFillWarpManager* getInstance();

    void clear();
    void setRoutingWarpInCell(MipoCell* cell, std::vector<MipoCell*> route);
    bool existRoutingWarpIn(MipoCell* cell) const;
    // The next entry of the cell's route; callers test existRoutingWarpIn first.
    MipoCell* getRoutingWarpInCell(MipoCell* cell) const;
    void popRoutingWarpInCell(MipoCell* cell);
    void pushMipoFillWillWarp(MipoCell* warpIn, MipoCell* cell);
    void pushMipoFillWillNotWarp(MipoCell* cell);
    void popMipoFillWillWarp(MipoCell* warpIn, MipoCell* cell);
    void popMipoFillWillNotWarp(MipoCell* cell);
    // How far the occupant bound for `cell` may advance toward `warpIn` now.
    MipoCell* getMovableCellOnWillWarp(MipoCell* warpIn, MipoCell* cell);
    MipoCell* getMovableCellOnWillNotWarp(MipoCell* cell);

    // Whether walking forward from a reaches b, passing warps from their exits to their pairs.
    static bool isBeforeInFlow(MipoCell* a, MipoCell* b);
    const std::vector<MipoCell*>* getWaitingList(MipoCell* warpIn) const;

private:
    MipoFillWarpManager() = default;

    std::map<MipoCell*, std::vector<MipoCell*>> fillWillWarpCells;
    std::map<MipoCell*, std::vector<MipoCell*>> routingWarpInCells;
};
