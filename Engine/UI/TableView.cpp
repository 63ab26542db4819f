/*
 * Shows a long list with cells only for the rows in view. cellPositions_ caches the running sum of
 * row sizes; it gives the content length and maps rows to container points and back. Each scroll
 * runs layoutVisibleCells, which works out the first and last row in view, moves cells outside
 * that range to cellsFreed_ and asks the data source for the rows that lack one. Because the sums
 * are cached, a change in row count or row size needs reloadData. The touch handlers share
 * touchedCell_, held from touch down until a drag, a second touch, the end or a cancel.
 */
#include "Engine/UI/TableView.h"

#include <algorithm>

#include "Engine/Core/Touch.h"

namespace engine {

TableViewCell* TableViewCell::create() {
    return createWithInit<TableViewCell>();
}

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize, Node* container) {
    auto* table = new TableView();
    table->dataSource_ = dataSource;
    if (!table->initWithViewSize(viewSize, container)) {
        table->release();
        return nullptr;
    }
    table->autorelease();
    // The content size is read from the last cached position, so the positions come first.
    table->updateCellPositions();
    table->updateContentSize();
    return table;
}

bool TableView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!ScrollView::initWithViewSize(viewSize, container)) return false;
    cellsUsed_.clear();
    cellsFreed_.clear();
    indices_.clear();
    fillOrder_ = VerticalFillOrder::BottomUp;
    setDirection(Direction::Vertical);
    return true;
}

TableView::~TableView() = default;

void TableView::setDelegate(TableViewDelegate* delegate) {
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (fillOrder_ == order) return;
    fillOrder_ = order;
    // With no cells in use nothing is laid out in the old order, so there is nothing to redo.
    if (!cellsUsed_.empty()) reloadData();
}

// --- Rows ----------------------------------------------------------------------------------------------------

void TableView::updateCellPositions() {
    ssize_t count = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
    // There is one entry more than there are rows, so that each row has both a start and an end.
    // Rows of 40, 60 and 50 give 0, 40, 100, 150. With no rows, or no data source, the single
    // entry 0 remains.
    cellPositions_.assign(static_cast<size_t>(std::max<ssize_t>(count, 0)) + 1, 0);
    float position = 0;
    for (ssize_t i = 0; i < count; ++i) {
        cellPositions_[static_cast<size_t>(i)] = position;
        Size size = dataSource_->tableCellSizeForIndex(this, i);
        position += direction_ == Direction::Horizontal ? size.width : size.height;
    }
    cellPositions_.back() = position;
}

void TableView::updateContentSize() {
    float length = cellPositions_.empty() ? 0 : cellPositions_.back();
    setContentSize(direction_ == Direction::Horizontal ? Size(length, viewSize_.height)
                                                       : Size(viewSize_.width, length));
    // reloadData sets oldDirection_ to None to get in here; otherwise an unchanged direction keeps
    // the current offset.
    if (oldDirection_ != direction_) {
        // A new list starts at its first row.
        if (direction_ == Direction::Horizontal) {
            setContentOffset({0, 0});
        } else {
            setContentOffset({0, minContainerOffset().y});
        }
        oldDirection_ = direction_;
    }
}

Vec2 TableView::offsetFromIndex(ssize_t idx) const {
    // The last entry is the end of the list and not a row: four entries accept rows 0 to 2.
    if (idx < 0 || static_cast<size_t>(idx) + 1 >= cellPositions_.size()) return {};
    float start = cellPositions_[static_cast<size_t>(idx)];
    Vec2 offset = direction_ == Direction::Horizontal ? Vec2(start, 0) : Vec2(0, start);
    if (fillOrder_ == VerticalFillOrder::TopDown) {
        float height = dataSource_->tableCellSizeForIndex(const_cast<TableView*>(this), idx).height;
        // Container y grows upward and the result is the cell's lower edge, so the row's own
        // height comes off too. In content 150 high, row 0 of height 40 sits at y 110.
        offset.y = container_->getContentSize().height - offset.y - height;
    }
    return offset;
}

