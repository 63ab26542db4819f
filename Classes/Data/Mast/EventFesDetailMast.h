// One term of a ranking fest. startDate may be moved by the server's event list until the next load.
#pragma once

#include "Data/Mast/MastRecord.h"

#define MIPO_EVENT_FES_DETAIL_MAST_COLUMNS(F) \
    F(std::string, eventId)                   \
    F(int, fesTermId)                         \
    F(std::string, fesName)                   \
    F(int64_t, startDate)                     \
    F(int, stageId)                           \
    F(std::string, dispStageName)

class EventFesDetailMast {
public:
    MIPO_MAST_RECORD(EventFesDetailMast, "MastEventFesDetail", MIPO_EVENT_FES_DETAIL_MAST_COLUMNS)
    MIPO_MAST_MAKE(EventFesDetailMast)
};
