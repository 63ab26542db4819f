// The base of list dialogs: a dialog with one list, made by the subclass in `makeListLayer`, and an
// optional scroll bar that follows it. The list hides as the dialog starts closing, so no row shows
// outside the shrinking panel.
#pragma once

#include <initializer_list>

#include "UI/BaseDialog.h"
#include "UI/ListLayer.h"
#include "UI/ScrollBarView.h"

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
    // Shrinks the panel of `page` from its bottom to the list's rows (at least `minRows`), moves the parts in
    // `below` up with it and the dialog down by half of it, so that a short list leaves no blank panel. Call it
    // before the scroll bar is made; a list that fills its view is left as it is.
    void fitPanelToRows(UiAnime* page, int minRows, std::initializer_list<const char*> below = {});

    ListLayer* list_ = nullptr;  // on an anchor part of the layout
    ScrollBarView* scrollBar_ = nullptr;
};
