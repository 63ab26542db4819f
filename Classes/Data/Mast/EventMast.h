// One event: its name, dates and second id.
#pragma once

#include "Data/Mast/MastRecord.h"

#define MIPO_EVENT_MAST_COLUMNS(F) \
    F(std::string, eventId)        \
    F(std::string, eventName)      \
    F(int64_t, startDate)          \
    F(int64_t, endDate)            \
    F(std::string, extraId)

class EventMast {
public:
    MIPO_MAST_RECORD(EventMast, "MastEvent", MIPO_EVENT_MAST_COLUMNS)
    // Reads the table like make, completing or dropping rows as this table needs.
    static void makeCustom(const rapidjson::Value& json, const ::mast::Sink<EventMast>& callback);
};
