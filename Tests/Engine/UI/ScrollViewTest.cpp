/*
 * Tests a scroll view through its public calls and through touches fed to the fixture's view, with
 * frames run by hand so that coasting, bouncing and animated scrolls advance by known amounts.
 * Offsets are the container's position: zero is the upper limit, and the lower limit is the view
 * size less the content size. Most tests build the same view with makeView, move it by an offset
 * call or a drag, and then compare the offset or the delegate's call count. Small doubles record
 * what the view reports, passes to its hooks or asks of the renderer.
 */
#include "Engine/UI/ScrollView.h"

#include <gtest/gtest.h>

#include "Engine/Core/Actions.h"
#include "Engine/Core/EngineFixture.h"
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Render/Renderer.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// Reads the offset inside the callback, so `last` shows that the view has already moved when it
// reports.
struct CountingDelegate : ScrollViewDelegate {
    void scrollViewDidScroll(ScrollView* view) override {
        ++calls;
        last = view->getContentOffset();
    }
    int calls = 0;
    Vec2 last;
};

// Records the relocation hooks and can snap the target to a grid of 100 points.
class HookedScrollView : public ScrollView {
public:
    static HookedScrollView* create(const Size& size, float topSpace) {
        auto* view = new HookedScrollView();
        // Set before the init call, so that a read of the top space during init would also get
        // this value.
        view->topSpaceForInit = topSpace;
        view->initWithViewSize(size);
        view->autorelease();
        return view;
    }
    float getTopSpace() override {
        ++topSpaceReads;
        return topSpaceForInit;
    }
    // Only records the target. Leaving x unchanged shows what the view's own clamping does to it.
    void relocateX(float& x) override { xs.push_back(x); }
    void relocateY(float& y) override {
        ys.push_back(y);
        if (snap) y = std::round(y / 100) * 100;
    }
    float topSpaceForInit = 0;
    int topSpaceReads = 0;
    bool snap = false;
    std::vector<float> xs, ys;
};

// Draws nothing and keeps the clip calls. The list and the count grow over several visits, since
// nothing resets them.
struct ClipRecorder : Renderer {
    void drawTriangles(Texture2D*, const Vertex*, int, const uint16_t*, int, BlendMode) override {}
    void pushClipRect(const Rect& r) override { clips.push_back(r); }
    void popClipRect() override { ++pops; }
    void flush() override {}
    int getDrawCallCount() const override { return 0; }
    std::vector<Rect> clips;
    int pops = 0;
};

}  // namespace

class ScrollViewTest : public EngineTest {
protected:
    // A 300 x 400 view at (100, 100) on a 600 x 1000 content.
    ScrollView* makeView(bool bounce = false) {
        // The view covers x 100 to 400 and y 100 to 500 on the screen, and the touch points in the
        // tests are chosen against that. The offset may run from -300 to 0 across and from -600 to
        // 0 upwards.
        ScrollView* view = ScrollView::create({300, 400});
        view->setPosition(100, 100);
        view->setContentSize({600, 1000});
        view->setBounceable(bounce);
        view->setDelegate(&delegate_);
        scene_->addChild(view);
        return view;
    }
    // Sends a whole gesture without running a frame, so the offset right after it holds the drag
    // alone and no coasting. The path needs at least one point, and the release is at the last
    // one.
    void drag(std::vector<Vec2> path, int id = 1) {
        view_->touchBeganAt(id, path.front());
        for (size_t i = 1; i < path.size(); ++i) view_->touchMovedTo(id, path[i]);
        view_->touchEndedAt(id, path.back());
    }
    CountingDelegate delegate_;
};

TEST_F(ScrollViewTest, OffsetsRunFromTheFarEndToZeroAndClampWithoutBounce) {
    ScrollView* view = makeView();
    // 300 - 600 = -300 and 400 - 1000 = -600.
    EXPECT_EQ(view->minContainerOffset(), Vec2(-300, -600));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));
    struct Case {
        Vec2 asked, got;
    };
    // One target inside the range, one past the upper limit and one past the lower limit, each
    // with the offset it should end at.
    const Case cases[] = {{{-10, -20}, {-10, -20}}, {{50, 50}, {0, 0}}, {{-900, -900}, {-300, -600}}};
    for (const Case& c : cases) {
        int before = delegate_.calls;
        view->setContentOffset(c.asked);
        EXPECT_EQ(view->getContentOffset(), c.got);
        EXPECT_EQ(delegate_.calls, before + 1) << "every change is reported";
    }
    view->setBounceable(true);
    // With bounce on, an offset outside the range is kept as given.
    view->setContentOffset({50, 50});
    EXPECT_EQ(view->getContentOffset(), Vec2(50, 50));
}

TEST_F(ScrollViewTest, ATopSpaceReadOnceLowersTheVerticalMinimum) {
    auto* view = HookedScrollView::create({300, 400}, 40);
    view->setContentSize({300, 1000});
    // 400 - 1000 - 40 = -640: the top space is taken off the usual minimum.
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, -640));
    EXPECT_EQ(view->topSpaceReads, 1);
    view->minContainerOffset();
    EXPECT_EQ(view->topSpaceReads, 1);
}

