// The list dialog's base: the list and its scroll bar made on init, and the list hidden as the dialog closes.
#include "UI/UiListBaseDialog.h"

#include <algorithm>

// Creates the subclass's list once the base dialog is up, and trims a layout panel to the height
// of the list's rows. A fit measures the rows, resizes and shifts the list, then passes the
// removed height to fitPanelToSpare, which moves the plates and parts by the same amount. That
// height is also stored on the list, so the next fit measures from the layout's full size.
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
    // Asked before the base close runs, so a repeated call on a closing dialog plays no second
    // sound.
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

float fitListPanelToRows(ListLayer* list, UiAnime* dialog, int minRows, const std::vector<PanelFitParts>& parts) {
    if (!list || !list->getDataSource()) return 0;
    // The first row's size, when there is one: a source may size its rows by index only.
    engine::TableViewDataSource* source = list->getDataSource();
    const float rowHeight = source->numberOfCellsInTableView(list) > 0 ? source->tableCellSizeForIndex(list, 0).height
                                                                       : source->cellSizeForTable(list).height;
    const float rows = list->getContainer()->getContentSize().height;
    const engine::Size view = list->getViewSize();
    const float applied = list->getFittedSpare();
    // Adding `applied` back gives the untrimmed view height. With a view of 500, rows of 300 and a
    // smaller minimum, 200 is spare and the view becomes 300; if the rows then grow to 450, 300 +
    // 200 - 450 leaves 50 spare and the view becomes 450.
    const float spare = std::max(0.f, view.height + applied - std::max(rows, rowHeight * float(minRows)));
    // A zero spare after an earlier trim must still go on, to restore the layout.
    if (spare == 0 && applied == 0) return 0;
    list->setViewSize({view.width, view.height + applied - spare});
    // The position already includes the earlier shift, so just the difference is added; the list's
    // top edge stays put.
    list->setPositionY(list->getPositionY() + spare - applied);
    list->setFittedSpare(spare);
    list->adjustCellPositions();
    fitPanelToSpare(spare, dialog, parts);
    return spare;
}

void fitPanelToSpare(float spare, UiAnime* dialog, const std::vector<PanelFitParts>& parts) {
    for (const PanelFitParts& group : parts) {
        UiAnime* player = group.player;
        if (!player) continue;
        for (const char* plate : group.plates) {
            if (!player->hasPart(plate)) continue;
            // From the layout's size, so that a later fit (or another list's) does not shrink it twice.
            player->clearPartSize(plate);
            if (spare > 0) {
                const engine::Size size = player->getPart(plate)->getPartSize();
                player->setPartSize(plate, {size.width, size.height - spare});
            }
            // Half the lost height keeps the top edge in place: a plate of 400 cut by 100 loses 50
            // at each end about its centre, and rises by 50.
            player->setPartOffset(plate, {0, spare / 2});
        }
        for (const char* part : group.below) {
            if (player->hasPart(part)) player->setPartOffset(part, {0, spare});
        }
        for (const char* part : group.centred) {
            if (player->hasPart(part)) player->setPartOffset(part, {0, spare / 2});
        }
    }
    // The panel's bottom rose by `spare` while its top stayed, so its middle is `spare / 2`
    // higher; this lowers the whole back to centre.
    if (dialog && dialog->hasPart("root")) dialog->setPartOffset("root", {0, -spare / 2});
}

float fitListPanelToRows(ListLayer* list, UiAnime* page, UiAnime* dialog, int minRows,
                         std::initializer_list<const char*> below, std::initializer_list<const char*> dialogBelow) {
    if (!page || !page->hasPart("panel")) return 0;
    return fitListPanelToRows(list, dialog, minRows, {{page, {"panel"}, below, {}}, {dialog, {}, dialogBelow, {}}});
}
