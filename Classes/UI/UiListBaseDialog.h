// The base of list dialogs: a dialog with one list, made by the subclass in `makeListLayer`, and an
// optional scroll bar that follows it. The list hides as the dialog starts closing, so no row shows
// outside the shrinking panel.
#pragma once

#include <initializer_list>

#include "UI/BaseDialog.h"
#include "UI/ListLayer.h"
#include "UI/ScrollBarView.h"

// Shrinks the panel of `page` from its bottom to the rows of `list` (at least `minRows`), moves the parts in
// `below` that the page has up with it and the part "root" of `dialog` down by half of it, so that a short list leaves
// no blank panel; `dialogBelow` names parts of `dialog` under the panel (a button outside the page) that move up with
// its bottom too. Call it before a scroll bar is made; a list that fills its view is left as it is. Gives the height
// the panel lost (0 when it kept its size), for a plate of the caller's to follow.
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
    float fitPanelToRows(UiAnime* page, int minRows, std::initializer_list<const char*> below = {}) {
        return fitListPanelToRows(list_, page, player_, minRows, below);
    }

    ListLayer* list_ = nullptr;  // on an anchor part of the layout
    ScrollBarView* scrollBar_ = nullptr;
};