TEST_F(ScrollViewTest, RelocationPassesTheTargetToTheHooksBeforeClamping) {
    auto* view = HookedScrollView::create({300, 400}, 0);
    view->setContentSize({600, 1000});
    scene_->addChild(view);
    view->setBounceable(true);
    // Bounce is on, so x stays at -350, outside the range, until the relocation.
    view->setContentOffset({-350, -130});
    view->snap = true;
    view->relocateContainer(false);
    EXPECT_EQ(view->xs, (std::vector<float>{-350}));
    EXPECT_EQ(view->ys, (std::vector<float>{-130}));
    // x goes from -350 to the limit of -300. For y the hook rounds -1.3 to -1, which gives -100
    // and is already in range.
    EXPECT_EQ(view->getContentOffset(), Vec2(-300, -100)) << "x clamped, y snapped by the hook";

    view->setDirection(ScrollView::Direction::Vertical);
    // Snapping is still on: the hook turns 80 into 100, and the clamp that follows brings it to 0.
    view->setContentOffset({0, 80});
    view->relocateContainer(false);
    EXPECT_EQ(view->xs.size(), 1u) << "a vertical view leaves x alone";
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, ADragSetsTheMovedFlagPastSevenOneHundredSixtiethsOfAnInch) {
    ScrollView* view = makeView();
    view->setContentOffset({-100, -300});
    // At 160 dpi and one pixel per point the threshold is 7 points.
    drag({{200, 300}, {200, 306}});
    EXPECT_FALSE(view->isTouchMoved());
    EXPECT_EQ(view->getContentOffset(), Vec2(-100, -300));

    // The move to 308 is 8 points and starts the drag. After that y gains 340 - 308 = 32 and x
    // gains 30, so (-100, -300) becomes (-70, -268).
    drag({{200, 300}, {200, 308}, {200, 340}, {230, 340}});
    EXPECT_TRUE(view->isTouchMoved()) << "still set after the release";
    // The first move past the threshold only starts the drag.
    EXPECT_EQ(view->getContentOffset(), Vec2(-70, -268));
    view->stopInertia();

    view_->touchBeganAt(2, {200, 300});
    EXPECT_FALSE(view->isTouchMoved()) << "cleared by the next touch";
    view_->touchEndedAt(2, {200, 300});
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewOrOnAHiddenViewAreNotClaimed) {
    ScrollView* view = makeView();
    view->setContentOffset({-100, -300});
    // x 50 is left of the view, which begins at 100.
    drag({{50, 50}, {50, 100}, {50, 200}});
    EXPECT_EQ(view->getContentOffset(), Vec2(-100, -300));
    view->setVisible(false);
    drag({{200, 300}, {200, 350}, {200, 400}});
    EXPECT_EQ(view->getContentOffset(), Vec2(-100, -300));
    // Shown again, so that the disabled touch is the only thing that can hold the next drag back.
    view->setVisible(true);
    view->setTouchEnabled(false);
    drag({{200, 300}, {200, 350}, {200, 400}});
    EXPECT_EQ(view->getContentOffset(), Vec2(-100, -300));
}

TEST_F(ScrollViewTest, InertiaCarriesOnAndCanBeStoppedOrSwitchedOff) {
    struct Case {
        const char* what;
        bool inertia;
        bool stop;
        bool coasts;
    };
    const Case cases[] = {
        {"inertia", true, false, true}, {"stopped", true, true, false}, {"switched off", false, false, false}};
    for (const Case& c : cases) {
        ScrollView* view = makeView();
        view->setInertiaEnabled(c.inertia);
        // Far from the upper limit, so a coast has room: the drag itself adds 40 points and ends
        // at -460.
        view->setContentOffset({0, -500});
        drag({{200, 300}, {200, 310}, {200, 330}, {200, 350}});
        float released = view->getContentOffset().y;
        if (c.stop) view->stopInertia();
        // Half a second, by which time a coast must have moved the content and also come to rest.
        frames(30);
        EXPECT_EQ(view->getContentOffset().y > released, c.coasts) << c.what;
        EXPECT_FALSE(view->isDecelerating()) << c.what << ": at rest after the coast";
        // Otherwise this view would still lie under the touches of the next case.
        view->removeFromParent();
    }
}

