// One cell of a tutorial board and its guide group.
#pragma once

#include "Data/Mast/MastRecord.h"

// The columns after the step's id, which the event boards share.
#define MIPO_TUTORIAL_STAGE_SET_MAST_CELL_COLUMNS(F) \
    F(int, gimmickId)                                \
    F(int, mipoIndex)                                \
    F(int, bossId)                                   \
    F(int, value)                                    \
    F(int, leftIndex)                                \
    F(int, rightIndex)                               \
    F(int, type)

#define MIPO_TUTORIAL_STAGE_SET_MAST_COLUMNS(F) \
    F(int, tutorialId)                          \
    MIPO_TUTORIAL_STAGE_SET_MAST_CELL_COLUMNS(F)

class TutorialStageSetMast {
public:
    MIPO_MAST_RECORD(TutorialStageSetMast, "MastTutorialStageSet", MIPO_TUTORIAL_STAGE_SET_MAST_COLUMNS)
    MIPO_MAST_MAKE(TutorialStageSetMast)
};
