// One stage of an event area map: the stage columns and how long after the start of its sub-event it opens.
#pragma once

#include "Data/Mast/StageMast.h"

#define MIPO_EVENT_STAGE_MAST_COLUMNS(F) \
    F(int, eventStageId)                 \
    MIPO_STAGE_MAST_PLAY_COLUMNS(F)      \
    F(int, openDelayDay)                 \
    F(int, openDelayHour)

class EventStageMast {
public:
    MIPO_MAST_RECORD(EventStageMast, "MastEventStage", MIPO_EVENT_STAGE_MAST_COLUMNS)
    MIPO_MAST_MAKE(EventStageMast)
};