TEST_F(ScrollViewTest, ABounceReturnsIntoRange) {
    ScrollView* view = makeView(true);
    view->setContentOffset({0, 0});
    // The content starts at its upper limit, so a drag upwards takes it out of range.
    drag({{200, 300}, {200, 310}, {200, 330}, {200, 360}});
    EXPECT_GT(view->getContentOffset().y, 0);
    frames(120);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, AnimatedScrollsReportEveryFrameAndCallBackOnce) {
    ScrollView* view = makeView();
    int ended = 0, cancelled = 0;
    view->setContentOffsetWithAction(MoveTo::create(1, {0, -100}), [&] { ++cancelled; });
    frames(5);
    // A second scroll cancels the first without its callback.
    auto* ease = EaseInOut::create(MoveTo::create(20.f / 60, {-123.5f, -456.25f}), 5);
    view->setContentOffsetWithAction(Sequence::create(ease, DelayTime::create(0.5f)), [&] { ++ended; });
    EXPECT_TRUE(view->isAnimatedScrolling());
    int before = delegate_.calls;
    frames(60);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(view->isAnimatedScrolling());
    EXPECT_EQ(view->getContentOffset(), Vec2(-123.5f, -456.25f));
    EXPECT_GE(delegate_.calls - before, 50) << "did-scroll every frame while it ran";
    EXPECT_EQ(delegate_.last, Vec2(-123.5f, -456.25f));

    view->setContentOffsetInDuration({-10, -10}, 0.2f);
    frames(20);
    EXPECT_EQ(view->getContentOffset(), Vec2(-10, -10));
    // The later scroll must not call the finished scroll's callback again.
    EXPECT_EQ(ended, 1);
}

TEST_F(ScrollViewTest, AnEndCallbackMayRemoveTheView) {
    ScrollView* view = makeView();
    bool ended = false;
    // The view is captured by value. It leaves the scene from inside its own callback, so the
    // scroll view must get through the rest of that frame after being removed.
    view->setContentOffsetWithAction(MoveTo::create(0.1f, {0, -50}), [&, view] {
        ended = true;
        view->removeFromParent();
    });
    frames(20);
    EXPECT_TRUE(ended);
    EXPECT_EQ(scene_->getChildrenCount(), 1u);
}

TEST_F(ScrollViewTest, DrawingClipsToTheViewRectangle) {
    ScrollView* view = makeView();
    view->addChild(Node::create());
    EXPECT_EQ(view->getContainer()->getChildrenCount(), 1u) << "children go into the container";
    ClipRecorder recorder;
    scene_->visit(recorder, AffineTransform::identity(), 255);
    ASSERT_EQ(recorder.clips.size(), 1u);
    EXPECT_EQ(recorder.clips[0], Rect(100, 100, 300, 400));
    EXPECT_EQ(recorder.pops, 1);
    view->setClippingToBounds(false);
    scene_->visit(recorder, AffineTransform::identity(), 255);
    // Still the one clip from the first visit: with clipping off, the second visit adds none.
    EXPECT_EQ(recorder.clips.size(), 1u);
}

TEST_F(ScrollViewTest, AButtonInTheContainerTellsADragFromATapOnRelease) {
    ScrollView* view = makeView();
    view->setContentOffset({0, -300});
    Node* button = Node::create();
    view->addChild(button);
    std::vector<bool> releases;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);  // so that a drag starting on it still scrolls
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    // Reads the flag at the moment of release, as a button would to decide whether it was tapped.
    // The flag must therefore still be set when the listener runs.
    listener->onTouchEnded = [&](Touch*, Event*) { releases.push_back(view->isTouchMoved()); };
    button->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, button);
    tap({200, 300});
    drag({{200, 300}, {200, 320}, {200, 360}});
    tap({200, 300});
    EXPECT_EQ(releases, (std::vector<bool>{false, true, false}));
    // The move to 320 starts the drag and the move to 360 adds 40: -300 + 40 = -260.
    EXPECT_EQ(view->getContentOffset().y, -260);
}

TEST_F(ScrollViewTest, APausedViewTakesNoTouchesAndStopsCoasting) {
    ScrollView* view = makeView();
    view->setContentOffset({0, -500});
    view->pause();
    drag({{200, 300}, {200, 320}, {200, 360}});
    EXPECT_EQ(view->getContentOffset().y, -500);
    view->resume();
    drag({{200, 300}, {200, 320}, {200, 360}});
    // The drag leaves -460 and enough speed to coast, so the pause that follows has something to
    // stop.
    float released = view->getContentOffset().y;
    view->pause();
    frames(10);
    EXPECT_EQ(view->getContentOffset().y, released);
    view->resume();
    // Called after the resume and before any frame, so the speed held over the pause is gone
    // before it can move the content.
    view->clearScrollDistance();
    frames(10);
    EXPECT_EQ(view->getContentOffset().y, released) << "no speed left to carry on with";
}

TEST_F(ScrollViewTest, CleanUpDropsAnAnimatedScrollWithoutItsCallback) {
    // The reference keeps the view alive while it is out of the scene.
    RefPtr<ScrollView> view = makeView();
    int ended = 0;
    view->setContentOffsetWithAction(MoveTo::create(0.2f, {0, -100}), [&] { ++ended; });
    frames(2);
    view->removeFromParent();
    EXPECT_FALSE(view->isAnimatedScrolling());
    EXPECT_FALSE(view->isTouchEnabled());
    // Back in the scene with frames running, a scroll that had only been held would finish and
    // call back here.
    scene_->addChild(view);
    frames(30);
    EXPECT_EQ(ended, 0);
    view->setTouchEnabled(true);
    EXPECT_TRUE(view->isTouchEnabled());
}
