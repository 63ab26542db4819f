/*
 * Checks per-frame updates and keyed timers, first on the scheduler directly and then through
 * nodes. A target is just an address that entries are filed under, so plain local ints serve, and
 * their values are never read. The callbacks refer to locals of the test, so what is still
 * scheduled at the end has to be cancelled before those go. Frames are a sixtieth of a second,
 * which turns the delays into frame counts.
 */
#include "Engine/Core/Scheduler.h"

#include <gtest/gtest.h>

#include "Engine/Core/EngineFixture.h"
#include "Engine/Core/Node.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

class CountingNode : public Node {
public:
    static CountingNode* create() { return createWithInit<CountingNode>(); }
    void update(float dt) override {
        // Counted before the callback, which may take this node out of the tree; nothing of the
        // node is read after it.
        ++updates;
        if (onUpdate) onUpdate();
    }
    int updates = 0;
    std::function<void()> onUpdate;
};

}  // namespace

using SchedulerTest = EngineTest;

TEST_F(SchedulerTest, UpdatesRunByPriorityThenBySchedulingOrder) {
    Scheduler& scheduler = *director()->getScheduler();
    std::string order;
    int a, b, c, d;
    scheduler.scheduleUpdate(&a, 5, false, [&](float) { order += "a"; });
    scheduler.scheduleUpdate(&b, -1, false, [&](float) { order += "b"; });
    scheduler.scheduleUpdate(&c, 5, false, [&](float) { order += "c"; });
    scheduler.scheduleUpdate(&d, 0, false, [&](float) { order += "d"; });
    frames(1);
    // Priorities run upwards: b at -1, d at 0, then a and c, which share 5 and keep the order they
    // were scheduled in.
    EXPECT_EQ(order, "bdac");
    scheduler.unscheduleAll();
}

TEST_F(SchedulerTest, AnUpdateMayStopItselfOrAnotherBeforeItRuns) {
    Scheduler& scheduler = *director()->getScheduler();
    int self = 0, victim = 0;
    int selfTarget, victimTarget;
    scheduler.scheduleUpdate(&selfTarget, 0, false, [&](float) {
        ++self;
        scheduler.unscheduleUpdate(&selfTarget);
        // The victim has the later priority and is still due in this same pass, so cancelling must
        // take effect at once and not from the next frame.
        scheduler.unscheduleUpdate(&victimTarget);
    });
    scheduler.scheduleUpdate(&victimTarget, 1, false, [&](float) { ++victim; });
    frames(3);
    EXPECT_EQ(self, 1);
    EXPECT_EQ(victim, 0);
    EXPECT_EQ(scheduler.getUpdateCount(), 0u);
}

TEST_F(SchedulerTest, TimersFireAfterTheirDelayAndRepeatTheirCount) {
    struct Case {
        const char* what;
        float interval;
        unsigned repeat;
        float delay;
        int frames;
        int fired;
    };
    // Half a second is 30 frames; 29 and 31 stay clear of rounding at the edge. Every 0.25 s with
    // an equal delay fires at 0.25, 0.5, 0.75 and 1 s, four times within 61 frames. The repeat
    // count leaves out the first call, so 3 means four calls.
    const Case cases[] = {
        {"once at once", 0, 0, 0, 5, 1},
        {"once after half a second", 0, 0, 0.5f, 29, 0},
        {"once after half a second, reached", 0, 0, 0.5f, 31, 1},
        {"every frame", 0, Scheduler::REPEAT_FOREVER, 0, 10, 10},
        {"every 0.25 s for a second", 0.25f, Scheduler::REPEAT_FOREVER, 0.25f, 61, 4},
        {"three more after the first", 0.1f, 3, 0, 120, 4},
    };
    Scheduler& scheduler = *director()->getScheduler();
    for (const Case& c : cases) {
        int target;
        int fired = 0;
        scheduler.schedule([&](float) { ++fired; }, &target, c.interval, c.repeat, c.delay, false, "t");
        frames(c.frames);
        EXPECT_EQ(fired, c.fired) << c.what;
        // The next round may get the same address for its target, and a timer left under it would
        // go on counting into a variable that is gone.
        scheduler.unscheduleAllForTarget(&target);
    }
}

