// A tutorial step of one event's maps.
#pragma once

#include "Data/Mast/TutorialMast.h"

// Puts an event id and step id before the shared step columns, so a change to that shared list
// reaches this record too.
#define MIPO_EVENT_TUTORIAL_MAST_COLUMNS(F) \
    F(std::string, eventId)                 \
    F(int, eventTutorialId)                 \
    MIPO_TUTORIAL_MAST_STEP_COLUMNS(F)

class EventTutorialMast {
public:
    MIPO_MAST_RECORD(EventTutorialMast, "MastEventTutorial", MIPO_EVENT_TUTORIAL_MAST_COLUMNS)
    MIPO_MAST_MAKE(EventTutorialMast)
};
