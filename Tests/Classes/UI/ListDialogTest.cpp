// The example list dialog: rows built from a layout with a button each, a scroll bar, taps on rows and
// on their buttons through real touches, reloading in place, and the scroll bar's arithmetic.
#include <gtest/gtest.h>

#include <cstdio>

#include "Engine/Render/LayerColor.h"
#include "UI/ExampleDialogs.h"
#include "UI/UiListBaseDialog.h"
#include "UiFixture.h"

namespace {

using uitest::UiScreen;
using uitest::UiTest;

using Reward = ExampleReward;
using RewardListDialog = ExampleListDialog;

std::vector<Reward> sampleRewards(int count) {
    return ExampleListDialog::sampleRewards(count);
}

// Runs at each screen size of UI_SIZES. The dialog reads its rows from the fixture's rewards by
// reference, so a test can change the vector and reload, and a tap that takes a reward shows up in
// it. The vector must therefore not be replaced while a dialog is still using it.
class ListDialogTest : public UiTest {
protected:
    RewardListDialog* show(int count) {
        rewards = sampleRewards(count);
        RewardListDialog* dialog = RewardListDialog::create(rewards);
        // The closing code goes into codes, so a test can check that the dialog closed once and
        // with which result. The twenty frames let the opening finish before anything is tapped.
        BaseDialog::openDialog(dialog, [this](EResultCode code) { codes.push_back(code); });
        frames(20);
        return dialog;
    }
    // The centre of a row's button, through the row's player.
    engine::Vec2 rowButton(RewardListDialog* dialog, ssize_t index) {
        UiAnime* row = dialog->getDataSourcePlayer(index);
        // A row without a cell has no player. ASSERT cannot be used in a function that returns a
        // value, so the failure is recorded here and the origin returned in place of reading
        // through null.
        EXPECT_NE(row, nullptr) << index;
        return row ? buttonCentre(row, "button_get") : engine::Vec2();
    }
    std::vector<Reward> rewards;
    std::vector<int> codes;
};

TEST_P(ListDialogTest, ARowButtonIsReportedOnceWithItsName) {
    RewardListDialog* dialog = show(20);
    ASSERT_NE(dialog->getList(), nullptr);
    tap(rowButton(dialog, 1));
    ASSERT_EQ(dialog->touches.size(), 1u);
    // Each report pairs the row's index with the name of the button hit. A tap on the row outside
    // its button comes with an empty name.
    EXPECT_EQ(dialog->touches[0], std::make_pair(ssize_t(1), std::string("button_get")));
    // The mark is read from the test's own vector, which shows that the dialog works on these
    // rewards and not on a copy.
    EXPECT_TRUE(rewards[1].taken);
    // The row itself, left of its button.
    UiAnime* row = dialog->getDataSourcePlayer(2);
    tap(row->convertToWorldSpace({-150, 0}));
    ASSERT_EQ(dialog->touches.size(), 2u);
    EXPECT_EQ(dialog->touches[1], std::make_pair(ssize_t(2), std::string()));
}

TEST_P(ListDialogTest, DraggingScrollsWithoutTappingAndReloadKeepsTheOffset) {
    RewardListDialog* dialog = show(20);
    ListLayer* list = dialog->getList();
    float top = list->getContentOffset().y;
    engine::Vec2 start = rowButton(dialog, 2);
    touchDown(start);
    // The drag is ten moves of 30 points with a frame after each, so that the list sees a moving
    // finger and not one jump. It begins on a button on purpose: once it has become a scroll, that
    // button must not report.
    for (int i = 1; i <= 10; ++i) {
        touchMove(start + engine::Vec2(0, 30.f * i));
        frames(1);
    }
    touchUp(start + engine::Vec2(0, 300));
    frames(60);
    EXPECT_TRUE(dialog->touches.empty());
    float scrolled = list->getContentOffset().y;
    // Moving up raises the offset from the first rows towards the end. The finger travels 300
    // points and the check asks for more than 200, which leaves room for what the list does at the
    // start and end of a drag.
    EXPECT_GT(scrolled, top + 200);
    rewards.resize(15);
    list->updateData();
    // Reloading with fewer rows keeps the place the player had scrolled to, unless it lies beyond
    // the furthest offset the list allows.
    EXPECT_FLOAT_EQ(list->getContentOffset().y, std::min(scrolled, list->maxContainerOffset().y));
    EXPECT_TRUE(dialog->getScrollBar()->isVisible());
}

TEST_P(ListDialogTest, ALockedListStillReportsTaps) {
    RewardListDialog* dialog = show(20);
    dialog->getList()->setDragScrollEnabled(false);
    float top = dialog->getList()->getContentOffset().y;
    engine::Vec2 start = rowButton(dialog, 0);
    touchDown(start);
    // One long move, released away from the button, must neither scroll the locked list nor count
    // as a tap. The single report at the end belongs to the plain tap that follows.
    touchMove(start + engine::Vec2(0, 200));
    touchUp(start + engine::Vec2(0, 200));
    frames(30);
    EXPECT_FLOAT_EQ(dialog->getList()->getContentOffset().y, top);
    tap(rowButton(dialog, 0));
    EXPECT_EQ(dialog->touches.size(), 1u);
}

TEST_P(ListDialogTest, AnEmptyListShowsItsNoticeAndNoBar) {
    RewardListDialog* dialog = show(0);
    // The list exists even with no rows, so callers may reload it without asking first. Reloading
    // and refreshing must both cope with the empty content and leave the bar hidden.
    ASSERT_NE(dialog->getList(), nullptr);
    EXPECT_FALSE(dialog->getScrollBar()->isVisible());
    dialog->getList()->updateData();
    dialog->getScrollBar()->refresh();
    EXPECT_FALSE(dialog->getScrollBar()->isVisible());
    picture("list_empty");
    backKey();
    frames(30);
    EXPECT_EQ(codes, std::vector<int>{RESULT_CANCEL});
}

// A short list has a panel of its rows, an empty one two rows' room with its notice in the middle of it, and a
// long one the layout's panel.
TEST_P(ListDialogTest, ThePanelEndsUnderTheRowsAndAnEmptyListKeepsRoomForItsNotice) {
    constexpr float ROW = 124, VIEW = 840, PANEL = 1000;
    for (int count : {1, 3, 0, 30}) {
        SCOPED_TRACE(count);
        RewardListDialog* dialog = show(count);
        ListLayer* list = dialog->getList();
        ASSERT_NE(list, nullptr);
        // One row and none both get room for two, 2 * 124 = 248; three rows get 372; thirty would
        // need 3720 and are held at the view's 840.
        const float shown = std::min(VIEW, std::max(float(count), 2.f) * ROW);
        EXPECT_FLOAT_EQ(list->getViewSize().height, shown);
        UiAnime* panel = dialog->getPlayer()->playerOfPart("dlg_list:dlg_list_1");
        // The panel gives up exactly what the list does: with 248 shown it is 1000 - (840 - 248) =
        // 408 high, with 372 shown 532, and with the full 840 it keeps its 1000.
        EXPECT_FLOAT_EQ(panel->getPart("panel")->getPartSize().height, PANEL - (VIEW - shown));
        if (count == 0) {
            const float middle = list->convertToWorldSpace({0, shown / 2}).y;
            EXPECT_NEAR(panel->partToWorld("empty_text").y, middle, 1) << "the notice stands in the rows' place";
        }
        // Each dialog is closed, and its closing played out, before the next round, because show()
        // replaces the rewards it reads from.
        tapButton(dialog->getPlayer(), "button_common:close2_1");
        frames(30);
    }
}

TEST_P(ListDialogTest, Pictures) {
    // A plain colour at depth -1 stands behind the dialog, so the pictures do not depend on what a
    // real scene would draw there.
    scene_->getChildren()[1]->addChild(engine::LayerColor::create({150, 215, 140, 255}), -1);
    RewardListDialog* dialog = show(30);
    tap(rowButton(dialog, 0));
    // The finger stays down while the picture is taken: row 0 has been tapped and row 2 is being
    // pressed, so one picture holds both states.
    touchDown(rowButton(dialog, 2));
    frames(1);
    // The skip leaves the test at once, so nothing below runs without a renderer.
    if (!picture("list_rows")) GTEST_SKIP() << "no renderer";
    touchUp(rowButton(dialog, 2));
    dialog->getList()->setContentOffset({0, -1500});
    // The offset was set directly and not by a drag, so the bar is brought up to date by hand
    // before the picture.
    dialog->getScrollBar()->refresh();
    frames(1);
    picture("list_scrolled");
    tapButton(dialog->getPlayer(), "button_common:close2_1");
    // Four frames catch the dialog part way through closing; the callback is checked after the
    // thirty that follow.
    frames(4);
    picture("list_closing");
    frames(30);
    EXPECT_EQ(codes, std::vector<int>{RESULT_CANCEL});
}

// On a tall screen the list grows down by the screen's extra height (1625 - 1334 points on 1080 x 2340), its top
// edge kept, and shows its first rows.
TEST_P(ListDialogTest, AStretchedListReachesTheBottomOfATallScreen) {
    RewardListDialog* dialog = show(20);
    ListLayer* list = dialog->getList();
    ASSERT_NE(list, nullptr);
    // Starting from the last rows makes the final check mean something: the offset can be back at
    // the first rows only if the adjustment put it there.
    list->setContentOffset(list->maxContainerOffset());
    const float height = list->getViewSize().height;
    // A layer's position is its lower edge, so the top edge is position plus height. To grow
    // downwards the position must fall by what the height gains.
    const float top = list->getPositionY() + height;
    dialog->adjustListLayer(list);
    // The frame is scaled to the design's width of 750: 2340 * 750 / 1080 = 1625, less 1334, gives
    // 291 extra points. A frame of 750 x 1334 gives 0, and the list must then stay as it was.
    const float extra = GetParam().height * 750 / GetParam().width - 1334;
    EXPECT_NEAR(list->getViewSize().height, height + extra, 0.01f);
    EXPECT_NEAR(list->getPositionY() + list->getViewSize().height, top, 0.01f);
    EXPECT_EQ(list->getScrollPosition(), list->minContainerOffset());
}

INSTANTIATE_TEST_SUITE_P(Sizes, ListDialogTest, UI_SIZES);

// --- The bar's arithmetic ------------------------------------------------------------------------------

class ScrollBarTest : public UiScreen {
protected:
    // The bar becomes a sibling of its scroll view, so each view gets a holder of its own for the
    // pair to share.
    engine::ScrollView* view(float viewHeight, float content) {
        auto* holder = engine::Node::create();
        scene_->addChild(holder);
        engine::ScrollView* scroll = engine::ScrollView::create({100, viewHeight});
        scroll->setContentSize({100, content});
        holder->addChild(scroll);
        return scroll;
    }
};

TEST_F(ScrollBarTest, LengthAndPlaceFollowTheContent) {
    engine::ScrollView* scroll = view(400, 1600);
    ScrollBarView* bar = ScrollBarView::createWithView(scroll, ScrollBarView::VERTICAL);
    ASSERT_NE(bar->getBar(), nullptr);
    EXPECT_EQ(bar->getParent(), scroll->getParent());
    // The bar is to the view as the view is to the content: 400 * 400 / 1600 = 100.
    EXPECT_FLOAT_EQ(bar->getBarLength(), 100);
    // The bar has 400 - 100 = 300 points to travel. At the first rows, offset -1200, it stands at
    // the top, 300; at the end, offset 0, it is at 0; half way, -600 gives 150.
    for (auto [offset, y] : {std::pair{-1200.f, 300.f}, {0.f, 0.f}, {-600.f, 150.f}}) {
        scroll->setContentOffset({0, offset});
        bar->refresh();
        EXPECT_FLOAT_EQ(bar->getBar()->getPositionY(), y) << offset;
    }
    scroll->setContentSize({100, 3200});
    bar->refresh();
    EXPECT_FLOAT_EQ(bar->getBarLength(), 50);
    EXPECT_FLOAT_EQ(bar->getBar()->getContentSize().height, 50);
    // Far below the picture's own length the bar keeps its size.
    scroll->setContentSize({100, 40000});
    bar->refresh();
    EXPECT_FLOAT_EQ(bar->getBar()->getContentSize().height, 50);
}

TEST_F(ScrollBarTest, HiddenWhileAllFitsOrNothingIsThere) {
    // The first case is the boundary, content exactly as high as the view. Both cases are checked
    // straight after creation and again after a refresh, since either could show the bar.
    for (float content : {400.f, 0.f}) {
        ScrollBarView* bar = ScrollBarView::createWithView(view(400, content), ScrollBarView::VERTICAL_TRACK);
        EXPECT_FALSE(bar->isVisible()) << content;
        bar->refresh();
        EXPECT_FALSE(bar->isVisible()) << content;
        // Nothing to scroll leaves no bar to draw, and no division by the empty content.
        if (content == 0) {
            EXPECT_FLOAT_EQ(bar->getBarLength(), 0);
        }
    }
}

TEST_F(ScrollBarTest, AFadingBarHidesAfterTheDelay) {
    engine::ScrollView* scroll = view(400, 1600);
    ScrollBarView* bar = ScrollBarView::createWithView(scroll, ScrollBarView::VERTICAL);
    bar->setBarFade(true);
    bar->setDisplayBar(true);
    bar->refresh();
    frames(12);  // 0.2 s
    EXPECT_TRUE(bar->getDisplayBar());
    // The delay thus ends between 0.2 and 0.4 s after the refresh. The faded bar is squeezed to no
    // width.
    frames(12);
    EXPECT_FALSE(bar->getDisplayBar());
    EXPECT_FLOAT_EQ(bar->getBar()->getScaleX(), 0);
}

// --- Who keeps a list's rows ------------------------------------------------------------------------------

class CountedSource : public _ListDataSource {
public:
    // Counts itself in on construction and out on destruction, so a count back at zero proves that
    // the source was freed. The counter is held by reference and must outlive the source.
    explicit CountedSource(int& alive) : alive_(alive) { ++alive_; }
    ~CountedSource() override { --alive_; }
    std::string getDataKey() override { return "ui_menu_giftlist"; }
    ssize_t numberOfCellsInTableView(engine::TableView*) override { return 0; }

private:
    int& alive_;
};

class ListSourceTest : public UiScreen {};

TEST_F(ListSourceTest, AListThatCannotBeMadeFreesItsSourceAndLeavesTheLayersOwnList) {
    int alive = 0;
    engine::RefPtr<UIBaseLayer> bare(engine::createWithInit<UIBaseLayer>());
    // createListLayer takes over the source it is given, even when it fails. The caller has no
    // pointer left to free it with, so a null result must already have deleted it.
    EXPECT_EQ(bare->createListLayer(nullptr, new CountedSource(alive), engine::ScrollView::Direction::Vertical),
              nullptr);
    EXPECT_EQ(alive, 0);

    std::vector<Reward> rewards = sampleRewards(5);
    RewardListDialog* dialog = RewardListDialog::create(rewards);
    BaseDialog::openDialog(dialog, nullptr);
    frames(20);
    ListLayer* list = dialog->getList();
    ASSERT_NE(list, nullptr);
    // This time the layer has a layout and a working list, and the failure comes from an anchor
    // name the layout does not have. The new source must go without taking the place of the old
    // one.
    EXPECT_EQ(dialog->createListLayer(nullptr, new CountedSource(alive), engine::ScrollView::Direction::Vertical,
                                      "no_such_anchor", "scroll_area", nullptr),
              nullptr);
    EXPECT_EQ(alive, 0);
    // The list already made still reads its own rows.
    list->updateData();
    EXPECT_EQ(list->getDataSource()->numberOfCellsInTableView(list), 5);
    EXPECT_NE(dialog->getDataSourcePlayer(ssize_t(0)), nullptr);
}

// --- Items inside a row, and where the list stands --------------------------------------------------------

// Rows of two items side by side: the left half of a row is item 0, the right half item 1.
class PairSource : public ExampleRewardSource {
public:
    using ExampleRewardSource::ExampleRewardSource;
    // A switch and not a constant, so a test can turn the items off in the middle of a run.
    bool isUseSubIndex() override { return useSubIndex; }
    // 290 is half the 580 points of the list's width, and the point is measured from the row's
    // left edge.
    int64_t subIndexAtTouchPos(const engine::Vec2& point) override { return point.x < 290 ? 0 : 1; }
    bool useSubIndex = true;
};

// The fixture is the list's delegate itself and notes each tap. The list only borrows its source,
// so the fixture owns it; rewards is declared before source and so outlives it.
class PairList : public UiScreen, public engine::TableViewDelegate {
protected:
    void SetUp() override {
        UiScreen::SetUp();
        // No dialog is involved to load the rows' layout, so it is loaded here before the list is
        // made. If that fails, the fatal check ends SetUp and the test body is not run with a null
        // list.
        ASSERT_FALSE(engine::AnimeDataStore::getInstance().addData("ui/ui_list_example.ssbp").empty());
        rewards = sampleRewards(30);
        source = std::make_unique<PairSource>(rewards);
        list = ListLayer::create(source.get(), {580, 600}, engine::ScrollView::Direction::Vertical);
        list->setDelegate(this);
        list->setPosition(85, 300);
        scene_->addChild(list);
        frames(2);
    }
    void tableCellTouched(engine::TableView*, engine::TableViewCell* cell) override {
        // The item is read during the callback, since the cell can be used for another row later.
        touched.push_back({cell->getIdx(), static_cast<ListViewCell*>(cell)->subIndex});
    }
    // A point on the row, `x` points from its left edge.
    engine::Vec2 onRow(ssize_t index, float x) {
        engine::TableViewCell* cell = list->cellAtIndex(index);
        EXPECT_NE(cell, nullptr) << index;
        return cell ? cell->convertToWorldSpace({x, 30}) : engine::Vec2();
    }
    std::vector<ExampleReward> rewards;
    std::unique_ptr<PairSource> source;
    ListLayer* list = nullptr;
    std::vector<std::pair<ssize_t, int64_t>> touched;
};

TEST_F(PairList, ATapTellsWhichItemOfTheRowItWasOn) {
    tap(onRow(0, 100));
    tap(onRow(1, 400));
    source->useSubIndex = false;
    tap(onRow(2, 400));
    // x = 100 lies left of 290 and gives item 0; x = 400 gives item 1. The same x = 400 with the
    // items switched off gives -1, meaning no item at all.
    const std::vector<std::pair<ssize_t, int64_t>> expected = {{0, 0}, {1, 1}, {2, -1}};
    EXPECT_EQ(touched, expected);
}

TEST_F(PairList, TheListScrollsToItsEndAndBackToItsFirstRows) {
    const engine::Vec2 top = list->getScrollPosition();
    EXPECT_EQ(top, list->minContainerOffset());
    list->scrollPositionBottom();
    EXPECT_EQ(list->getScrollPosition(), top) << "the scroll to the end is animated";
    frames(30);
    EXPECT_EQ(list->getScrollPosition(), list->maxContainerOffset());
    // Unlike the scroll to the end, this takes effect at once: no frame runs before the check.
    list->adjustCellPositions();
    EXPECT_EQ(list->getScrollPosition(), top);
}

}  // namespace
