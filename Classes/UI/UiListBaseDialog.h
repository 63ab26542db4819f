// The base of list dialogs: a dialog with one list, made by the subclass in `makeListLayer`, and an
// optional scroll bar that follows it. The list hides as the dialog starts closing, so no row shows
// outside the shrinking panel.
#pragma once

#include <initializer_list>
#include <vector>

#include "UI/BaseDialog.h"
#include "UI/ListLayer.h"
#include "UI/ScrollBarView.h"

// The parts of one layout player that follow a list's panel as it is fitted to the rows.
struct PanelFitParts {
    UiAnime* player = nullptr;
    std::vector<const char*> plates;   // shrink from their bottom as the panel does ("panel" among them)
    std::vector<const char*> below;    // under the rows: move up with the panel's bottom
    std::vector<const char*> centred;  // centred on the rows (an empty list's notice): move up half as far
};

// Shrinks the plates from their bottom to the rows of `list` (at least `minRows`), moves the parts below the rows
// up with them and the part "root" of `dialog` down by half of it, so that a short list leaves no blank panel.
// It can run again whenever the rows change, or when several lists share one panel, for the list now shown: it
// undoes what an earlier fit of the list did and a list that fills its view gets the layout's sizes back. Gives
// the height the panel lost (0 when it keeps the layout's size).
float fitListPanelToRows(ListLayer* list, UiAnime* dialog, int minRows, const std::vector<PanelFitParts>& parts);
// The plates and parts as a fit that took `spare` off the panel leaves them (0: the layout's), for a copy of the
// layout with no list of its own (a page turn's) or a page that has no list.
void fitPanelToSpare(float spare, UiAnime* dialog, const std::vector<PanelFitParts>& parts);

// The same for a page that holds the panel: its "panel" shrinks and the parts in `below` that it has come up with
// its bottom; `dialogBelow` names parts of `dialog` under the panel (a button outside the page).
float fitListPanelToRows(ListLayer* list, UiAnime* page, UiAnime* dialog, int minRows,
                         std::initializer_list<const char*> below = {},
                         std::initializer_list<const char*> dialogBelow = {});

class UiListBaseDialog : public BaseDialog, public engine::TableViewDelegate {
public:
    bool init() override;
    bool initWithCode(ECreateCode code) override;
    void close(EResultCode code) override;

    void scrollViewDidScroll(engine::ScrollView* view) override;
    virtual ListLayer* makeListLayer() = 0;

    // The row's player, or none while the row has no cell on screen.
    UiAnime* getDataSourcePlayer(ssize_t index) const;
    static UiAnime* getDataSourcePlayer(engine::TableViewCell* cell);
    ListLayer* getList() const { return list_; }
    ScrollBarView* getScrollBar() const { return scrollBar_; }

protected:
    // The list's panel fitted to its rows (fitListPanelToRows), the dialog being this one.
    float fitPanelToRows(UiAnime* page, int minRows, std::initializer_list<const char*> below = {},
                         std::initializer_list<const char*> dialogBelow = {}) {
        return fitListPanelToRows(list_, page, player_, minRows, below, dialogBelow);
    }

    ListLayer* list_ = nullptr;  // on an anchor part of the layout
    ScrollBarView* scrollBar_ = nullptr;
};
