/*
 * Runs actions on nodes of a live scene, steps the director by whole frames and then looks at the
 * node or at a log written by callbacks. Frames last 1/60 s unless told otherwise, so each frame
 * count is chosen to fall before or after the durations in play. The tests cover exact end values,
 * actions that overlap, the order inside composites, and what happens when actions are stopped or
 * nodes leave the tree, even from inside a callback. The last test checks the easing curves as
 * plain functions, without a director.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Actions.h"
#include "Engine/Core/EngineFixture.h"
#include "Engine/Core/Node.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// The scene holds the node, so the plain pointer stays good across frames until the node is
// removed. Being in the running scene is also what lets its actions advance.
Node* runningNode(Scene* scene) {
    Node* node = Node::create();
    scene->addChild(node);
    return node;
}

}  // namespace

using ActionTest = EngineTest;

TEST_F(ActionTest, EveryEasedMoveEndsExactlyOnItsTarget) {
    using Make = std::function<ActionInterval*(ActionInterval*)>;
    // Each entry wraps a given move in one easing; "plain" returns it unwrapped, as the baseline.
    // Curves that overshoot or bounce must still land on the same value as the plain one.
    const std::pair<const char*, Make> eases[] = {
        {"plain", [](ActionInterval* a) { return a; }},
        {"in", [](ActionInterval* a) { return EaseIn::create(a, 2.5f); }},
        {"out", [](ActionInterval* a) { return EaseOut::create(a, 3); }},
        {"in-out", [](ActionInterval* a) { return EaseInOut::create(a, 5); }},
        {"sine in", [](ActionInterval* a) { return EaseSineIn::create(a); }},
        {"sine out", [](ActionInterval* a) { return EaseSineOut::create(a); }},
        {"sine in-out", [](ActionInterval* a) { return EaseSineInOut::create(a); }},
        {"back in", [](ActionInterval* a) { return EaseBackIn::create(a); }},
        {"back out", [](ActionInterval* a) { return EaseBackOut::create(a); }},
        {"back in-out", [](ActionInterval* a) { return EaseBackInOut::create(a); }},
        {"elastic in", [](ActionInterval* a) { return EaseElasticIn::create(a); }},
        {"elastic out", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.45f); }},
        {"elastic in-out", [](ActionInterval* a) { return EaseElasticInOut::create(a); }},
        {"bounce in", [](ActionInterval* a) { return EaseBounceIn::create(a); }},
        {"bounce out", [](ActionInterval* a) { return EaseBounceOut::create(a); }},
        {"bounce in-out", [](ActionInterval* a) { return EaseBounceInOut::create(a); }},
        {"exponential in", [](ActionInterval* a) { return EaseExponentialIn::create(a); }},
        {"exponential out", [](ActionInterval* a) { return EaseExponentialOut::create(a); }},
        {"exponential in-out", [](ActionInterval* a) { return EaseExponentialInOut::create(a); }},
    };
    // Fractions that a float cannot hold exactly, compared below with plain equality. An action
    // that summed small steps, or trusted its curve to give exactly 1, could miss them by a
    // rounding error.
    const Vec2 target(123.456f, -78.9f);
    for (const auto& [what, make] : eases) {
        Node* to = runningNode(scene_);
        to->setPosition(0.1f, 0.7f);
        to->setScale(0.3f);
        to->runAction(make(MoveTo::create(0.35f, target)));
        to->runAction(make(ScaleTo::create(0.35f, 1.17f)));
        to->runAction(make(RotateTo::create(0.35f, 33.3f)));
        // A node of its own, because a MoveBy on the first node would add to the position that
        // MoveTo is driving.
        Node* by = runningNode(scene_);
        by->setPosition(0.1f, 0.7f);
        by->runAction(make(MoveBy::create(0.35f, target)));
        // 30 frames are 0.5 s, well past the 0.35 s of the moves.
        frames(30);
        EXPECT_EQ(to->getPosition(), target) << what;
        EXPECT_EQ(to->getScale(), 1.17f) << what;
        EXPECT_EQ(to->getRotation(), 33.3f) << what;
        EXPECT_EQ(by->getPosition(), Vec2(0.1f, 0.7f) + target) << what;
        EXPECT_EQ(to->getNumberOfRunningActions(), 0u) << what;
    }
}

// Actions of different lengths change the same property at once, so each must add its own share
// and not write start plus offset over the others. x ends at 100 + 8 = 108, y at -40 + 8 = -32,
// scale at 2 * 1.5 = 3 and rotation at 90 - 30 = 60.
TEST_F(ActionTest, RelativeActionsAddUp) {
    Node* node = runningNode(scene_);
    node->runAction(MoveBy::create(0.5f, {100, 0}));
    node->runAction(MoveBy::create(0.25f, {0, -40}));
    node->runAction(Sequence::create(DelayTime::create(0.1f), MoveBy::create(0.2f, {8, 8})));
    node->setScale(2);
    node->runAction(ScaleBy::create(0.2f, 1.5f));
    node->runAction(RotateBy::create(0.2f, 90));
    node->runAction(RotateBy::create(0.3f, -30));
    // 40 frames are about 0.67 s, longer than the longest action, 0.5 s.
    frames(40);
    EXPECT_FLOAT_EQ(node->getPositionX(), 108);
    EXPECT_FLOAT_EQ(node->getPositionY(), -32);
    EXPECT_FLOAT_EQ(node->getScale(), 3);
    EXPECT_FLOAT_EQ(node->getRotation(), 60);
}

TEST_F(ActionTest, SequencesSpawnsAndRepeatsRunTheirPartsInOrder) {
    Node* node = runningNode(scene_);
    std::string log;
    // Keeps the pointer, not a copy of the text, which is fine for the string literals passed
    // here.
    auto mark = [&](const char* s) { return CallFunc::create([&log, s] { log += s; }); };
    // The parts take 0.1 s, then 0.2 s for the spawn, which lasts as long as its longest part,
    // then 3 * 0.02 s: 0.36 s in all. Inside the spawn "c" fires at once and "d" after 0.05 s,
    // while the fade still runs.
    node->runAction(Sequence::create(
        mark("a"), DelayTime::create(0.1f), mark("b"),
        Spawn::create(mark("c"), FadeOut::create(0.2f), Sequence::create(DelayTime::create(0.05f), mark("d"))),
        Repeat::create(Sequence::create(DelayTime::create(0.02f), mark("r")), 3), Hide::create(), mark("e")));
    // One frame is enough for "a", which takes no time, but not for the 0.1 s delay before "b".
    frames(1);
    EXPECT_EQ(log, "a");
    frames(60);
    EXPECT_EQ(log, "abcdrrre");
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_FALSE(node->isVisible());

    int rounds = 0;
    node->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++rounds; }))));
    // A round of 0.1 s is 6 frames, so 61 frames hold ten rounds and one frame to spare. If every
    // restart cost a frame, rounds of 7 frames would give only 8.
    frames(61);
    EXPECT_EQ(rounds, 10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    int calls = 0;
    node->stopAllActions();
    // A round without length uses up no time, so repeating until the frame's time is spent would
    // never finish. One round per frame gives 5 calls in 5 frames.
    node->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++calls; }))));
    frames(5);
    EXPECT_EQ(calls, 5) << "a round of no length runs once a frame";
}

TEST_F(ActionTest, StoppingIsHarmlessAfterTheEndAndFindsByTag) {
    Node* node = runningNode(scene_);
    // The reference keeps the action alive after it ends, so that it can be stopped twice and run
    // again below.
    RefPtr<Action> quick = node->runAction(MoveBy::create(0.01f, {1, 1}));
    Action* tagged = MoveBy::create(1, {1, 1});
    tagged->setTag(7);
    node->runAction(tagged);
    // 3 frames are 0.05 s: the quick action of 0.01 s is over, the tagged one of 1 s still runs.
    frames(3);
    node->stopAction(quick);
    node->stopAction(quick);
    EXPECT_EQ(node->getActionByTag(7), tagged);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    // No action carries the tag any more, and the call must simply do nothing.
    node->stopActionByTag(7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // A stopped action can be run again from the start.
    node->setPosition(0, 0);
    // Only a fresh start gives (1, 1) from the origin; an action that remembered being finished
    // would leave the node at (0, 0).
    node->runAction(quick);
    frames(3);
    EXPECT_EQ(node->getPosition(), Vec2(1, 1));
}

TEST_F(ActionTest, ActionsRunBeforeEnteringStartOnceTheNodeHasEntered) {
    // Held by a reference because no parent keeps the node during the first 20 frames.
    RefPtr<Node> node = Node::create();
    node->runAction(MoveTo::create(0.1f, {50, 50}));
    // 0.33 s would be enough to finish the move of 0.1 s, so an unmoved node proves that time
    // outside the scene does not count.
    frames(20);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    scene_->addChild(node);
    frames(20);
    EXPECT_EQ(node->getPosition(), Vec2(50, 50));
}

TEST_F(ActionTest, CleanUpCancelsWithoutFiringWhileARetainedDetachResumes) {
    std::string log;
    RefPtr<Node> kept = runningNode(scene_);
    kept->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { log += "kept"; })));
    Node* cleaned = runningNode(scene_);
    cleaned->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { log += "cleaned"; })));
    // Both sequences are now under way, 0.033 s into their 0.1 s delay.
    frames(2);
    // Without clean-up the actions are only paused and go on once the node is added again. The
    // plain removal in the next step cleans up, which drops the other node's actions for good.
    kept->removeFromParentAndCleanup(false);
    cleaned->removeFromParent();
    frames(20);
    EXPECT_EQ(log, "");
    scene_->addChild(kept);
    frames(20);
    EXPECT_EQ(log, "kept");
}

TEST_F(ActionTest, ACallMayRemoveItsNodeInsideAnyCompositeAction) {
    struct Case {
        const char* what;
        std::function<void(Node*)> call;
        // Whether the call makes the count of living nodes fall.
        bool gone;
    };
    const Case cases[] = {
        {"remove self with clean-up", [](Node* n) { n->removeFromParent(); }, true},
        {"stop every action", [](Node* n) { n->stopAllActions(); }, false},
        {"remove the parent", [](Node* n) { n->getParent()->removeFromParent(); }, true},
        {"remove and run anew",
         [](Node* n) {
             // The new action goes to a node that has just left the tree, in the middle of its old
             // action's step. It must neither revive the old actions nor keep the node alive.
             n->removeFromParent();
             n->runAction(MoveBy::create(1, {1, 1}));
         },
         true},
    };
    // The call sits in each kind of composite, followed by something that must not run.
    using Wrap = std::function<Action*(FiniteTimeAction * call, FiniteTimeAction * after)>;
    // The parts of a spawn start together, so a short delay puts "after" behind the call. The
    // delays in the repeating and the eased forms give these a length.
    const std::pair<const char*, Wrap> wraps[] = {
        {"sequence", [](auto* call, auto* after) { return Sequence::create(call, after); }},
        {"spawn", [](auto* call,
                     auto* after) { return Spawn::create(call, Sequence::create(DelayTime::create(0.01f), after)); }},
        {"repeat", [](auto* call, auto* after) { return Repeat::create(Sequence::create(call, after), 3); }},
        {"repeat forever",
         [](auto* call, auto* after) {
             return RepeatForever::create(Sequence::create(call, DelayTime::create(0.01f), after));
         }},
        {"eased",
         [](auto* call, auto* after) {
             return EaseSineOut::create(Sequence::create(DelayTime::create(0.01f), call, after));
         }},
    };
    for (const auto& [kind, wrap] : wraps) {
        for (const Case& c : cases) {
            // A new parent for each case, so that removing the parent takes this pair away and
            // leaves the rest of the scene.
            Node* parent = runningNode(scene_);
            Node* node = Node::create();
            parent->addChild(node);
            std::string log;
            node->runAction(wrap(CallFuncN::create(c.call), CallFunc::create([&] { log += "after"; })));
            // A second action on the same node: the call must silence this one too, not only the
            // composite it sits in. It would fire after 0.05 s, well within the 10 frames.
            node->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] { log += "other"; })));
            int before = Node::getLiveCount();
            frames(10);
            EXPECT_EQ(log, "") << kind << ", " << c.what << ": nothing after the call fires";
            // A falling count shows that the node was really freed, so nothing in the interrupted
            // action still holds it.
            EXPECT_EQ(Node::getLiveCount() < before, c.gone) << kind << ", " << c.what;
        }
    }
}

TEST_F(ActionTest, RemoveSelfAndShowAndPlace) {
    Node* node = runningNode(scene_);
    node->setVisible(false);
    node->runAction(
        Sequence::create(Show::create(), Place::create({4, 5}), DelayTime::create(0.1f), RemoveSelf::create()));
    frames(2);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(4, 5));
    // Compared with the count before removal, so the result does not depend on what else the scene
    // holds.
    size_t before = scene_->getChildrenCount();
    frames(10);
    EXPECT_EQ(scene_->getChildrenCount(), before - 1);
}

TEST(Ease, CurvesStartAtZeroAndEndAtOne) {
    const std::pair<const char*, float (*)(float)> curves[] = {
        {"sineIn", ease::sineIn},
        {"sineOut", ease::sineOut},
        {"backIn", ease::backIn},
        {"backOut", ease::backOut},
        {"bounceIn", ease::bounceIn},
        {"bounceOut", ease::bounceOut},
        {"exponentialOut", ease::exponentialOut},
    };
    // The curves need only come within 1e-5 of their ends. Landing exactly on the target is the
    // actions' own duty, checked by the first action test.
    for (const auto& [name, curve] : curves) {
        EXPECT_NEAR(curve(0), 0, 1e-5) << name;
        EXPECT_NEAR(curve(1), 1, 1e-5) << name;
    }
    EXPECT_NEAR(ease::elasticOut(0.5f, 0.3f), 1, 0.05);
    EXPECT_GT(ease::backOut(0.7f), 1) << "back out overshoots";
    // Both halves meet in the middle: at half the time, half the way is done.
    EXPECT_FLOAT_EQ(ease::inOut(0.5f, 2), 0.5f);
}
