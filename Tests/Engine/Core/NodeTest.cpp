/*
 * Checks node trees through what can be observed: child order, links, life-cycle hooks,
 * coordinates and displayed colours. Most cases build a small tree, change it and step frames,
 * since scene changes, sweeps and the release of autoreleased nodes wait for a frame. Hooks,
 * sweeps and views append to a log local to the test, so one list shows their order relative to
 * each other. The director and the nodes hold bare pointers or references to such logs, so they
 * must let go before the log leaves scope.
 */
#include "Engine/Core/Node.h"

#include <gtest/gtest.h>

#include "Engine/Core/Actions.h"
#include "Engine/Core/EngineFixture.h"
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Render/Renderer.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// Records the life-cycle hooks of named nodes into one shared log.
class HookNode : public Node {
public:
    // The log is borrowed and must outlive the node. It is set after createWithInit(), and the
    // four hooks use it without a null check, so a node has to be made here before it enters a
    // tree.
    static HookNode* create(const std::string& name, std::vector<std::string>* log) {
        auto* node = createWithInit<HookNode>();
        node->setName(name);
        node->log_ = log;
        return node;
    }
    void onEnter() override {
        // Logged before the base call, which passes the event on to the children; that is why a
        // parent's line comes before its child's. The other hooks do the same.
        log_->push_back(getName() + ".enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        log_->push_back(getName() + ".entered");
        Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        log_->push_back(getName() + ".exitStart");
        Node::onExitTransitionDidStart();
    }
    void onExit() override {
        log_->push_back(getName() + ".exit");
        Node::onExit();
    }
    ~HookNode() override {
        // The Node part is still whole while this body runs, so getName() works. The base
        // destructor lets the children go afterwards, which puts "outer.destroyed" ahead of
        // "inner.destroyed". The null check covers a node that never got a log.
        if (log_) log_->push_back(getName() + ".destroyed");
    }
    std::vector<std::string>* log_ = nullptr;
};

std::vector<std::string> childNames(const Node* parent) {
    std::vector<std::string> names;
    for (Node* child : parent->getChildren()) names.push_back(child->getName());
    return names;
}

// Nothing but the autorelease pool holds the new node, so it must be added to a parent or a RefPtr
// before the next frame ends.
Node* named(const std::string& name) {
    Node* node = Node::create();
    node->setName(name);
    return node;
}

}  // namespace

using NodeTree = EngineTest;

TEST_F(NodeTree, ChildrenSortByZOrderStableForTiesAndResortOnChange) {
    Node* parent = Node::create();
    parent->addChild(named("a"), 5);
    parent->addChild(named("b"), -3);
    parent->addChild(named("c"), 5);
    parent->addChild(named("d"), Node::MAX_LOCAL_Z_ORDER);
    parent->addChild(named("e"), 0);
    // Sorted by z-order this is b (-3), e (0), a and c (both 5), d (the maximum). The tie between
    // a and c keeps the order in which they were added.
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "e", "a", "c", "d"}));

    // A changed z-order moves the child behind the others of its new order.
    parent->getChildByName("a")->setLocalZOrder(0);
    // Now a ties with e at 0 and lands behind it, so the names read as before although a went from
    // 5 to 0.
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "e", "a", "c", "d"}));
    parent->getChildByName("e")->setLocalZOrder(5);
    // At 5, e goes behind c, which was there already, and not ahead of it where it came from.
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "a", "c", "e", "d"}));
}

TEST_F(NodeTree, FindsChildrenByNameAndTag) {
    Node* parent = Node::create();
    parent->addChild(named("x"), 0, 7);
    // The string given to addChild() replaces the name the node had, so "y" can no longer be
    // found.
    parent->addChild(named("y"), 0, "renamed");
    EXPECT_EQ(parent->getChildByTag(7)->getName(), "x");
    EXPECT_NE(parent->getChildByName("renamed"), nullptr);
    EXPECT_EQ(parent->getChildByName("y"), nullptr);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
}

TEST_F(NodeTree, DestroyedParentClearsChildLinks) {
    RefPtr<Node> child = Node::create();
    {
        RefPtr<Node> parent = Node::create();
        parent->addChild(child);
        EXPECT_EQ(child->getParent(), parent.get());
        // Afterwards the local RefPtr is the parent's one owner, so the closing brace really
        // destroys it. With the pool's reference still there, the parent would outlive the block.
        frames(1);  // drops the autoreleased references
    }
    EXPECT_EQ(child->getParent(), nullptr);
    // The one reference left is the test's own: the pool's went with the frame and the parent's
    // with the parent.
    EXPECT_EQ(child->getReferenceCount(), 1u);
}

