// A scroll view of rows (or columns) made on demand by a data source. Only the cells that the view shows
// exist; a cell that scrolls out is recycled and handed back by dequeueCell for the next row, so a list of
// a thousand rows costs what its visible rows cost.
//
// Vertically, the offset is the view height minus the content height at the top of the list and 0 at the
// bottom. Rows fill top-down or bottom-up. A tap on a cell (a touch that ends inside the view without
// having dragged) is reported to the delegate.
#pragma once

#include <sys/types.h>
#include <set>
#include <vector>

#include "Engine/UI/ScrollView.h"

namespace engine {

class TableView;

class TableViewCell : public Node {
public:
    static constexpr ssize_t INVALID_INDEX = -1;
    static TableViewCell* create();
    ssize_t getIdx() const { return idx_; }
    void setIdx(ssize_t idx) { idx_ = idx; }
    // Called when the cell is recycled.
    virtual void reset() { idx_ = INVALID_INDEX; }

private:
    ssize_t idx_ = INVALID_INDEX;
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual Size tableCellSizeForIndex(TableView* table, ssize_t idx) { return cellSizeForTable(table); }
    virtual Size cellSizeForTable(TableView* table) { return {}; }
    // A cell for the row: a dequeued one refilled, or a new one.
    virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) = 0;
    virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell) {}
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) {}
    // The cell is about to leave the view and be recycled.
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) {}
};

class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TopDown, BottomUp };

    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize, Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr) override;
    ~TableView() override;

    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    // Also the scroll delegate.
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return tableDelegate_; }
    void setVerticalFillOrder(VerticalFillOrder order);

    // Recycles every cell, recounts the rows and their sizes, and goes back to the first row.
    void reloadData();
    // A recycled cell to refill, or null.
    TableViewCell* dequeueCell();
    // The cell showing that row, or null when it is not on screen.
    TableViewCell* cellAtIndex(ssize_t idx) const;
    // Asks the data source for that row's cell again.
    void updateCellAtIndex(ssize_t idx);
    // Where the cell of a row sits in the container.
    Vec2 offsetFromIndex(ssize_t idx) const;
    // The row at a point of the container, or INVALID_INDEX.
    ssize_t indexFromOffset(Vec2 offset) const;
    // Creates the rows that the current offset shows and recycles the rest.
    void layoutVisibleCells();

    const std::vector<RefPtr<TableViewCell>>& getUsedCells() const { return cellsUsed_; }
    const std::vector<RefPtr<TableViewCell>>& getFreedCells() const { return cellsFreed_; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

protected:
    void onScrolled() override;
    void updateCellPositions();
    void updateContentSize();
    void moveCellOutOfSight(TableViewCell* cell);
    void setIndexForCell(ssize_t idx, TableViewCell* cell);
    void addCellIfNecessary(TableViewCell* cell);
    ssize_t searchIndex(float position) const;

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::BottomUp;
    std::vector<RefPtr<TableViewCell>> cellsUsed_;   // sorted by index when not dirty
    std::vector<RefPtr<TableViewCell>> cellsFreed_;  // ready for dequeueCell
    std::set<ssize_t> indices_;                      // rows that have a cell
    std::vector<float> cellPositions_;               // start of each row along the scroll axis, and the end
    RefPtr<TableViewCell> touchedCell_;
    bool usedCellsDirty_ = false;
    // The direction the offset was last reset for; a reload with a new one goes back to the first row.
    Direction oldDirection_ = Direction::None;
};

}  // namespace engine
