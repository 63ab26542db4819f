// Random trees whose callbacks remove, detach, re-attach and re-run things at random, for the sanitizers
// to watch. Whatever happens, nothing may be touched after it is gone and nothing may be left behind.
#include <gtest/gtest.h>

#include "Engine/Base/Clock.h"
#include "Engine/Core/Actions.h"
#include "Engine/Core/EngineFixture.h"
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/Touch.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// Random driver for the tree under scene_. The callbacks it hands out capture its bare address, so
// each node, action and listener carrying one must be gone before the Chaos object is. Apart from
// locals, kept_ is the one place where it holds nodes alive.
class Chaos {
public:
    explicit Chaos(Scene* scene) : scene_(scene) {}

    // Something random done to a random node, as any callback might.
    void act() {
        Node* node = pick();
        if (!node) return;
        // Both ends of the range can come up, so there are 14 outcomes. Growing takes five of them
        // (3 and 10 to 13), which lets the trees gain on the removals.
        switch (Random::range(0, 13)) {
            case 0:
                if (node != scene_ && node != scene_->getDefaultCamera()) node->removeFromParent();
                break;
            case 1:
                if (node != scene_ && node != scene_->getDefaultCamera() && node->getParent()) {
                    // The parent may hold the last reference, so this one has to exist before the
                    // removal. Without clean-up the node goes into kept_ with its actions and
                    // timers still attached.
                    RefPtr<Node> keep(node);
                    node->removeFromParentAndCleanup(false);
                    kept_.push_back(keep);
                }
                break;
            case 2:
                if (!kept_.empty()) {
                    // The local reference carries the node over pop_back(). pick() walks down from
                    // the scene, so a node without a parent can't be chosen as its own ancestor.
                    RefPtr<Node> back = kept_.back();
                    kept_.pop_back();
                    if (!back->getParent()) pick(true)->addChild(back, Random::range(-3, 3));
                }
                break;
            case 3:
                grow(node);
                break;
            case 4:
                node->stopAllActions();
                break;
            case 5:
                node->unscheduleAllCallbacks();
                break;
            case 6:
                scene_->getEventDispatcher()->dispatchCustomEvent(Random::range(0, 1) ? "a" : "b");
                break;
            case 7:
                node->setLocalZOrder(Random::range(-5, 5));
                break;
            case 8:
                // The scene is spared because its children include the default camera.
                if (node != scene_) node->removeAllChildren();
                break;
            case 9:
                // The inner act() may remove or stop the very node whose sequence is running,
                // before RemoveSelf gets its turn.
                node->runAction(Sequence::create(DelayTime::create(Random::unit() / 10),
                                                 CallFunc::create([this] { act(); }), RemoveSelf::create()));
                break;
            default:
                grow(node);
                break;
        }
    }

    // Gives a node a child with an action, a timer, a touch listener and a custom listener, all chaotic.
    void grow(Node* parent) {
        // Counts live nodes everywhere, not just under this parent. At 300 one more is still made,
        // at 301 none, so growth stays bounded however often callbacks ask for it.
        if (Node::getLiveCount() > 300) return;
        Node* child = Node::create();
        child->setContentSize({50, 50});
        child->setPosition(Random::range(0, 700), Random::range(0, 1300));
        parent->addChild(child, Random::range(-3, 3));
        child->runAction(Sequence::create(DelayTime::create(Random::unit() / 5), CallFunc::create([this] { act(); })));
        child->scheduleOnce([this](float) { act(); }, Random::unit() / 5, "once");
        auto* touch = EventListenerTouchOneByOne::create();
        touch->setSwallowTouches(Random::range(0, 1) == 1);
        touch->onTouchBegan = [this](Touch*, Event*) {
            act();
            return Random::range(0, 1) == 1;
        };
        touch->onTouchEnded = [this](Touch*, Event*) { act(); };
        child->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, child);
        auto* custom = EventListenerCustom::create(Random::range(0, 1) ? "a" : "b", [this](EventCustom*) {
            // Re-entrant, but not so often that the dispatches multiply without end.
            if (++depth_ < 3 && Random::range(0, 7) == 0) act();
            --depth_;
        });
        child->getEventDispatcher()->addEventListenerWithSceneGraphPriority(custom, child);
    }

    // Kept nodes still count as live and hold their timers and actions, so this must run before
    // the leftovers are counted.
    void clear() { kept_.clear(); }

private:
    // Goes down one level with a chance of two in three, so the scene itself is the answer at
    // least a third of the time. With runningOnly, a node that isn't running is swapped for the
    // scene.
    Node* pick(bool runningOnly = false) {
        Node* node = scene_;
        while (!node->getChildren().empty() && Random::range(0, 2) > 0) {
            const auto& children = node->getChildren();
            node = children[static_cast<size_t>(Random::range(0, static_cast<int>(children.size()) - 1))];
        }
        return runningOnly && !node->isRunning() ? scene_ : node;
    }

    Scene* scene_;
    std::vector<RefPtr<Node>> kept_;
    int depth_ = 0;
};

}  // namespace

using LifetimeStress = EngineTest;

TEST_F(LifetimeStress, RandomCallbacksNeverTouchWhatIsGoneAndLeaveNothingBehind) {
    for (uint32_t seed : {1u, 2u}) {
        Random::seed(seed);
        // Lets the pool drop what earlier work left in it, so the baseline counts just what stays.
        frames(1);
        int baseline = Node::getLiveCount();
        Chaos chaos(scene_);
        int most = 0;
        for (int i = 0; i < 30; ++i) chaos.grow(scene_);
        for (int frame = 0; frame < 450; ++frame) {
            if (frame % 3 == 0) chaos.act();
            if (frame % 5 == 0) {
                Vec2 at(Random::range(0, 750), Random::range(0, 1334));
                view_->touchBeganAt(1, at);
                view_->touchEndedAt(1, at);
            }
            frames(1);
            most = std::max(most, Node::getLiveCount() - baseline);
        }
        // Guards the checks below: trees that died out early would leave nothing behind and prove
        // nothing.
        EXPECT_GT(most, 100) << "seed " << seed << ": the trees grew";
        chaos.clear();
        // Everything but the scene and its camera goes (the chaos may have taken the camera too).
        std::vector<RefPtr<Node>> top;
        // Collected first because removeFromParent() changes the child list that this loop walks.
        for (Node* node : scene_->getChildren())
            if (node != scene_->getDefaultCamera()) top.emplace_back(node);
        for (auto& node : top) node->removeFromParent();
        top.clear();
        // The scene and its camera may have been given actions, and the camera children.
        scene_->cleanup();
        scene_->getDefaultCamera()->removeAllChildren();
        scene_->getDefaultCamera()->cleanup();
        frames(1);
        EXPECT_EQ(Node::getLiveCount(), baseline) << "seed " << seed;
        EXPECT_EQ(director()->getEventDispatcher()->getListenerCount(), 0u) << "seed " << seed;
        EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u) << "seed " << seed;
        EXPECT_EQ(director()->getScheduler()->getTimerCount(), 0u) << "seed " << seed;
    }
}
