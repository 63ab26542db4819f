// What a mission row shows, shared by the mission lists: the reward's icon, the text in two lines with the
// progress under it, and the look of the row's state (receive button, received badge, running or failed).
#pragma once

#include <string>

#include "Feature/Event/EventAreaMissionDialog.h"

class UiAnime;

namespace missionrows {

using State = areamission::RowState;
inline constexpr const char* ROW_BUTTON = "button_all:get_1";

// A piece reward shows on the piece slot, anything else on the gift slot; `pieceSlot` false always uses the
// gift slot.
void showReward(UiAnime* row, int commodityId, int amount, int paramId, bool pieceSlot);
void showText(UiAnime* row, const std::string& text, int currentCount, int count);
void showState(UiAnime* row, State state);

}  // namespace missionrows
