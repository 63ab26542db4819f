/*
 * Tests a table view that keeps cells for the visible rows alone and takes them from a data
 * source. Rows plays both data source and delegate: it hands out cells, reusing recycled ones
 * first, and counts each request and notice. The tests scroll, reload or tap, then check which
 * rows are shown, where they lie and how many cells that took. Content y runs upwards from zero,
 * so in a top-down list row 0 has the highest position. makeTable does the first layout and then
 * clears the counters, so they show only what a test itself causes.
 */
#include "Engine/UI/TableView.h"

#include <gtest/gtest.h>

#include "Engine/Core/ActionInterval.h"
#include "Engine/Core/EngineFixture.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// Rows of 100 points, except that every fifth is 50; counts what the table asks for.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    explicit Rows(ssize_t count) : count(count) {}
    // Rows 4, 9, 14 and so on are 50 high, so a position cannot be found by multiplying the index.
    Size tableCellSizeForIndex(TableView*, ssize_t idx) override { return {300, idx % 5 == 4 ? 50.f : 100.f}; }
    // `made` counts every request, `reused` those met by a recycled cell; the difference is the
    // number of cells created. A recycled cell still carries its old row's name, so the name is
    // set in both cases.
    TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) override {
        ++made;
        TableViewCell* cell = table->dequeueCell();
        if (cell) {
            ++reused;
        } else {
            cell = TableViewCell::create();
        }
        cell->setName("row" + std::to_string(idx));
        return cell;
    }
    ssize_t numberOfCellsInTableView(TableView*) override { return count; }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    void tableCellWillRecycle(TableView*, TableViewCell*) override { ++recycled; }
    void scrollViewDidScroll(ScrollView*) override { ++scrolled; }

    ssize_t count;
    int made = 0, reused = 0, recycled = 0, scrolled = 0;
    std::vector<ssize_t> touched;
};

// Sorted, so that the comparisons do not depend on the order in which the table keeps its cells.
std::vector<ssize_t> shownRows(const TableView* table) {
    std::vector<ssize_t> rows;
    for (auto& cell : table->getUsedCells()) rows.push_back(cell->getIdx());
    std::sort(rows.begin(), rows.end());
    return rows;
}

}  // namespace

class TableViewTest : public EngineTest {
protected:
    TableView* makeTable(Rows& rows, TableView::VerticalFillOrder order = TableView::VerticalFillOrder::TopDown) {
        TableView* table = TableView::create(&rows, {300, 400});
        table->setDelegate(&rows);
        table->setVerticalFillOrder(order);
        table->setPosition(0, 100);
        scene_->addChild(table);
        // The delegate and the fill order are set first, so the first layout already uses them.
        table->reloadData();
        rows.made = rows.reused = rows.recycled = rows.scrolled = 0;
        return table;
    }
};

TEST_F(TableViewTest, ATopDownListStartsAtItsTopRowAndEndsAtOffsetZero) {
    Rows rows(10);  // 8 rows of 100 and 2 of 50: 900 points
    TableView* table = makeTable(rows);
    EXPECT_EQ(table->getContentSize(), Size(300, 900));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 400 - 900));
    // At offset -500 the view shows content from 500 to 900. Row 4 spans 450 to 500 and only meets
    // the lower edge, yet it counts as shown.
    EXPECT_EQ(shownRows(table), (std::vector<ssize_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 800));
    EXPECT_EQ(table->cellAtIndex(4)->getPosition(), Vec2(0, 450));

    table->setContentOffset({0, 0});
    EXPECT_EQ(shownRows(table), (std::vector<ssize_t>{5, 6, 7, 8, 9}));
    EXPECT_EQ(table->cellAtIndex(9)->getPosition(), Vec2(0, 0));
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
}

TEST_F(TableViewTest, RowsThatLeaveAreRecycledWithANotice) {
    Rows rows(10);
    TableView* table = makeTable(rows);
    // Shows content from 210 to 610: row 2 (600..700) down to row 7 (150..250).
    table->setContentOffset({0, -210});
    EXPECT_EQ(shownRows(table), (std::vector<ssize_t>{2, 3, 4, 5, 6, 7}));
    // Rows 0 and 1 leave, and rows 5, 6 and 7 come in. That is three requests for two recycled
    // cells, so one cell is created.
    EXPECT_EQ(rows.recycled, 2);
    EXPECT_EQ(rows.made, 3);
    EXPECT_EQ(rows.reused, 2) << "the new rows took the recycled cells";
    EXPECT_EQ(table->getFreedCells().size(), 0u);
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 6u);
    EXPECT_EQ(rows.scrolled, 1);
}

TEST_F(TableViewTest, ABigListCostsWhatItsVisibleRowsCost) {
    auto cost = [&](ssize_t count) {
        Rows rows(count);
        TableView* table = makeTable(rows);
        size_t most = 0;
        for (int step = 1; step <= 50; ++step) {
            // Starts at the top row and moves 1850 points in steps smaller than a row, so that
            // rows enter and leave one or two at a time. Both lists are longer than that distance.
            table->setContentOffset(table->minContainerOffset() + Vec2(0, 37.f * step));
            most = std::max(most, table->getContainer()->getChildrenCount());
        }
        // The table points to `rows`, so it leaves the scene before `rows` goes out of scope.
        table->removeFromParent();
        return std::pair<int, size_t>(rows.made, most);
    };
    auto small = cost(100), big = cost(1000);
    EXPECT_EQ(small, big);
    EXPECT_LE(big.second, 6u);
}

