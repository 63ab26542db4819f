// The game's list at work: rows built from their layouts and reset for reuse, the one tap per touch handed to
// the delegate, the drag lock, the band above the first row, and reloads that keep the scroll in place.
#include "UI/ListLayer.h"

#include "Core/GameEvent.h"
#include "Engine/Core/Actions.h"

// --- Rows ----------------------------------------------------------------------------------------------

std::string takeTappedButton(engine::TableViewCell* cell) {
    auto* row = static_cast<ListViewCell*>(cell);
    std::string name = row->tappedButton;
    row->tappedButton.clear();
    return name;
}

ListViewCell* ListViewCell::create(ListLayer* list) {
    return engine::createWithInit<ListViewCell>(list);
}

bool ListViewCell::init(ListLayer* list) {
    if (!TableViewCell::init()) return false;
    list_ = list;
    setCascadeOpacityEnabled(true);
    scheduleUpdate();
    return true;
}

void ListViewCell::update(float) {
    // Rows fade with their list.
    if (list_) setOpacity(list_->getDisplayedOpacity());
}

void ListViewCell::reset() {
    TableViewCell::reset();
    tappedButton.clear();
}

engine::TableViewCell* _ListDataSource::tableCellAtIndex(engine::TableView* table, ssize_t index) {
    auto* list = dynamic_cast<ListLayer*>(table);
    auto* cell = dynamic_cast<ListViewCell*>(table->dequeueCell());
    if (cell) {
        cell->tappedButton.clear();
        cell->removeAllChildren();
    } else {
        cell = ListViewCell::create(list);
    }
    UiAnime* player = UiAnime::create(getDataKey());
    player->play(getAnmName(index), 1, 0);
    std::vector<std::string> names;
    getBtnVec(names, index);
    for (const std::string& name : names) {
        player->makeButton(
            name, [cell, name](UiPart*) { cell->tappedButton = name; }, false, false);
    }
    playerSetting(player, index);
    player->setFrame(0);
    player->update(0);
    // Row layouts are drawn around their origin, so the player stands at the middle of its row.
    engine::Size size = tableCellSizeForIndex(table, index);
    cell->setContentSize(size);
    player->setPosition(size.width / 2, size.height / 2);
    cell->addChild(player, 0, "player");
    return cell;
}

// --- The list ------------------------------------------------------------------------------------------

ListLayer* ListLayer::create(ListDataSource* source, const engine::Size& viewSize, Direction direction,
                             float topSpace) {
    return engine::createWithInit<ListLayer>(source, viewSize, direction, topSpace);
}

bool ListLayer::init(ListDataSource* source, const engine::Size& viewSize, Direction direction, float topSpace) {
    topSpace_ = topSpace;  // read by the scroll view as it takes its size
    setDataSource(source);
    if (!initWithViewSize(viewSize)) return false;
    setDirection(direction);
    setVerticalFillOrder(VerticalFillOrder::TopDown);
    reloadData();
    // The engine draws with no shader states that a return to the foreground would have to rebuild; the
    // rows are laid out again all the same.
    events_.addListener(GameEvent::ENTER_FOREGROUND, [this](engine::EventCustom*) { updateData(); });
    return true;
}

bool ListLayer::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    bool taken = TableView::onTouchBegan(touch, event);
    if (taken && touchedCell_) {
        if (auto* cell = dynamic_cast<ListViewCell*>(touchedCell_.get())) cell->tappedButton.clear();
    }
    return taken;
}

void ListLayer::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    if (dragScroll_) TableView::onTouchMoved(touch, event);
}

void ListLayer::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    if (!isVisible()) return;
    if (touchedCell_) {
        engine::RefPtr<engine::TableViewCell> cell = std::move(touchedCell_);
        touchedCell_ = nullptr;
        // A row is as large as its source says, whatever its cell's own size.
        engine::Size size = getDataSource()->tableCellSizeForIndex(this, cell->getIdx());
        engine::Vec2 origin = cell->getParent()->convertToWorldSpace(cell->getPosition());
        engine::Rect world(origin.x, origin.y, size.width, size.height);
        if (world.containsPoint(touch->getLocation()) && getDelegate()) {
            engine::RefPtr<ListLayer> keep(this);
            auto* source = dynamic_cast<ListDataSource*>(getDataSource());
            auto* row = dynamic_cast<ListViewCell*>(cell.get());
            if (source && row && source->isUseSubIndex())
                row->subIndex = source->subIndexAtTouchPos(row->convertToNodeSpace(touch->getLocation()));
            getDelegate()->tableCellUnhighlight(this, cell.get());
            getDelegate()->tableCellTouched(this, cell.get());
        }
    }
    TableView::onTouchEnded(touch, event);
}

void ListLayer::reloadDataKeepingTop() {
    engine::Vec2 offset = getContentOffset();
    const float before = getContentSize().height;
    reloadData();
    offset.y += before - getContentSize().height;
    setContentOffset(offset, false);
}

void ListLayer::updateData() {
    std::vector<engine::RefPtr<engine::TableViewCell>> used = cellsUsed_;
    for (auto& cell : used) {
        if (getDelegate()) getDelegate()->tableCellWillRecycle(this, cell.get());
        cellsFreed_.push_back(cell);
        cell->reset();
        if (cell->getParent() == container_) container_->removeChild(cell.get(), true);
    }
    indices_.clear();
    cellsUsed_.clear();
    updateCellPositions();
    updateContentSize();
    if (getDataSource() && getDataSource()->numberOfCellsInTableView(this) > 0) onScrolled();
    relocateContainer(false);
}

void ListLayer::clearAutoScroll() {
    stopInertia();
    stopAnimatedScroll();
    container_->setPosition(0, 0);
}

void ListLayer::adjustCellPositions() {
    setContentOffset(minContainerOffset(), false);
    relocateContainer(false);
}

void ListLayer::scrollPositionBottom() {
    setContentOffset(maxContainerOffset(), true);
}

void ListLayer::setScrollPosition(const engine::Vec2& position) {
    container_->setPosition(position);
    updateData();
}
