// One map: its kind, the friend limit it sets and which unlock dialog it shows.
#pragma once

#include "Data/Mast/MastRecord.h"

#define MIPO_MAP_MAST_COLUMNS(F) \
    F(int, mapId)                \
    F(int, mapType)              \
    F(int, maxGameFriendCount)   \
    F(int, mapUnlockVideoAllowFlag)

class MapMast {
public:
    MIPO_MAST_RECORD(MapMast, "MastMap", MIPO_MAP_MAST_COLUMNS)
    MIPO_MAST_MAKE(MapMast)
};