TEST_F(NodeTree, AddingToARunningParentEntersAtOnce) {
    std::vector<std::string> log;
    HookNode* outer = HookNode::create("outer", &log);
    // The outer node isn't running yet, so adding a child to it calls no hooks.
    outer->addChild(HookNode::create("inner", &log));
    EXPECT_TRUE(log.empty());
    scene_->addChild(outer);
    // The whole subtree enters before any of it hears that the transition has finished. Leaving
    // works in the same two passes.
    EXPECT_EQ(log, (std::vector<std::string>{"outer.enter", "inner.enter", "outer.entered", "inner.entered"}));
    EXPECT_TRUE(outer->getChildByName("inner")->isRunning());

    log.clear();
    outer->removeFromParent();
    // The pool still holds both nodes from their creation, so they are destroyed in this frame and
    // not inside removeFromParent().
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"outer.exitStart", "inner.exitStart", "outer.exit", "inner.exit",
                                             "outer.destroyed", "inner.destroyed"}));
}

TEST_F(NodeTree, SceneChangeExitsOldBeforeNewEntersAndSweepsAfterDestruction) {
    std::vector<std::string> log;
    auto* first = Scene::create();
    first->addChild(HookNode::create("old", &log));
    director()->replaceScene(first);
    // Brings the first scene in and drops the pool's references, so the next change can destroy
    // "old" before "new" enters.
    frames(1);
    log.clear();

    auto* second = Scene::create();
    second->addChild(HookNode::create("new", &log));
    director()->setTextureSweep([&] { log.push_back("sweep"); });
    director()->replaceScene(second);
    EXPECT_TRUE(log.empty()) << "the change waits for the frame";
    frames(1);
    // The sweep comes last: by then the old scene has let go of what it used and the new one has
    // taken what it needs.
    EXPECT_EQ(log, (std::vector<std::string>{"old.exitStart", "old.exit", "old.destroyed", "new.enter", "new.entered",
                                             "sweep"}));
    EXPECT_EQ(director()->getRunningScene(), second);
    director()->reset();  // before the log goes
}

TEST_F(NodeTree, AWindowsSweepRunsOnceAtTheFramesEndAfterWhatLeftIsGone) {
    std::vector<std::string> log;
    director()->setTextureSweep([&] { log.push_back("scene sweep"); });
    director()->setUnusedSweep([&] { log.push_back("unused sweep"); });
    HookNode* window = HookNode::create("window", &log);
    scene_->addChild(window);
    frames(1);
    log.clear();
    // Taken off inside a frame, it lives on in the autorelease pool until the frame ends.
    window->retain();
    // The extra retain gives the pool a reference of its own to drop. Without the pair,
    // removeFromParent() would give up the last reference and destroy the window on the spot.
    window->autorelease();
    window->removeFromParent();
    director()->sweepUnusedAfterFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"window.exitStart", "window.exit"})) << "the sweep waits for the frame";
    // The second frame shows that one request gives one sweep.
    frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"window.exitStart", "window.exit", "window.destroyed", "unused sweep"}));

    // A scene change in the same frame sweeps the whole scene instead.
    log.clear();
    director()->sweepUnusedAfterFrame();
    director()->replaceScene(Scene::create());
    frames(2);
    // Both sweeps were asked for, but just the scene's is logged.
    EXPECT_EQ(log, std::vector<std::string>{"scene sweep"});
    director()->reset();  // before the log goes
}

