// The board's operations over its cells: the cells a macaron maker may throw onto.
#include "Game/Mipo/Board/MipoMatrix.h"

MipoCell* MipoMatrix::getGimmickChangeableCell() {
    if (changeableCells.empty()) return nullptr;
    MipoCell* cell = changeableCells.back();
    changeableCells.pop_back();
    return cell;
}
