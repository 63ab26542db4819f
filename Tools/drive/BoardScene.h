// The board scene that the board verbs play on, for other scenes that stand more around the board.
#pragma once

#include <functional>

#include "Tools/bench/BoardStage.h"

class MipoMatrix;

namespace engine {
class Node;
}

namespace drive {

class Driver;

// A fresh scene with a board set up for the stage, waiting for a tap; the taps and probes of the board verbs
// work on it. `decorate` runs before the board starts, with the scene's game node and the board's container.
engine::Node* openBoardScene(Driver& d, const board_stage::Stage& stage,
                             const std::function<void(engine::Node* game, engine::Node* boardParent)>& decorate);

// The board of the open board scene; fails the line when none is open.
MipoMatrix* openedBoard();

}  // namespace drive
