// One stage of a normal map: its board size, taps, flow turning, star scores and the items it allows.
#pragma once

#include "Data/Mast/MastRecord.h"

// The columns after the stage's id, which the event stages share.
#define MIPO_STAGE_MAST_PLAY_COLUMNS(F) \
    F(int, stageNumber)                 \
    F(int, mapId)                       \
    F(int, boardId)                     \
    F(int, mipoGroupId)                 \
    F(int, mipoTypeCount)               \
    F(int, moveCount)                   \
    F(int, turnMode)                    \
    F(int, difficulty)                  \
    F(int, starScore1)                  \
    F(int, starScore2)                  \
    F(int, starScore3)                  \
    F(int, starScore4)                  \
    F(int, itemScoreup)                 \
    F(int, itemRainbow)                 \
    F(int, itemDrumset)                 \
    F(int, itemMovesup)                 \
    F(int, itemHandbell)                \
    F(int, itemSnowtamb)                \
    F(int, itemXylophone)

#define MIPO_STAGE_MAST_COLUMNS(F) \
    F(int, stageId)                \
    MIPO_STAGE_MAST_PLAY_COLUMNS(F)

class StageMast {
public:
    MIPO_MAST_RECORD(StageMast, "MastStage", MIPO_STAGE_MAST_COLUMNS)
    MIPO_MAST_MAKE(StageMast)
};
