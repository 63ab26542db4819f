// Where occupants meet their cells: positions from the grid, the cells a large occupant covers, attachment to
// the board node, the piece's own slot and the gimmicks that hold it.
#include "Data/Info/GimmickInfo.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoCellIndex.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Gimmick/MipoGimmick.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "UI/UiAnime.h"

// A null index gives a default-constructed Vec2 instead of a crash, so callers can pass what a
// lookup returned without testing it first.
engine::Vec2 MipoBase::positionOf(const MipoCellIndex* index) {
    return index ? index->getPosition() : engine::Vec2();
}

engine::Vec2 MipoBase::positionOfCell(const MipoCell* cell) {
    return cell ? cell->getIndex().getPosition() : engine::Vec2();
}

// Writes i and j only when the occupant has a cell. On false they keep the caller's values, so
// test the result before using them, as deleteCommonPreProc does.
bool MipoBase::cellIndex(int& i, int& j) const {
    if (!mipoCell) return false;
    i = mipoCell->getIndex().i;
    j = mipoCell->getIndex().j;
    return true;
}

MipoBase* MipoBase::outerGimmickOfCell() const {
    return mipoCell ? mipoCell->getOuterGimmick() : nullptr;
}

GimmickId MipoBase::originalGimmickId(GimmickId g) {
    return GimmickInfo::getInstance()->getOrgGimmickId(g);
}

bool MipoBase::isLargeGimmick() const {
    return GimmickInfo::getInstance()->isLargeGimmick(gimmickId);
}

bool MipoBase::isNeverDeletable() const {
    return GimmickInfo::getInstance()->isNeverDeletableGimmick(gimmickId);
}

// A large occupant is anchored at its rear cell, which comes first in the list, followed by front,
// left front and right front. Neighbours are added without a null test, so loops over the list
// must check each entry. A null cell gives a list holding one null, not an empty list.
std::vector<MipoCell*> MipoBase::getMipoCellList(MipoCell* cell) const {
    if (!isLargeGimmick()) return {cell};
    std::vector<MipoCell*> cells{cell};
    if (cell)
        for (MipoCell* c : {cell->getFront(), cell->getLeftFront(), cell->getRightFront()}) cells.push_back(c);
    return cells;
}

// The larger the y, the smaller the order, so a piece higher up is drawn behind one lower down.
int MipoBase::calcZOrder(int i, int j) {
    return int(Z_REST - MipoCellIndex::getPosition(i, j).y);
}

void MipoBase::setPositionFromIndex(int i, int j) {
    const MipoCellIndex index(i, j);
    // The index lives on the stack and the pointer is good for this call alone.
    setPositionFromCellInfo(const_cast<MipoCellIndex*>(&index));
}

void MipoBase::setMatrix(MipoMatrix* board) {
    if (!board) return;
    board->addChild(this);
    // The last test keeps a repeated call from creating a second foreground player over the one
    // already held.
    if (isFgPlayerNeeded() && gimmickId != GIMMICK_JUICER && !fgPlayer) {
        fgPlayer = UiAnime::create();
        fgPlayer->retain();
        fgPlayer->setPosition(mainPlayer->getPosition());
        board->addChild(fgPlayer);
    }
    updateLocalZOrder(Z_REST);
}

// --- The piece's slot ----------------------------------------------------------------------------------------------

void Mipo::clearCell() {
    if (mipoCell) mipoCell->setMipo(nullptr);
}

bool Mipo::isMovable() const {
    if (!mipoCell || !mipoCell->hasGimmick()) return true;
    const MipoGimmick* gimmick = mipoCell->getGimmickConst();
    // A cell that reports a gimmick but returns none counts as not movable.
    return gimmick && !gimmick->isBlocking();
}
