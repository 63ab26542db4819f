// A balloon of a talk step of one event's maps.
#pragma once

#include "Data/Mast/TutorialTextMast.h"

#define MIPO_EVENT_TUTORIAL_TEXT_MAST_COLUMNS(F) \
    F(std::string, eventId)                      \
    F(int, eventTutorialId)                      \
    MIPO_TUTORIAL_TEXT_MAST_BALLOON_COLUMNS(F)

class EventTutorialTextMast {
public:
    MIPO_MAST_RECORD(EventTutorialTextMast, "MastEventTutorialText", MIPO_EVENT_TUTORIAL_TEXT_MAST_COLUMNS)
    MIPO_MAST_MAKE(EventTutorialTextMast)
};
