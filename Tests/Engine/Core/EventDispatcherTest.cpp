/*
 * Feeds touches, keys and custom events to the dispatcher and compares what the listeners wrote
 * down with the expected order. Touches and keys enter through the headless view, custom events
 * directly, and the checks follow at once because delivery does not wait for a frame. Much of the
 * file is about change in the middle of a dispatch: callbacks that remove nodes, add or remove
 * listeners, replace themselves or dispatch again. Listeners tied to a node follow its life, while
 * those of fixed priority stay until they are removed.
 */
#include "Engine/Core/EventDispatcher.h"

#include <gtest/gtest.h>

#include "Engine/Core/EngineFixture.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Touch.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// Listeners hold a pointer to this, so it must outlive any touch sent to them.
struct TouchLog {
    std::string text;
};

// A node with a touch listener that logs "<name><phase>" and claims when asked.
Node* touchNode(Node* parent, const std::string& name, int z, TouchLog* log, bool claim, bool swallow) {
    Node* node = Node::create();
    node->setName(name);
    parent->addChild(node, z);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    // Copies the name, the flags and the log pointer, since the parameters are gone when a touch
    // arrives. The returned claim decides whether moved and ended follow.
    listener->onTouchBegan = [=](Touch*, Event*) {
        log->text += name + "b ";
        return claim;
    };
    listener->onTouchMoved = [=](Touch*, Event*) { log->text += name + "m "; };
    listener->onTouchEnded = [=](Touch*, Event*) { log->text += name + "e "; };
    listener->onTouchCancelled = [=](Touch*, Event*) { log->text += name + "c "; };
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return node;
}

}  // namespace

using EventDispatcherTest = EngineTest;

TEST_F(EventDispatcherTest, TouchesGoFrontFirstAndOnlyClaimedOnesMoveAndEnd) {
    struct Case {
        const char* what;
        bool frontClaims, frontSwallows, backClaims;
        const char* log;
    };
    // Swallowing counts only together with a claim: in the third row the front swallows but
    // declines, so the back still gets the touch and, having claimed it, its move and end. A began
    // that is declined is logged but is the last that listener hears.
    const Case cases[] = {
        {"front swallows its claim", true, true, true, "Fb Fm Fe "},
        {"front claims without swallowing", true, false, true, "Fb Bb Fm Bm Fe Be "},
        {"front declines", false, true, true, "Fb Bb Bm Be "},
        {"nobody claims", false, true, false, "Fb Bb "},
    };
    for (const Case& c : cases) {
        TouchLog log;
        Node* layer = Node::create();
        scene_->addChild(layer);
        // Drawing order decides, not the order of registration.
        touchNode(layer, "F", 5, &log, c.frontClaims, c.frontSwallows);
        touchNode(layer, "B", -5, &log, c.backClaims, true);
        view_->touchBeganAt(1, {10, 10});
        view_->touchMovedTo(1, {20, 10});
        view_->touchEndedAt(1, {20, 10});
        EXPECT_EQ(log.text, c.log) << c.what;
        // Takes this case's listeners away with the layer, so they do not hear the next case's
        // touches or write to a log that is gone.
        layer->removeFromParent();
    }
}

TEST_F(EventDispatcherTest, FixedPrioritiesSurroundTheNodes) {
    TouchLog log;
    touchNode(scene_, "N", 0, &log, false, true);
    auto fixed = [&](const std::string& name, int priority) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [&log, name](Touch*, Event*) {
            log.text += name + " ";
            // Nobody claims, so the touch reaches every listener and the log shows the full order.
            return false;
        };
        director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, priority);
        return listener;
    };
    // Registered in the reverse of the expected order, so only the priorities can explain the
    // result: -20 and -10 come before the node, 10 after it.
    auto* late = fixed("late", 10);
    auto* early = fixed("early", -10);
    auto* first = fixed("first", -20);
    tap({1, 1});
    EXPECT_EQ(log.text, "first early Nb late ");
    // No node takes these listeners along, and they refer to the local log, so they are removed by
    // hand.
    for (auto* listener : {late, early, first}) director()->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(EventDispatcherTest, TouchLocationsAreKeptInDesignPoints) {
    Node* node = Node::create();
    scene_->addChild(node);
    // Current, previous and start location of each call, copied out while the call runs.
    std::vector<std::array<Vec2, 3>> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    auto record = [&](Touch* t) {
        seen.push_back({t->getLocation(), t->getPreviousLocation(), t->getStartLocation()});
    };
    listener->onTouchBegan = [&](Touch* t, Event*) {
        record(t);
        return true;
    };
    listener->onTouchMoved = [&](Touch* t, Event*) { record(t); };
    listener->onTouchEnded = [&](Touch* t, Event*) { record(t); };
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    view_->touchBeganAt(3, {1, 2});
    view_->touchMovedTo(3, {5, 6});
    view_->touchEndedAt(3, {7, 8});
    ASSERT_EQ(seen.size(), 3u);
    // The move reports (5, 6) with (1, 2) before it. At the end the previous location has advanced
    // to (5, 6), while the start is still (1, 2).
    EXPECT_EQ(seen[1][0], Vec2(5, 6));
    EXPECT_EQ(seen[1][1], Vec2(1, 2));
    EXPECT_EQ(seen[2][1], Vec2(5, 6));
    EXPECT_EQ(seen[2][2], Vec2(1, 2));
}

