// The ground behind the title, the download and the game-start loading is drawn for the design height; on a
// taller screen it is enlarged to the screen's height, so no bare band shows above or below it.
#pragma once

#include <string>

class UiAnime;

namespace title_ground {

// Puts the enlarged ground on `part` of `player` (a player of the title's data) when the screen is taller than
// the picture; otherwise the part keeps its own cell.
void fillScreen(UiAnime* player, const std::string& part);

}  // namespace title_ground
