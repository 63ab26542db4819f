// The game's lists: a table view that fills top-down, can keep an empty band above its first row, can be
// locked against dragging, reports a tap on a row to its delegate once, and reloads its rows in place.
// Rows come from a data source that builds each one from an animation layout; a row remembers which of
// its buttons fired during the touch, so the delegate's `tableCellTouched` can tell them apart.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Core/EventManager.h"
#include "Engine/UI/TableView.h"
#include "UI/UiAnime.h"

class ListLayer;

class ListViewCell : public engine::TableViewCell {
public:
    static ListViewCell* create(ListLayer* list);
    using engine::TableViewCell::init;
    bool init(ListLayer* list);
    void update(float dt) override;
    void reset() override;

    // The row's button that fired during this touch; empty when the row itself was tapped.
    std::string tappedButton;
    // The item inside the row under the touch, for sources that tell items apart; -1 none.
    int64_t subIndex = -1;
    ListLayer* getList() const { return list_; }
    void setList(ListLayer* list) { list_ = list; }

private:
    ListLayer* list_ = nullptr;  // the list holds its cells
};

// The button that fired in a list's row, cleared so that the next tap on the row starts afresh.
std::string takeTappedButton(engine::TableViewCell* cell);

class ListDataSource : public engine::TableViewDataSource {
public:
    // A source whose rows hold several items says which one a touch at `point` (in the cell) is on.
    virtual bool isUseSubIndex() { return false; }
    virtual int64_t subIndexAtTouchPos(const engine::Vec2& point) { return -1; }
};

// Builds each row: a player of `getDataKey()` playing `getAnmName(index)`, at the middle of the row, the
// named parts made buttons that record their name on the row, then `playerSetting` fills it in.
// The name every list of the game knows it by; no library uses it.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
class _ListDataSource : public ListDataSource {
public:
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t index) override;
    virtual std::string getDataKey() = 0;
    virtual std::string getAnmName() { return {}; }
    virtual std::string getAnmName(ssize_t index) { return getAnmName(); }
    virtual void getBtnVec(std::vector<std::string>& names) {}
    virtual void getBtnVec(std::vector<std::string>& names, ssize_t index) { getBtnVec(names); }
    virtual void playerSetting(UiAnime* player, ssize_t index) {}
};

class ListLayer : public engine::TableView {
public:
    static ListLayer* create(ListDataSource* source, const engine::Size& viewSize, Direction direction,
                             float topSpace = 0);
    using engine::TableView::init;
    bool init(ListDataSource* source, const engine::Size& viewSize, Direction direction, float topSpace);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    float getTopSpace() override { return topSpace_; }

    // Reloads every row but keeps the offset, clamped into the new range.
    void updateData();
    // Reloads every row, keeping the rows in view at the same distance from the top of the content.
    void reloadDataKeepingTop();
    void clearAutoScroll();
    // The first rows at the top, at once.
    void adjustCellPositions();
    // Scrolls, animated, to the end that shows the last rows.
    void scrollPositionBottom();
    engine::Vec2 getScrollPosition() const { return container_->getPosition(); }
    void setScrollPosition(const engine::Vec2& position);
    engine::Vec2 getOffsetFromIndex(ssize_t index) const { return offsetFromIndex(index); }

    void setDragScrollEnabled(bool enabled) { dragScroll_ = enabled; }

    // How much shorter than its layout's view a panel fitted to the rows made it (fitListPanelToRows).
    float getFittedSpare() const { return fittedSpare_; }
    void setFittedSpare(float spare) { fittedSpare_ = spare; }

private:
    bool dragScroll_ = true;
    float fittedSpare_ = 0;
    float topSpace_ = 0;
    EventManager events_;
};
