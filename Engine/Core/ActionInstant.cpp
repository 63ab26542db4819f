/*
 * Implements actions that do all their work in one update call and ignore the progress passed in.
 * create returns an autoreleased action that has no target yet; ActionInstant::step or an
 * enclosing action then calls update once per run. Clones are built through create from the stored
 * settings, not from the running state.
 */
#include "Engine/Core/ActionInstant.h"

#include "Engine/Core/Node.h"

namespace engine {

namespace {
// Builds an autoreleased action without calling init; Place and RemoveSelf fill in their settings
// afterwards.
template <typename T>
T* make() {
    auto* action = new T();
    action->autorelease();
    return action;
}
}  // namespace

CallFunc* CallFunc::create(std::function<void()> func) {
    return createWithInit<CallFunc>(std::move(func));
}

bool CallFunc::init(std::function<void()> func) {
    func_ = std::move(func);
    return true;
}

CallFunc* CallFunc::clone() const {
    return create(func_);
}

void CallFunc::update(float t) {
    RefPtr<Node> keep(target_);
    // A callback may release the last reference to this action, which would destroy func_ while it
    // runs; the local copy outlives that.
    auto call = func_;
    if (call) call();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> func) {
    return createWithInit<CallFuncN>(std::move(func));
}

bool CallFuncN::init(std::function<void(Node*)> func) {
    func_ = std::move(func);
    return true;
}

CallFuncN* CallFuncN::clone() const {
    return create(func_);
}

void CallFuncN::update(float t) {
    RefPtr<Node> keep(target_);
    auto call = func_;
    if (call) call(target_);
}

Show* Show::create() {
    return make<Show>();
}

Show* Show::clone() const {
    return create();
}

void Show::update(float t) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
    return make<Hide>();
}

Hide* Hide::clone() const {
    return create();
}

void Hide::update(float t) {
    if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() {
    return make<ToggleVisibility>();
}

ToggleVisibility* ToggleVisibility::clone() const {
    return create();
}

void ToggleVisibility::update(float t) {
    // Each call flips the node again, so unlike Show and Hide this relies on update coming once
    // per run.
    if (target_) target_->setVisible(!target_->isVisible());
}

Place* Place::create(const Vec2& position) {
    auto* action = make<Place>();
    action->position_ = position;
    return action;
}

Place* Place::clone() const {
    return create(position_);
}

void Place::update(float t) {
    if (target_) target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = make<RemoveSelf>();
    action->cleanup_ = cleanup;
    return action;
}

RemoveSelf* RemoveSelf::clone() const {
    return create(cleanup_);
}

void RemoveSelf::update(float t) {
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

}  // namespace engine