TEST_F(TableViewTest, UpdatingOneCellAndReloading) {
    Rows rows(10);
    TableView* table = makeTable(rows);
    TableViewCell* first = table->cellAtIndex(1);
    table->updateCellAtIndex(1);
    TableViewCell* second = table->cellAtIndex(1);
    ASSERT_NE(second, nullptr);
    // The cell is recycled before the data source is asked again, so the request for row 1 gets
    // the same object back.
    EXPECT_EQ(second, first) << "the old cell was recycled into the new one";
    EXPECT_EQ(rows.recycled, 1);
    table->updateCellAtIndex(42);  // no such row: nothing happens
    EXPECT_EQ(shownRows(table).size(), 5u);

    rows.count = 3;
    table->reloadData();
    // The offset is positive here: 300 points of rows are raised by 100 so that they end at the
    // view's top edge.
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 400 - 300)) << "shorter than the view: rows at the top";
    EXPECT_EQ(shownRows(table), (std::vector<ssize_t>{0, 1, 2}));
    rows.count = 0;
    table->reloadData();
    EXPECT_TRUE(table->getUsedCells().empty());
}

TEST_F(TableViewTest, BottomUpAndHorizontalLists) {
    Rows rows(10);
    TableView* up = makeTable(rows, TableView::VerticalFillOrder::BottomUp);
    // The table still opens at offset -500, showing 500 to 900, while row 0 lies at 0 to 100.
    EXPECT_EQ(up->cellAtIndex(0), nullptr) << "the first row is at the bottom, out of view at the top";
    up->setContentOffset({0, 0});
    EXPECT_EQ(up->cellAtIndex(0)->getPosition(), Vec2(0, 0));
    up->removeFromParent();

    struct Columns : Rows {
        Columns() : Rows(20) {}
        Size tableCellSizeForIndex(TableView*, ssize_t) override { return {120, 400}; }
    } columns;
    TableView* side = TableView::create(&columns, {300, 400});
    side->setDirection(ScrollView::Direction::Horizontal);
    scene_->addChild(side);
    side->reloadData();
    EXPECT_EQ(side->getContentSize(), Size(2400, 400));
    EXPECT_EQ(side->getContentOffset(), Vec2(0, 0));
    // The view shows 0 to 300, and column 2 spans 240 to 360, so it is partly in view.
    EXPECT_EQ(shownRows(side), (std::vector<ssize_t>{0, 1, 2}));
    side->setContentOffset({-250, 0});
    // Now 250 to 550 is shown: column 2 still reaches in up to 360, and column 4 begins at 480.
    EXPECT_EQ(shownRows(side), (std::vector<ssize_t>{2, 3, 4}));
}

TEST_F(TableViewTest, ATapOnACellIsReportedAndADragIsNot) {
    Rows rows(10);
    makeTable(rows);
    tap({150, 450});  // view y 350: the first row (800..900 of the content)
    EXPECT_EQ(rows.touched, (std::vector<ssize_t>{0}));
    view_->touchBeganAt(1, {150, 450});
    // 20 points is well past the distance at which a touch becomes a drag.
    view_->touchMovedTo(1, {150, 470});
    view_->touchEndedAt(1, {150, 470});
    EXPECT_EQ(rows.touched.size(), 1u);
    // Lets whatever the drag set going come to rest before the next tap.
    frames(60);
    tap({150, 50});  // below the view
    EXPECT_EQ(rows.touched.size(), 1u);
}

TEST_F(TableViewTest, ASubclassSeesTheCellsAndFlags) {
    struct Peek : TableView {
        static Peek* create(TableViewDataSource* rows) {
            auto* table = new Peek();
            table->setDataSource(rows);
            table->initWithViewSize({300, 400});
            table->autorelease();
            return table;
        }
        // Looks at the protected members after the base class has handled the touch, when the
        // touched cell is known. -1 means no cell was hit, and -2 that no touch arrived.
        bool onTouchBegan(Touch* touch, Event* event) override {
            bool claimed = TableView::onTouchBegan(touch, event);
            touchedRow = touchedCell_ ? touchedCell_->getIdx() : -1;
            usedCount = cellsUsed_.size();
            return claimed;
        }
        ssize_t touchedRow = -2;
        size_t usedCount = 0;
    };
    Rows rows(10);
    Peek* table = Peek::create(&rows);
    table->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
    scene_->addChild(table);
    table->reloadData();
    tap({150, 250});  // view y 250: row 1 (700..800)
    EXPECT_EQ(table->touchedRow, 1);
    EXPECT_EQ(table->usedCount, 5u);
    EXPECT_FALSE(table->isDragging());
}

TEST_F(TableViewTest, AnAnimatedScrollLaysOutRowsAsItGoes) {
    Rows rows(100);
    TableView* table = makeTable(rows);
    bool done = false;
    table->setContentOffsetWithAction(MoveTo::create(0.5f, {0, 0}), [&] { done = true; });
    // Half of the 30 frames that the scroll takes, so the rows at both ends must be out of view.
    frames(15);
    std::vector<ssize_t> midway = shownRows(table);
    ASSERT_FALSE(midway.empty());
    EXPECT_GT(midway.front(), 0);
    EXPECT_LT(midway.back(), 99);
    frames(30);
    EXPECT_TRUE(done);
    EXPECT_EQ(shownRows(table).back(), 99);
}
