// One tutorial step and the step that follows it.
#pragma once

#include "Data/Mast/MastRecord.h"

// The columns after the step's id, which the event tutorial steps share.
#define MIPO_TUTORIAL_MAST_STEP_COLUMNS(F) \
    F(int, type)                           \
    F(int, trigger)                        \
    F(int, stage)                          \
    F(int, nextId)

#define MIPO_TUTORIAL_MAST_COLUMNS(F) \
    F(int, tutorialId)                \
    MIPO_TUTORIAL_MAST_STEP_COLUMNS(F)

class TutorialMast {
public:
    MIPO_MAST_RECORD(TutorialMast, "MastTutorial", MIPO_TUTORIAL_MAST_COLUMNS)
    MIPO_MAST_MAKE(TutorialMast)
};
