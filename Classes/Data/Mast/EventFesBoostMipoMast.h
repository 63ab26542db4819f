// One boosted piece of a fest, in its boost slot.
#pragma once

#include "Data/Mast/MastRecord.h"

#define MIPO_EVENT_FES_BOOST_MIPO_MAST_COLUMNS(F) \
    F(std::string, eventId)                       \
    F(int, boostId)                               \
    F(int, mipoId)

class EventFesBoostMipoMast {
public:
    MIPO_MAST_RECORD(EventFesBoostMipoMast, "MastEventFesBoostMipo", MIPO_EVENT_FES_BOOST_MIPO_MAST_COLUMNS)
    MIPO_MAST_MAKE(EventFesBoostMipoMast)
};
