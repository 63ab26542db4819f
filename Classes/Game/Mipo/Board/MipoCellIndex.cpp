// The board in play and the screen position of a cell on each board.
#include "Game/Mipo/Board/MipoCellIndex.h"

const int MipoCellIndex::OFFSET_Y_BOARD[5] = {218, 244, 291, 323, 385};

namespace {
// The board sets it from the stage master of the stage in play when it builds its grid.
int boardIdInPlay = 5;
}  // namespace

void MipoCellIndex::setBoardId(int boardId) {
    boardIdInPlay = boardId;
}

engine::Vec2 MipoCellIndex::getPosition(int i, int j, int boardId) {
    int row = boardId >= 1 && boardId <= 5 ? boardId - 1 : 4;
    int x = (j - i) * STEP_X;
    int y = OFFSET_Y_BOARD[row] - (i + j) * STEP_Y;
    return engine::Vec2(static_cast<float>(x), static_cast<float>(y));
}

engine::Vec2 MipoCellIndex::getPosition(int i, int j) {
    return getPosition(i, j, boardIdInPlay);
}
