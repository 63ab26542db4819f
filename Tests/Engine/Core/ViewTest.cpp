/*
 * Checks how a frame size is fitted to a design size, how the view converts points between the
 * two, and how the director runs frames, handles life-cycle events and shuts down. The fitting and
 * conversion tests need no director and build their values directly. The director tests use the
 * fixture's scene and view and read the outcome from logs, counts and the clock. The last test
 * runs in a process of its own because it watches the program exit.
 */
#include "Engine/Core/View.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "Engine/Core/EngineFixture.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Core/Node.h"

using namespace engine;
using enginetest::EngineTest;

TEST(DesignFit, ShowAllEnlargesTheDesignToCoverTheFrameExactly) {
    struct Case {
        Size frame;
        Size design;
    };
    // The smaller of the two scales wins and the other side of the design grows, rounded up to a
    // whole point. For 1080 x 2340 the scales are 1080 / 750 = 1.44 and 2340 / 1334 = 1.75; at
    // 1.44 the height becomes 2340 / 1.44 = 1625. A float error there must not round it up by one
    // more.
    const Case cases[] = {
        {{1080, 2340}, {750, 1625}},   // 1625.0 exactly, never 1626
        {{750, 1334}, {750, 1334}},    //
        {{1080, 1920}, {751, 1334}},   // a hair wider than the design: 750.56
        {{1440, 3200}, {750, 1667}},   // 1666.67
        {{1242, 2688}, {750, 1624}},   // 1623.19
        {{1536, 2048}, {1001, 1334}},  // wider than the design: the width grows, 1000.5
        {{2048, 1536}, {1779, 1334}},  // landscape, 1778.67
    };
    for (const Case& c : cases) {
        DesignFit fit = fitDesign(c.frame, {750, 1334}, ResolutionPolicy::ShowAll);
        EXPECT_EQ(fit.designSize, c.design) << c.frame.width << " x " << c.frame.height;
        // Rounding down would leave a strip of the frame uncovered. The 0.01 allows for float
        // error alone.
        EXPECT_GE(fit.designSize.width * fit.scaleX, c.frame.width - 0.01f);
        EXPECT_GE(fit.designSize.height * fit.scaleY, c.frame.height - 0.01f);
    }
}

TEST(DesignFit, OtherPolicies) {
    DesignFit exact = fitDesign({1500, 1334}, {750, 1334}, ResolutionPolicy::ExactFit);
    EXPECT_EQ(exact.designSize, Size(750, 1334));
    // Each axis gets its own scale: 1500 / 750 = 2 and 1334 / 1334 = 1.
    EXPECT_FLOAT_EQ(exact.scaleX, 2);
    EXPECT_FLOAT_EQ(exact.scaleY, 1);
    DesignFit height = fitDesign({1080, 2340}, {750, 1334}, ResolutionPolicy::FixedHeight);
    EXPECT_EQ(height.designSize, Size(616, 1334));  // 615.7
    DesignFit noBorder = fitDesign({1080, 2340}, {750, 1334}, ResolutionPolicy::NoBorder);
    EXPECT_EQ(noBorder.designSize, Size(750, 1334));
    // The larger scale, 2340 / 1334 = 1.754, is used for both axes, so the width comes to about
    // 1316 pixels and runs past the frame's 1080.
    EXPECT_GT(noBorder.viewport.size.width, 1080);
}

