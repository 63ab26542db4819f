// Whose profile the icon of a stage ranking row opens.
#pragma once

#include "Data/Info/OvertakeData.h"

enum class RankingProfile { OWN, MONTHLY_BEST, WORLD_RECORD, FRIEND, NONE };

// The player's own profile comes before any record card, so that a record the player holds opens his own.
RankingProfile rankingProfileFor(const ScoreRankData& row);
