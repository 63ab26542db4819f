#include "UI/UiListBaseDialog.h"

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