// The hook hears of a frame once the view has put it on the screen, and only of frames that were drawn; it may
// clear itself from inside, and a reset clears it.
TEST_F(NodeTree, TheFramePresentedHookFollowsEachDrawnFrameToTheScreen) {
    // Draws nothing; it merely gives the view a renderer, so that drawn frames can be stepped
    // without a screen.
    struct Nothing : Renderer {
        void drawTriangles(Texture2D*, const Vertex*, int, const uint16_t*, int, BlendMode) override {}
        void pushClipRect(const Rect&) override {}
        void popClipRect() override {}
        void flush() override {}
        int getDrawCallCount() const override { return 0; }
    } renderer;
    std::vector<std::string> log;
    struct LoggingView : HeadlessView {
        LoggingView(Renderer* renderer, std::vector<std::string>* log)
            : HeadlessView({750, 1334}, renderer), log(log) {}
        // Stands in for showing the frame, so the log tells whether the hook ran before or after
        // it.
        void endFrame() override { log->push_back("on screen"); }
        std::vector<std::string>* log;
    };
    director()->setView(std::make_unique<LoggingView>(&renderer, &log));
    int heard = 0;
    director()->setFramePresented([&] {
        log.push_back("hook");
        // Clears the hook while it is being called. Three frames are drawn, so the third logs "on
        // screen" alone.
        if (++heard == 2) director()->setFramePresented(nullptr);
    });
    director()->stepFrame(1.f / 60, false);
    EXPECT_TRUE(log.empty()) << "an undrawn frame";
    for (int i = 0; i < 3; ++i) director()->stepFrame(1.f / 60, true);
    EXPECT_EQ(log, (std::vector<std::string>{"on screen", "hook", "on screen", "hook", "on screen"}));

    // A reset takes the hook with the scene it watched.
    log.clear();
    director()->setFramePresented([&] { log.push_back("hook"); });
    director()->reset();
    director()->runWithScene(Scene::create());
    director()->stepFrame(1.f / 60, true);
    EXPECT_EQ(log, std::vector<std::string>{"on screen"});
    director()->setView(std::make_unique<HeadlessView>(Size(750, 1334)));  // before the renderer and log go
}

TEST_F(NodeTree, SceneStartsWithItsCamera) {
    Node* layer = Node::create();
    scene_->addChild(layer, -100);
    ASSERT_EQ(scene_->getChildrenCount(), 2u);
    // The layer's z-order is -100 and the camera still comes first, so the camera sorts below even
    // that.
    EXPECT_EQ(scene_->getChildren()[0], scene_->getDefaultCamera());
    EXPECT_EQ(scene_->getChildren()[1], layer);
    EXPECT_EQ(scene_->getContentSize(), Size(750, 1334));
}

TEST_F(NodeTree, ConvertsBetweenWorldAndNodeSpace) {
    struct Case {
        const char* what;
        Vec2 anchor;
        bool ignoreAnchor;
        float scale, rotation;
        Vec2 local, world;
    };
    // Parent and node both sit at (50, 100), which puts the node's anchor at (100, 200) in the
    // world. For the scaled case, local (100, 100) is (50, 50) from the centre anchor; doubled
    // that is (100, 100), giving (200, 300). Turned 90 degrees clockwise, (10, 0) becomes (0,
    // -10), giving (100, 190).
    const Case cases[] = {
        {"plain", {0, 0}, false, 1, 0, {10, 20}, {110, 220}},
        {"centre anchor", {0.5f, 0.5f}, false, 1, 0, {50, 50}, {100, 200}},
        {"ignored anchor", {0.5f, 0.5f}, true, 1, 0, {0, 0}, {100, 200}},
        {"scaled about anchor", {0.5f, 0.5f}, false, 2, 0, {100, 100}, {200, 300}},
        {"turned clockwise", {0, 0}, false, 1, 90, {10, 0}, {100, 190}},
    };
    for (const Case& c : cases) {
        Node* parent = Node::create();
        parent->setPosition(50, 100);
        Node* node = Node::create();
        node->setContentSize({100, 100});
        node->setAnchorPoint(c.anchor);
        node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        node->setPosition(50, 100);
        node->setScale(c.scale);
        node->setRotation(c.rotation);
        parent->addChild(node);
        Vec2 world = node->convertToWorldSpace(c.local);
        EXPECT_NEAR(world.x, c.world.x, 1e-3) << c.what;
        EXPECT_NEAR(world.y, c.world.y, 1e-3) << c.what;
        // Starts from the expected world point, not the computed one, so an error in one direction
        // can't cancel out in the other.
        Vec2 back = node->convertToNodeSpace(c.world);
        EXPECT_NEAR(back.x, c.local.x, 1e-3) << c.what;
        EXPECT_NEAR(back.y, c.local.y, 1e-3) << c.what;
    }
}

TEST_F(NodeTree, OpacityCascadesAndColourOnlyWhenAsked) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    // 128 * 128 / 255 is 64.25, shown as 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);

    parent->setColor({255, 0, 128});
    child->setColor({128, 255, 255});
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{128, 255, 255}));
    parent->setCascadeColorEnabled(true);
    // Per channel, parent times child over 255: 255 * 128 gives 128, 0 * 255 gives 0 and 128 * 255
    // gives 128. Switching the cascade on reaches a child that is already attached.
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{128, 0, 128}));
}