TEST(ViewConversion, ScreenPixelsBecomeDesignPointsFromTheBottomLeft) {
    HeadlessView view({1080, 2340});
    view.setDesignResolutionSize(750, 1334, ResolutionPolicy::ShowAll);
    EXPECT_EQ(view.getFrameSize(), Size(1080, 2340));
    EXPECT_EQ(view.getDesignResolutionSize(), Size(750, 1625));
    EXPECT_EQ(view.getVisibleSize(), Size(750, 1625));
    EXPECT_EQ(view.getVisibleOrigin(), Vec2(0, 0));
    // Screen y grows downwards and design y upwards, so the screen's bottom row, 2340, becomes 0.
    Vec2 bottomLeft = view.screenToDesign({0, 2340});
    Vec2 topRight = view.screenToDesign({1080, 0});
    EXPECT_NEAR(bottomLeft.x, 0, 1e-3);
    EXPECT_NEAR(bottomLeft.y, 0, 1e-3);
    EXPECT_NEAR(topRight.x, 750, 1e-3);
    EXPECT_NEAR(topRight.y, 1625, 1e-3);
    Vec2 back = view.designToScreen(view.screenToDesign({123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-3);
    EXPECT_NEAR(back.y, 456, 1e-3);
    // At 160 pixels to the inch, 7 / 160 inch is 7 pixels, and the scale of 1.44 turns those into
    // about 4.86 design points.
    EXPECT_NEAR(view.inchesToDesign(7.f / 160), 7 / 1.44f, 1e-4);
}

using DirectorTest = EngineTest;

TEST_F(DirectorTest, AFrameRunsTheQueueThenTimersThenActionsAndDrainsThePool) {
    std::string log;
    MainQueue::post([&] { log += "queue "; });
    scene_->scheduleOnce([&](float) { log += "timer "; }, 0, "t");
    int before = Node::getLiveCount();
    // Nobody keeps this node, so the pool alone holds it until the frame drains.
    Node::create();
    EXPECT_EQ(Node::getLiveCount(), before + 1);
    frames(1);
    EXPECT_EQ(log, "queue timer ");
    EXPECT_EQ(Node::getLiveCount(), before);
}

TEST_F(DirectorTest, SteppedTimeAdvancesTheClockWithoutDrift) {
    int64_t start = Clock::nowMs();
    frames(600);
    // One frame is 16.67 ms. Cutting each to 16 would give 9600 after 600 frames and rounding each
    // to 17 would give 10200, so the fractions have to be carried along.
    EXPECT_EQ(Clock::nowMs() - start, 10000);
    EXPECT_EQ(director()->getTotalFrames(), 600u);
}

TEST_F(DirectorTest, LifeCycleEventsReachTheHandlersAndCancelTouches) {
    std::string log;
    director()->setLifecycleHandlers([&] { log += "background "; }, [&] { log += "foreground "; });
    view_->touchBeganAt(1, {5, 5});
    view_->handleEnterBackground();
    // The touch was never ended, so going to the background has to drop it.
    EXPECT_EQ(view_->getActiveTouchCount(), 0u);
    view_->handleEnterForeground();
    EXPECT_EQ(log, "background foreground ");
}

TEST_F(DirectorTest, EndTearsTheSceneDownAfterTheFrame) {
    bool exited = false;
    struct Exiting : Node {
        bool* flag = nullptr;
        void onExit() override {
            *flag = true;
            Node::onExit();
        }
    };
    auto* node = new Exiting();
    node->autorelease();
    // onExit() writes through this pointer unchecked, so it must be set before the node can leave
    // a scene.
    node->flag = &exited;
    scene_->addChild(node);
    // Just marks the director as ending; the scene is taken down once the next frame has run.
    director()->end();
    EXPECT_TRUE(director()->isEnding());
    frames(1);
    EXPECT_TRUE(exited);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_TRUE(director()->hasEnded());
}

TEST_F(DirectorTest, TheLoopRunsFramesUntilTheEnd) {
    director()->setAnimationInterval(0.001);
    int frames = 0;
    scene_->schedule(
        [&](float) {
            // Called from inside the third frame, which still finishes. The loop then stops, so
            // the count stays at 3.
            if (++frames == 3) director()->end();
        },
        0, "count");
    director()->mainLoop();
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    director()->setAnimationInterval(1.0 / 60);
}

// A static made before the queue is destroyed after it; what it posts as the program ends must still land
// in a live queue.
TEST(MainQueueDeathTest, WorkPostedAsTheProgramEndsFindsTheQueueAlive) {
    // This style runs the test program afresh for the child process, so its statics are built
    // there in their own order.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            struct PostsAtExit {
                ~PostsAtExit() {
                    MainQueue::post([] {});
                    // Two are expected: the one posted before exit() and the one just above. No
                    // frame runs in the child, so neither is taken out. A queue already destroyed
                    // or made anew could not be relied on to report both.
                    std::fprintf(stderr, "posted %zu\n", MainQueue::pendingCount());
                }
            };
            static PostsAtExit early;
            MainQueue::post([] {});
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "posted 2");
}