TEST_F(SchedulerTest, TimersCancelAndReplaceByKey) {
    Scheduler& scheduler = *director()->getScheduler();
    int target;
    std::string fired;
    scheduler.scheduleOnce([&](float) { fired += "old"; }, &target, 0.1f, "k");
    // Same target and same key, so this takes the place of the "old" timer and does not run beside
    // it.
    scheduler.scheduleOnce([&](float) { fired += "new"; }, &target, 0.1f, "k");
    scheduler.scheduleOnce([&](float) { fired += "gone"; }, &target, 0.1f, "other");
    EXPECT_TRUE(scheduler.isScheduled("other", &target));
    scheduler.unschedule("other", &target);
    // Cancelling a key that was never scheduled does nothing.
    scheduler.unschedule("never-made", &target);
    frames(10);
    EXPECT_EQ(fired, "new");
    EXPECT_FALSE(scheduler.isScheduled("k", &target));
}

TEST_F(SchedulerTest, PausedTargetsWaitWithTheirTimeAndResume) {
    Scheduler& scheduler = *director()->getScheduler();
    int target;
    int updates = 0, fired = 0;
    scheduler.scheduleUpdate(&target, 0, false, [&](float) { ++updates; });
    scheduler.scheduleOnce([&](float) { ++fired; }, &target, 0.1f, "t");
    scheduler.pauseTarget(&target);
    // Thirty frames are half a second, well past the 0.1 s delay, so the zeros below come from the
    // pause.
    frames(30);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(fired, 0);
    scheduler.resumeTarget(&target);
    // 0.1 s is six frames; the seventh leaves room for rounding.
    frames(7);
    EXPECT_EQ(updates, 7);
    EXPECT_EQ(fired, 1);
    scheduler.unscheduleAllForTarget(&target);
}

TEST_F(SchedulerTest, NodeUpdatesFollowEnterExitAndCleanUp) {
    RefPtr<CountingNode> node = CountingNode::create();
    int timer = 0;
    node->scheduleUpdate();
    node->schedule([&](float) { ++timer; }, 0, "tick");
    frames(2);
    EXPECT_EQ(node->updates, 0) << "not running yet";

    scene_->addChild(node);
    frames(2);
    EXPECT_EQ(node->updates, 2);
    EXPECT_EQ(timer, 2);

    // Without clean-up the update and the timer stay scheduled but paused, so adding the node
    // again is enough to resume them.
    node->removeFromParentAndCleanup(false);
    frames(2);
    EXPECT_EQ(node->updates, 2) << "paused while detached";
    scene_->addChild(node);
    frames(1);
    EXPECT_EQ(node->updates, 3) << "resumed when attached again";
    EXPECT_EQ(timer, 3);

    // The default removal cleans up as well, so the later addChild() finds nothing to resume. The
    // RefPtr keeps the node alive in between.
    node->removeFromParent();
    scene_->addChild(node);
    frames(2);
    EXPECT_EQ(node->updates, 3) << "clean-up cancelled the update";
    EXPECT_EQ(timer, 3);
}

TEST_F(SchedulerTest, AnUpdateMayRemoveAndDestroyItsOwnNode) {
    auto* node = CountingNode::create();
    int fired = 0;
    node->onUpdate = [node] { node->removeFromParent(); };
    node->scheduleUpdate();
    node->scheduleOnce(
        [node, &fired](float) {
            ++fired;
            node->removeFromParent();
        },
        0, "once");
    scene_->addChild(node);
    // Taken with the node attached, so exactly one fewer means that it was destroyed and not just
    // detached.
    int before = Node::getLiveCount();
    frames(3);
    EXPECT_EQ(Node::getLiveCount(), before - 1);
    // Both were due in the first frame. The update's removal cancelled the timer before its turn
    // came.
    EXPECT_EQ(fired, 0) << "the update ran first and cleaned the timer up";
}

TEST_F(SchedulerTest, SchedulingMoreForAPausedTargetKeepsItPaused) {
    Scheduler& scheduler = *director()->getScheduler();
    int target;
    int fired = 0;
    // Nothing is scheduled for the target yet, so the pause has to be remembered for the address
    // itself and then applied to what is added later.
    scheduler.pauseTarget(&target);
    scheduler.scheduleOnce([&](float) { ++fired; }, &target, 0, "t");
    frames(3);
    EXPECT_EQ(fired, 0);
    scheduler.resumeTarget(&target);
    frames(1);
    EXPECT_EQ(fired, 1);
    scheduler.unscheduleAllForTarget(&target);
}