ssize_t TableView::searchIndex(float position) const {
    // A row owns its start and the last row its end as well, so a boundary always gives the same row.
    if (position < 0) return 0;
    ssize_t count = static_cast<ssize_t>(cellPositions_.size()) - 1;
    // Finds the first entry beyond the position; the row is the one before it. With 0, 40, 100,
    // 150, both 40 and 99 give row 1. At 150 the index equals the row count, which the last line
    // turns into row 2, and 151 is invalid.
    auto after = std::upper_bound(cellPositions_.begin(), cellPositions_.end(), position);
    ssize_t index = static_cast<ssize_t>(after - cellPositions_.begin()) - 1;
    if (index < count) return index;
    return position == cellPositions_.back() ? count - 1 : TableViewCell::INVALID_INDEX;
}

ssize_t TableView::indexFromOffset(Vec2 offset) const {
    ssize_t count = static_cast<ssize_t>(cellPositions_.size()) - 1;
    if (count <= 0) return TableViewCell::INVALID_INDEX;
    // Mirrors the point so that the search runs from the top, where row 0 starts in this order.
    if (fillOrder_ == VerticalFillOrder::TopDown) offset.y = container_->getContentSize().height - offset.y;
    ssize_t index = searchIndex(direction_ == Direction::Horizontal ? offset.x : offset.y);
    if (index != TableViewCell::INVALID_INDEX) index = std::clamp<ssize_t>(index, 0, count - 1);
    return index;
}

TableViewCell* TableView::dequeueCell() {
    if (cellsFreed_.empty()) return nullptr;
    TableViewCell* cell = cellsFreed_.front();
    // The list may hold the last reference, so the cell is retained before the erase. The
    // autorelease then leaves the caller a temporary reference: it must retain the cell, or have
    // it added to a parent, to keep it.
    cell->retain();
    cellsFreed_.erase(cellsFreed_.begin());
    cell->autorelease();
    return cell;
}

TableViewCell* TableView::cellAtIndex(ssize_t idx) const {
    // The set answers for rows without a cell, the usual case during layout, without a walk
    // through the cells.
    if (!indices_.count(idx)) return nullptr;
    for (auto& cell : cellsUsed_)
        if (cell->getIdx() == idx) return cell;
    return nullptr;
}

void TableView::moveCellOutOfSight(TableViewCell* cell) {
    // Holds the cell through the delegate call and its removal from the lists and the container.
    RefPtr<TableViewCell> keep(cell);
    if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell);
    cellsFreed_.push_back(keep);
    std::erase_if(cellsUsed_, [&](const RefPtr<TableViewCell>& c) { return c.get() == cell; });
    usedCellsDirty_ = true;
    // This must come before reset, which clears the cell's index. Otherwise the row would stay
    // marked as having a cell and layout would skip it.
    indices_.erase(cell->getIdx());
    cell->reset();
    if (cell->getParent() == container_) container_->removeChild(cell, true);
}

void TableView::setIndexForCell(ssize_t idx, TableViewCell* cell) {
    cell->setAnchorPoint({0, 0});
    cell->setPosition(offsetFromIndex(idx));
    cell->setIdx(idx);
}

// Expects setIndexForCell to have run, since the row recorded in indices_ is read from the cell.
// The cell goes at the back whatever its row, hence the dirty flag.
void TableView::addCellIfNecessary(TableViewCell* cell) {
    if (cell->getParent() != container_) container_->addChild(cell);
    cellsUsed_.emplace_back(cell);
    indices_.insert(cell->getIdx());
    usedCellsDirty_ = true;
}

void TableView::updateCellAtIndex(ssize_t idx) {
    if (idx < 0 || !dataSource_) return;
    ssize_t count = dataSource_->numberOfCellsInTableView(this);
    if (count == 0 || idx > count - 1) return;
    // The old cell is recycled before the data source is asked, so that dequeueCell can already
    // offer it for the refill.
    if (TableViewCell* old = cellAtIndex(idx)) moveCellOutOfSight(old);
    TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx);
    // A row that gets no cell is not entered in indices_, so the next layout asks for it again.
    if (!cell) return;
    setIndexForCell(idx, cell);
    addCellIfNecessary(cell);
}

void TableView::reloadData() {
    oldDirection_ = Direction::None;
    std::vector<RefPtr<TableViewCell>> used;
    // The used list is emptied up front, so the loop walks a list of its own that delegate
    // callbacks cannot change.
    used.swap(cellsUsed_);
    for (auto& cell : used) {
        if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell);
        cellsFreed_.push_back(cell);
        cell->reset();
        if (cell->getParent() == container_) container_->removeChild(cell, true);
    }
    indices_.clear();
    usedCellsDirty_ = false;
    updateCellPositions();
    updateContentSize();
    if (dataSource_ && dataSource_->numberOfCellsInTableView(this) > 0) layoutVisibleCells();
}

