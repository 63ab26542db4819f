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

void UiListBaseDialog::fitPanelToRows(UiAnime* page, int minRows, std::initializer_list<const char*> below) {
    if (!list_ || !page || !page->hasPart("panel") || !list_->getDataSource()) return;
    const float rowHeight = list_->getDataSource()->cellSizeForTable(list_).height;
    const float rows = list_->getContainer()->getContentSize().height;
    const engine::Size view = list_->getViewSize();
    const float spare = view.height - std::max(rows, rowHeight * float(minRows));
    if (spare <= 0) return;
    list_->setViewSize({view.width, view.height - spare});
    list_->setPositionY(list_->getPositionY() + spare);
    list_->adjustCellPositions();
    const engine::Size panel = page->getPart("panel")->getPartSize();
    page->setPartSize("panel", {panel.width, panel.height - spare});
    page->setPartOffset("panel", {0, spare / 2});
    for (const char* part : below) page->setPartOffset(part, {0, spare});
    if (player_ && player_->hasPart("root")) player_->setPartOffset("root", {0, -spare / 2});
}