TEST_F(EventDispatcherTest, TouchCallbacksMayRemoveTheirNodeOrTheWholeWindow) {
    struct Case {
        const char* what;
        int phase;  // 0 began, 1 moved, 2 ended
        bool wholeWindow;
    };
    const Case cases[] = {
        {"began removes its node", 0, false},  {"moved removes its node", 1, false},
        {"ended removes its node", 2, false},  {"began removes the window", 0, true},
        {"ended removes the window", 2, true},
    };
    for (const Case& c : cases) {
        Node* window = Node::create();
        scene_->addChild(window);
        Node* button = Node::create();
        window->addChild(button);
        std::string after;
        auto* listener = EventListenerTouchOneByOne::create();
        // The nodes and the case are captured by value, so each listener callback can keep its own
        // copy of this; only the result text is shared.
        auto act = [&, button, window, c](int phase) {
            if (phase != c.phase) return;
            (c.wholeWindow ? window : button)->removeFromParent();
            // Still alive here: the dispatcher holds the node through the call.
            after = button->getName() + "alive";
        };
        listener->onTouchBegan = [act](Touch*, Event*) {
            act(0);
            return true;
        };
        listener->onTouchMoved = [act](Touch*, Event*) { act(1); };
        listener->onTouchEnded = [act](Touch*, Event*) { act(2); };
        button->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, button);
        frames(1);  // drop the creation references: only the tree keeps the nodes
        // Taken after the frame above, so a later drop in the count comes from the removal alone.
        int before = Node::getLiveCount();
        view_->touchBeganAt(1, {0, 0});
        view_->touchMovedTo(1, {3, 0});
        view_->touchEndedAt(1, {3, 0});
        EXPECT_EQ(after, "alive") << c.what;
        // The window takes its button along, so two nodes go; otherwise only the button does. A
        // node that the dispatcher went on holding after the touch would show here.
        EXPECT_EQ(Node::getLiveCount(), before - (c.wholeWindow ? 2 : 1)) << c.what;
        if (!c.wholeWindow) window->removeFromParent();
        frames(1);
    }
    // Removing the nodes, even in the middle of a touch, must have unregistered their listeners
    // too.
    EXPECT_EQ(director()->getEventDispatcher()->getListenerCount(), 0u);
}

TEST_F(EventDispatcherTest, CustomEventsAreSynchronousReentrantAndInRegistrationOrder) {
    EventDispatcher& events = *director()->getEventDispatcher();
    std::string log;
    int depth = 0;
    events.addCustomEventListener("ping", [&](EventCustom* e) {
        log += "a" + std::to_string(e->getValue().asInt()) + " ";
        // Only the first call dispatches again, or the recursion would not end. The inner event
        // runs to its end before the outer one goes on: a1, then a2 and b2, then b1.
        if (depth++ == 0) events.dispatchCustomEvent("ping", Value(2));
    });
    events.addCustomEventListener("ping",
                                  [&](EventCustom* e) { log += "b" + std::to_string(e->getValue().asInt()) + " "; });
    events.dispatchCustomEvent("ping", Value(1));
    EXPECT_EQ(log, "a1 a2 b2 b1 ");
}

TEST_F(EventDispatcherTest, ListenersAddedOrRemovedDuringADispatch) {
    EventDispatcher& events = *director()->getEventDispatcher();
    std::string log;
    // Captured by reference, because the first listener is registered before these pointers are
    // set. They must be filled before the first dispatch.
    EventListenerCustom* victim = nullptr;
    EventListenerCustom* oneShot = nullptr;
    events.addCustomEventListener("e", [&](EventCustom*) {
        log += "first ";
        events.removeEventListener(victim);
        // A listener added during a dispatch waits for the next one. The second dispatch therefore
        // logs "added" once, although "first" registers another copy during it.
        events.addCustomEventListener("e", [&](EventCustom*) { log += "added "; });
    });
    oneShot = events.addCustomEventListener("e", [&](EventCustom*) {
        log += "once ";
        events.removeEventListener(oneShot);
    });
    // Registered last, so it is removed by the first listener before its turn and is never called.
    victim = events.addCustomEventListener("e", [&](EventCustom*) { log += "victim "; });
    events.dispatchCustomEvent("e");
    EXPECT_EQ(log, "first once ");
    events.removeEventListener(oneShot);  // spent already
    events.removeEventListener(victim);
    log.clear();
    events.dispatchCustomEvent("e");
    EXPECT_EQ(log, "first added ");
    // Clears by name, which also reaches the "added" listeners, whose pointers nobody kept.
    events.removeCustomEventListeners("e");
    EXPECT_FALSE(events.hasCustomEventListener("e"));
}