void TableView::onScrolled() {
    ScrollView::onScrolled();
    layoutVisibleCells();
}

void TableView::layoutVisibleCells() {
    ssize_t count = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
    if (count <= 0 || cellPositions_.size() < 2) return;
    // The loops below drop cells from the front and the back, which works only in ascending row
    // order. Their erasures set the flag again but keep that order.
    if (usedCellsDirty_) {
        usedCellsDirty_ = false;
        std::sort(cellsUsed_.begin(), cellsUsed_.end(),
                  [](const auto& a, const auto& b) { return a->getIdx() < b->getIdx(); });
    }

    // The rows at the two ends of what the view shows.
    Vec2 offset = getContentOffset() * -1;
    // The view's size in container units: at scale 2, a view 300 high shows 150 units of content.
    float viewHeight = viewSize_.height / container_->getScaleY();
    // The lowest visible row is at the upper edge in this order and at the lower edge in the
    // other. For a view 100 high showing y 200 to 300, top-down looks up y 300 first and then 200.
    if (fillOrder_ == VerticalFillOrder::TopDown) offset.y += viewHeight;
    ssize_t first = indexFromOffset(offset);
    if (first == TableViewCell::INVALID_INDEX) first = count - 1;
    offset.y += fillOrder_ == VerticalFillOrder::TopDown ? -viewHeight : viewHeight;
    offset.x += viewSize_.width / container_->getScaleX();
    ssize_t last = indexFromOffset(offset);
    // The edge lies past the last row when the list is shorter than the view: rows 150 long in a
    // view of 300 end at the last row.
    if (last == TableViewCell::INVALID_INDEX) last = count - 1;

    while (!cellsUsed_.empty() && cellsUsed_.front()->getIdx() < first) moveCellOutOfSight(cellsUsed_.front());
    while (!cellsUsed_.empty() && cellsUsed_.back()->getIdx() > last) moveCellOutOfSight(cellsUsed_.back());
    // Rows kept from an earlier pass are still in indices_, so the data source is asked only for
    // the others.
    for (ssize_t i = first; i <= last; ++i)
        if (!indices_.count(i)) updateCellAtIndex(i);
}

// --- Touches -------------------------------------------------------------------------------------------------

bool TableView::onTouchBegan(Touch* touch, Event* event) {
    bool claimed = ScrollView::onTouchBegan(touch, event);
    if (claimed && touches_.size() == 1) {
        ssize_t index = indexFromOffset(container_->convertTouchToNodeSpace(touch));
        TableViewCell* cell = index == TableViewCell::INVALID_INDEX ? nullptr : cellAtIndex(index);
        if (cell) {
            touchedCell_ = cell;
            if (tableDelegate_) tableDelegate_->tableCellHighlight(this, cell);
        }
    } else if (touchedCell_) {
        // A second touch, or one the scroll view declines, gives up the held cell. The field is
        // cleared before the callback, so a delegate that calls back in finds no touched cell,
        // while the local reference keeps the cell alive.
        RefPtr<TableViewCell> cell = std::move(touchedCell_);
        touchedCell_ = nullptr;
        if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell);
    }
    return claimed;
}

void TableView::onTouchMoved(Touch* touch, Event* event) {
    ScrollView::onTouchMoved(touch, event);
    // Once the touch counts as a drag the cell is let go, so onTouchEnded has nothing to report as
    // a tap.
    if (touchedCell_ && isTouchMoved()) {
        RefPtr<TableViewCell> cell = std::move(touchedCell_);
        touchedCell_ = nullptr;
        if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell);
    }
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
    if (!isVisible()) return;
    if (touchedCell_) {
        RefPtr<TableViewCell> cell = std::move(touchedCell_);
        touchedCell_ = nullptr;
        if (tableDelegate_ && getViewRect().containsPoint(touch->getLocation())) {
            tableDelegate_->tableCellUnhighlight(this, cell);
            tableDelegate_->tableCellTouched(this, cell);
        }
    }
    ScrollView::onTouchEnded(touch, event);
}

void TableView::onTouchCancelled(Touch* touch, Event* event) {
    ScrollView::onTouchCancelled(touch, event);
    if (touchedCell_) {
        RefPtr<TableViewCell> cell = std::move(touchedCell_);
        touchedCell_ = nullptr;
        if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell);
    }
}

}  // namespace engine
