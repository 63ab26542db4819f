// One balloon of a talk step: its words, where it opens, the guide character's pose and what it points at.
#pragma once

#include "Data/Mast/MastRecord.h"

// The columns after the step's id, which the event balloons share.
#define MIPO_TUTORIAL_TEXT_MAST_BALLOON_COLUMNS(F) \
    F(int, seq)                                    \
    F(std::string, text)                           \
    F(int, animeType)                              \
    F(int, mipogamiType)                           \
    F(int, type)                                   \
    F(float, focusScaleX)                          \
    F(float, focusScaleY)                          \
    F(int, mipogamiPositionX)                      \
    F(int, mipogamiPositionY)

#define MIPO_TUTORIAL_TEXT_MAST_COLUMNS(F) \
    F(int, tutorialId)                     \
    MIPO_TUTORIAL_TEXT_MAST_BALLOON_COLUMNS(F)

class TutorialTextMast {
public:
    MIPO_MAST_RECORD(TutorialTextMast, "MastTutorialText", MIPO_TUTORIAL_TEXT_MAST_COLUMNS)
    MIPO_MAST_MAKE(TutorialTextMast)
};
