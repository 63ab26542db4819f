// The list dialog's base: the list and its scroll bar made on init, and the list hidden as the dialog closes.
#include "UI/UiListBaseDialog.h"

#include <algorithm>

bool UiListBaseDialog::init() {
    return initWithCode(0);
}

bool UiListBaseDialog::initWithCode(ECreateCode code) {
    if (!BaseDialog::initWithCode(code)) return false;
    list_ = makeListLayer();
    return true;
}

void UiListBaseDialog::close(EResultCode code) {
    if (list_) list_->setVisible(false);
    if (!isClosing()) playDialogSE(false);
    BaseWnd::close(code);
}

void UiListBaseDialog::scrollViewDidScroll(engine::ScrollView*) {
    if (scrollBar_) scrollBar_->refresh();
}

UiAnime* UiListBaseDialog::getDataSourcePlayer(ssize_t index) const {
    if (!list_) return nullptr;
    engine::TableViewCell* cell = list_->cellAtIndex(index);
    return cell ? getDataSourcePlayer(cell) : nullptr;
}

UiAnime* UiListBaseDialog::getDataSourcePlayer(engine::TableViewCell* cell) {
    return cell ? dynamic_cast<UiAnime*>(cell->getChildByName("player")) : nullptr;
}

float fitListPanelToRows(ListLayer* list, UiAnime* page, UiAnime* dialog, int minRows,
                         std::initializer_list<const char*> below, std::initializer_list<const char*> dialogBelow) {
    if (!list || !page || !page->hasPart("panel") || !list->getDataSource()) return 0;
    const float rowHeight = list->getDataSource()->cellSizeForTable(list).height;
    const float rows = list->getContainer()->getContentSize().height;
    const engine::Size view = list->getViewSize();
    const float spare = view.height - std::max(rows, rowHeight * float(minRows));
    if (spare <= 0) return 0;
    list->setViewSize({view.width, view.height - spare});
    list->setPositionY(list->getPositionY() + spare);
    list->adjustCellPositions();
    const engine::Size panel = page->getPart("panel")->getPartSize();
    page->setPartSize("panel", {panel.width, panel.height - spare});
    page->setPartOffset("panel", {0, spare / 2});
    for (const char* part : below) {
        if (page->hasPart(part)) page->setPartOffset(part, {0, spare});
    }
    if (!dialog) return spare;
    for (const char* part : dialogBelow) {
        if (dialog->hasPart(part)) dialog->setPartOffset(part, {0, spare});
    }
    if (dialog->hasPart("root")) dialog->setPartOffset("root", {0, -spare / 2});
    return spare;
}
