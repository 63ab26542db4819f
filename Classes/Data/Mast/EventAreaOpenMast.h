// The event area map that a sub-event opens.
#pragma once

#include "Data/Mast/MastRecord.h"

// Declares `index` as text, unlike the int of EventRewardMast; a JSON number there is logged and
// leaves it empty.
#define MIPO_EVENT_AREA_OPEN_MAST_COLUMNS(F) \
    F(std::string, eventId)                  \
    F(int, eventSubId)                       \
    F(std::string, index)                    \
    F(int, mapId)

class EventAreaOpenMast {
public:
    MIPO_MAST_RECORD(EventAreaOpenMast, "MastEventAreaOpen", MIPO_EVENT_AREA_OPEN_MAST_COLUMNS)
    MIPO_MAST_MAKE(EventAreaOpenMast)
};
