// The footer's in-stage item buttons and the item waiting for its target on the board.
#include "Game/Stage/MainWnd.h"

void MainWnd::updatePuzzleItemButton() {
    // TODO(CommodityInfo): one button per in-stage item slot (1 to 3) with its count badge in itemButtons.
}

void MainWnd::updateItem(int index, bool animate) {
    // TODO(CommodityInfo): the count badge of item slot index + 1.
    (void)index;
    (void)animate;
}

void MainWnd::matrixMipoTappedAtUsingItemCallback(MipoBase* occupant) {
    // TODO(CommodityInfo): the target tap of an item waiting for its target.
    (void)occupant;
}
