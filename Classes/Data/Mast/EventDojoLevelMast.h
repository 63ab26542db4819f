// One dan level of the dojo and the clears it takes.
#pragma once

#include "Data/Mast/MastRecord.h"

#define MIPO_EVENT_DOJO_LEVEL_MAST_COLUMNS(F) \
    F(int, dojoLevel)                         \
    F(std::string, dojoLevelName)             \
    F(int, clearCount)

class EventDojoLevelMast {
public:
    MIPO_MAST_RECORD(EventDojoLevelMast, "MastEventDojoLevel", MIPO_EVENT_DOJO_LEVEL_MAST_COLUMNS)
    MIPO_MAST_MAKE(EventDojoLevelMast)
};
