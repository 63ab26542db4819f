// A group of all-area missions that a sub-event opens.
#pragma once

#include "Data/Mast/MastRecord.h"

// Links a sub-event, named by eventId and eventSubId together, to a mission group; the same group
// number is a column of EventAllAreaMissionMast, where its missions are listed.
#define MIPO_EVENT_ALL_AREA_MISSION_GROUP_OPEN_MAST_COLUMNS(F) \
    F(std::string, eventId)                                    \
    F(int, eventSubId)                                         \
    F(int, eventAllAreaMissionGroup)

class EventAllAreaMissionGroupOpenMast {
public:
    MIPO_MAST_RECORD(EventAllAreaMissionGroupOpenMast, "MastEventAllAreaMissionGroupOpen",
                     MIPO_EVENT_ALL_AREA_MISSION_GROUP_OPEN_MAST_COLUMNS)
    MIPO_MAST_MAKE(EventAllAreaMissionGroupOpenMast)
};
