// Actions that take time: sequences, parallel groups, repeats, delays, and the moves, scales, turns and
// fades of a node. Each ends exactly on its end value; the relative ("By") forms add up when several run
// on one node at once.
#pragma once

#include <vector>

#include "Engine/Base/Types.h"
#include "Engine/Core/Action.h"

namespace engine {

// Runs its actions one after another.
class Sequence : public ActionInterval {
public:
    // The actions run in the order of the vector.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    // The arguments become the list in the order given, and at least one is needed. Each later one
    // must be a pointer that converts to FiniteTimeAction*; a bare nullptr as an end marker does
    // not compile.
    template <typename... A>
    static Sequence* create(FiniteTimeAction* first, A*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    // ActionManager calls stop both when an action is removed halfway and when it is done, so this
    // has to cope with a sequence whose current action is unfinished.
    void stop() override;
    void update(float t) override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<float> ends_;  // the time at which each action ends
    // -1 lies before the first index, so a new sequence counts no action as started.
    int current_ = -1;         // the action started last
};

// Runs its actions side by side; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... A>
    static Spawn* create(FiniteTimeAction* first, A*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

// Runs its action a number of times.
class Repeat : public ActionInterval {
public:
    // The count is unsigned, so a negative argument arrives as a very large number.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // Sequence and Spawn keep the inherited test, while this class decides its own end.
    // ActionManager::update asks after each step and retires the action on true.
    bool isDone() const override;

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned completed_ = 0;
};

// Runs its action again and again until stopped.
class RepeatForever : public ActionInterval {
public:
    // Takes an ActionInterval, where Repeat accepts a FiniteTimeAction.
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    // Overrides step instead of update, so it receives the frame's dt just as
    // ActionManager::update passes it in.
    void step(float dt) override;
    // As it is never done, ActionManager::update does not retire it; it stays listed until it, or
    // its target's actions, are removed.
    bool isDone() const override { return false; }

private:
    RefPtr<ActionInterval> inner_;
};

// Only takes up time, for example as a gap between two actions of a Sequence. It declares no
// update, so it adds no change to the node.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_;
    Vec2 start_;
    // MoveTo has no such field. A relative move shares the node with others that run at once, so
    // the start position alone does not tell what they added.
    Vec2 previous_;
};

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 end_;
    Vec2 start_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float endX_ = 1, endY_ = 1;
    float startX_ = 1, startY_ = 1;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
public:
    // A create declared in this class hides those of ScaleTo, so the form with one factor is
    // repeated here; without it, ScaleBy::create(1, 2) would not compile.
    static ScaleBy* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    ScaleBy* clone() const override;
    // Only the start differs from ScaleTo, as the end scale is not known before the node's scale
    // is; update is inherited.
    void startWithTarget(Node* target) override;

private:
    // Kept apart from endX_ and endY_, which depend on the node. A factor of 2 on a node at scale
    // 1.5 ends at 3, and starting again from there ends at 6.
    float factorX_ = 1, factorY_ = 1;
};

// Turns to an angle in degrees (clockwise) along the shorter way.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float end_ = 0;
    float start_ = 0;
    // The signed turn from start to end. From 350 to 10 degrees the shorter way is +20, not -340.
    float delta_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);
    RotateBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float delta_ = 0;
    float start_ = 0;
    float previous_ = 0;
};

class FadeTo : public ActionInterval {
public:
    // Opacity runs from 0 to 255. The type is eight bits wide, so an argument of 256 wraps to 0.
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t end_ = 255;
    uint8_t start_ = 255;
};

// Takes no opacity and declares no update, so the fade itself is FadeTo's work; clone is
// overridden so that a copy is again a FadeIn.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
};

// An absolute form like MoveTo: it keeps no previous value, so two tints on one node do not add
// up.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    bool init(float duration, const Color3B& color);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B end_;
    Color3B start_;
};

}  // namespace engine
