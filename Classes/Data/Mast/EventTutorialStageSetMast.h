// One cell of a tutorial board of one event's maps.
#pragma once

#include "Data/Mast/TutorialStageSetMast.h"

#define MIPO_EVENT_TUTORIAL_STAGE_SET_MAST_COLUMNS(F) \
    F(std::string, eventId)                           \
    F(int, eventTutorialId)                           \
    MIPO_TUTORIAL_STAGE_SET_MAST_CELL_COLUMNS(F)

class EventTutorialStageSetMast {
public:
    MIPO_MAST_RECORD(EventTutorialStageSetMast, "MastEventTutorialStageSet", MIPO_EVENT_TUTORIAL_STAGE_SET_MAST_COLUMNS)
    MIPO_MAST_MAKE(EventTutorialStageSetMast)
};
