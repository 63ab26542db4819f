// The base of every action: something that changes a node over time. An action runs on one target at a
// time through the ActionManager; a finished or stopped action lets go of its target and may be run again.
#pragma once

#include "Engine/Base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // A fresh copy that has not started, autoreleased.
    virtual Action* clone() const = 0;

    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    // Lets go of the target; called once when the action ends or is removed.
    virtual void stop();
    // Advances by the frame's delta.
    virtual void step(float dt) {}
    // Applies progress t, 0 at the start and 1 at the end.
    virtual void update(float t) {}

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // True between startWithTarget and stop.
    bool isRunning() const { return target_ != nullptr; }

protected:
    Action() = default;
    Node* target_ = nullptr;
    int tag_ = INVALID_TAG;
};

// An action that lasts a known time.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    FiniteTimeAction* clone() const override = 0;

protected:
    float duration_ = 0;
};

// An action spread over its duration. The first step after starting applies progress 0, so an action run
// during a frame does not skip that frame's time.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    ActionInterval* clone() const override = 0;

    bool isDone() const override { return elapsed_ >= duration_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    float getElapsed() const { return elapsed_; }

protected:
    float elapsed_ = 0;
    bool firstTick_ = true;
};

// An action that happens at once, on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

protected:
    bool done_ = false;
};

}  // namespace engine