TEST_F(EventDispatcherTest, CallbacksMayReplaceOrClearThemselves) {
    EventDispatcher& events = *director()->getEventDispatcher();
    std::string log;
    EventListenerCustom* self = nullptr;
    int big[64] = {};  // a capture large enough to live on the heap
    self = events.addCustomEventListener("e", [&, big](EventCustom*) {
        // Overwrites the very function that is running. The captured array is read after that, so
        // the dispatcher has to keep the old function alive until it returns.
        self->onEvent = [&](EventCustom*) {
            log += "replaced ";
            self->onEvent = nullptr;
        };
        log += "original" + std::to_string(big[0]) + " ";
    });
    // The first dispatch runs the original, the second the replacement, which clears itself, and
    // the third meets an empty callback and must skip it.
    for (int i = 0; i < 3; ++i) events.dispatchCustomEvent("e");
    EXPECT_EQ(log, "original0 replaced ");
}

TEST_F(EventDispatcherTest, NodeListenersPauseWithTheNodeAndGoWithItsCleanUp) {
    EventDispatcher& events = *director()->getEventDispatcher();
    int heard = 0;
    RefPtr<Node> node = Node::create();
    // Counts two of the five dispatches: the second, after the node enters the scene, and the
    // last, after it returns. Before entering, while paused and while detached it hears nothing.
    auto* listener = EventListenerCustom::create("e", [&](EventCustom*) { ++heard; });
    events.addEventListenerWithSceneGraphPriority(listener, node);
    events.dispatchCustomEvent("e");
    EXPECT_EQ(heard, 0) << "not running yet";
    scene_->addChild(node);
    events.dispatchCustomEvent("e");
    node->pause();
    events.dispatchCustomEvent("e");
    node->resume();
    node->removeFromParentAndCleanup(false);
    events.dispatchCustomEvent("e");
    scene_->addChild(node);
    events.dispatchCustomEvent("e");
    EXPECT_EQ(heard, 2);
    // This removal cleans up, so the listener is unregistered and not just paused as with the
    // detach above.
    node->removeFromParent();
    EXPECT_FALSE(listener->isRegistered());
}

TEST_F(EventDispatcherTest, TheBackKeyIsSixAndArrivesOnRelease) {
    std::vector<std::pair<int, bool>> keys;
    auto* listener = EventListenerKeyboard::create();
    // Records the code as a number, so that a change to the enum's numbering fails the test. Both
    // the press and the release are expected, in that order.
    listener->onKeyPressed = [&](KeyCode k, Event*) { keys.push_back({static_cast<int>(k), true}); };
    listener->onKeyReleased = [&](KeyCode k, Event*) { keys.push_back({static_cast<int>(k), false}); };
    scene_->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene_);
    view_->handleKey(KeyCode::Back, true);
    view_->handleKey(KeyCode::Back, false);
    EXPECT_EQ(keys, (std::vector<std::pair<int, bool>>{{6, true}, {6, false}}));
}

TEST_F(EventDispatcherTest, AListenerRemovedAndAddedAgainInOneDispatchIsCalledOnce) {
    EventDispatcher& events = *director()->getEventDispatcher();
    int heard = 0;
    bool swapped = false;
    // The reference keeps the listener alive between its removal and its return.
    RefPtr<EventListenerCustom> again = EventListenerCustom::create("e", [&](EventCustom*) { ++heard; });
    events.addCustomEventListener("e", [&](EventCustom*) {
        // Swaps only in the first dispatch; doing it again in the second would keep the listener
        // from being heard then too.
        if (std::exchange(swapped, true)) return;
        events.removeEventListener(again);
        events.addEventListenerWithFixedPriority(again, 1);
    });
    events.addEventListenerWithFixedPriority(again, 1);
    events.dispatchCustomEvent("e");
    EXPECT_EQ(heard, 0) << "removed, and added back too late for this dispatch";
    events.dispatchCustomEvent("e");
    // Exactly 1 also shows that the listener was registered once, not left in the list twice.
    EXPECT_EQ(heard, 1);
}
