// A cell's place on the board grid and where it stands on screen. Cell (0, 0) is the top of the board; the
// board node's y grows upwards.
#pragma once

#include "Engine/Base/Types.h"

class MipoCellIndex {
public:
    // The y of cell (0, 0) for board sizes 1 to 5.
    static const int OFFSET_Y_BOARD[5];
    static constexpr int STEP_X = 79;
    static constexpr int STEP_Y = 49;

    MipoCellIndex() = default;
    MipoCellIndex(int i, int j) : i(i), j(j) {}

    // The position of (i, j) on the board of the stage in play.
    static engine::Vec2 getPosition(int i, int j);
    static engine::Vec2 getPosition(int i, int j, int boardId);
    engine::Vec2 getPosition() const { return getPosition(i, j); }

    // The board size of the stage in play (1 to 5), set by the board when it is built.
    static void setBoardId(int boardId);

    bool operator==(const MipoCellIndex& o) const { return i == o.i && j == o.j; }
    bool operator!=(const MipoCellIndex& o) const { return !(*this == o); }
    bool operator<(const MipoCellIndex& o) const { return i != o.i ? i < o.i : j < o.j; }

    int i = 0;
    int j = 0;
};
