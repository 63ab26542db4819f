// Actions that happen at once: calls, showing and hiding, placing, and removing the node.
#pragma once

#include <functional>

#include "Engine/Base/Types.h"
#include "Engine/Core/Action.h"

namespace engine {

// Calls a function. The call runs on a copy with the target kept alive, so it may stop the action,
// remove the node or start anything else.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> func);
    bool init(std::function<void()> func);
    CallFunc* clone() const override;
    void update(float t) override;

private:
    std::function<void()> func_;
};

// Calls a function with the target node.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> func);
    bool init(std::function<void(Node*)> func);
    CallFuncN* clone() const override;
    void update(float t) override;

private:
    std::function<void(Node*)> func_;
};

class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;
    void update(float t) override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    ToggleVisibility* clone() const override;
    void update(float t) override;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    Place* clone() const override;
    void update(float t) override;

private:
    Vec2 position_;
};

// Removes the target from its parent, by default with clean-up.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;
    void update(float t) override;

private:
    bool cleanup_ = true;
};

}  // namespace engine
