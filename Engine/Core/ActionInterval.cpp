/*
 * Combines actions in order, side by side or in rounds, and moves, scales, turns, fades and tints
 * a node over time. A start records the node's present value, and update works out the new value
 * from that and the progress. Sequence, Spawn and Repeat turn their own progress into progress for
 * their children and call the children's update directly, while RepeatForever steps its child by
 * time. Callbacks run inside update and may stop the whole action, so the combining actions check
 * target_ again after running a child.
 */
#include "Engine/Core/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Node.h"

namespace engine {

namespace {
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    // Progress can leave 0 to 1 under an easing curve, so the result is clamped before the cast:
    // from 0 to 255 at t = 1.2 gives 306, which would wrap to 50. The long literals match the
    // return type of lround, as std::clamp needs one type.
    return static_cast<uint8_t>(std::clamp(std::lround(lerp(a, b, t)), 0l, 255l));
}

// The copies are autoreleased and the vector does not own them, so it must go straight to a create
// that stores them in RefPtrs.
template <typename T>
std::vector<T*> cloneAll(const std::vector<RefPtr<T>>& actions) {
    std::vector<T*> copies;
    copies.reserve(actions.size());
    for (auto& action : actions) copies.push_back(action->clone());
    return copies;
}
}  // namespace

// --- Sequence ------------------------------------------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createWithInit<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    float total = 0;
    for (FiniteTimeAction* action : actions) {
        // A null entry is left out of both lists, which keeps actions_ and ends_ the same length.
        // ends_ holds running totals: durations 1, 0 and 2 give 1, 1 and 3.
        if (!action) continue;
        actions_.emplace_back(action);
        total += action->getDuration();
        ends_.push_back(total);
    }
    return initWithDuration(total);
}

Sequence* Sequence::clone() const {
    return create(cloneAll(actions_));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No child is started yet. Each starts in update when its turn comes, so it reads the node as
    // the child before it left it.
    current_ = -1;
}

void Sequence::stop() {
    // current_ is -1 before the first child starts and equals the count after the last one ends;
    // neither is a valid index.
    if (current_ >= 0 && current_ < static_cast<int>(actions_.size()) && actions_[current_]->isRunning())
        actions_[current_]->stop();
    ActionInterval::stop();
}

void Sequence::update(float t) {
    float now = std::clamp(t, 0.f, 1.f) * duration_;
    int count = static_cast<int>(actions_.size());
    // One long frame may pass several children. Each one passed still gets its start, a final
    // update(1) and its stop, so no callback is skipped and the next child starts from a finished
    // state.
    for (int index = std::max(current_, 0); index < count; ++index) {
        // Kept alive through calls that may stop the sequence.
        RefPtr<FiniteTimeAction> action = actions_[index];
        if (current_ < index) {
            // Recorded before the start, so that stop finds this child if starting it ends the
            // sequence.
            current_ = index;
            action->startWithTarget(target_);
        }
        float length = action->getDuration();
        float start = ends_[index] - length;
        // A child of no length ends where the one before it ends, so it falls through and runs in
        // the same pass. At t = 1 no child may return early, so rounding cannot leave the last one
        // unfinished.
        if (t < 1 && now < ends_[index]) {
            action->update(length > 0 ? (now - start) / length : 1.f);
            return;
        }
        action->update(1);
        if (!target_) return;  // a call in it stopped the sequence
        if (action->isRunning()) action->stop();
        // Past the last action, nothing is left to run.
        if (index == count - 1) current_ = count;
    }
}

// --- Spawn ---------------------------------------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createWithInit<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        actions_.emplace_back(action);
        longest = std::max(longest, action->getDuration());
    }
    return initWithDuration(longest);
}

Spawn* Spawn::clone() const {
    return create(cloneAll(actions_));
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Unlike a sequence, all children start together and read the node in the same state.
    finished_.assign(actions_.size(), false);
    for (auto& action : actions_) action->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i] && actions_[i]->isRunning()) actions_[i]->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    float now = t * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        // A child shorter than the spawn is finished once and then skipped, so an instant action
        // does not fire again on later frames.
        if (finished_[i]) continue;
        RefPtr<FiniteTimeAction> action = actions_[i];
        float length = action->getDuration();
        // Time is shared, not progress: with children of 1 and 2 seconds, t = 0.25 is 0.5 seconds,
        // giving 0.5 to the first and 0.25 to the second.
        float local = t >= 1 ? 1.f : (length > 0 ? std::min(1.f, now / length) : 1.f);
        if (local >= 1) finished_[i] = true;
        action->update(local);
        if (!target_) return;
        if (finished_[i] && action->isRunning()) action->stop();
    }
}

// --- Repeat --------------------------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createWithInit<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) return false;
    inner_ = action;
    // Zero times counts as one, so the duration covers at least one round.
    times_ = std::max(1u, times);
    return initWithDuration(action->getDuration() * static_cast<float>(times_));
}

Repeat* Repeat::clone() const {
    return create(inner_->clone(), times_);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (inner_->isRunning()) inner_->stop();
    ActionInterval::stop();
}

bool Repeat::isDone() const {
    return completed_ >= times_ || ActionInterval::isDone();
}

void Repeat::update(float t) {
    RefPtr<FiniteTimeAction> inner = inner_;
    // The whole part counts finished rounds and the rest is progress in the current one: 3 times
    // at t = 0.5 gives 1.5, so one round is completed and the second stands at 0.5. At the end the
    // exact count is used, so rounding cannot drop the last round.
    float runs = t >= 1 ? static_cast<float>(times_) : t * static_cast<float>(times_);
    while (completed_ < times_ && runs >= static_cast<float>(completed_ + 1)) {
        inner->update(1);
        if (!target_) return;
        // Stopping and starting again makes the child read the node afresh, so a repeated relative
        // move continues from where the last round ended.
        inner->stop();
        ++completed_;
        if (completed_ < times_) {
            inner->startWithTarget(target_);
            if (!target_) return;
        }
    }
    if (completed_ < times_) inner->update(runs - static_cast<float>(completed_));
}

// --- RepeatForever -------------------------------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createWithInit<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action) return false;
    inner_ = action;
    return initWithDuration(action->getDuration());
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_->isRunning()) inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    RefPtr<ActionInterval> inner = inner_;
    // The child's clock times the rounds; elapsed_ of this action is not advanced here.
    inner->step(dt);
    // No target means that a callback in the child stopped the repeat, so it must not be started
    // again.
    if (!target_ || !inner->isDone()) return;
    // The time past the end carries into the next round.
    float carry = inner->getElapsed() - inner->getDuration();
    inner->stop();
    inner->startWithTarget(target_);
    // A round of no length runs once a frame, not twice.
    if (!target_ || inner->getDuration() <= 0) return;
    // The first step after a start ignores its delta, so a step of 0 uses it up and the carry
    // counts in full. A round of 1 second that reached 1.2 puts the next one at 0.2. A carry
    // longer than a round stays in the child's clock and is worked off on later frames.
    inner->step(0);
    if (target_ && carry > 0) inner->step(carry);
}

// --- DelayTime -----------------------------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

DelayTime* DelayTime::clone() const {
    return create(duration_);
}

// --- Moves ---------------------------------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createWithInit<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const {
    return create(duration_, delta_);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both begin equal to the node's position, so the first update sees no outside movement.
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Whatever else moved the node since the last step is kept, so relative moves add up.
    Vec2 current = target_->getPosition();
    // With a delta of 100, a node left at 50 and pushed to 60 by something else moves the start
    // from 0 to 10; at t = 0.6 it is then placed at 70.
    start_ += current - previous_;
    Vec2 next = t == 1 ? start_ + delta_ : start_ + delta_ * t;
    target_->setPosition(next);
    previous_ = next;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createWithInit<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    end_ = position;
    return initWithDuration(duration);
}

MoveTo* MoveTo::clone() const {
    return create(duration_, end_);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (!target_) return;
    // An absolute move overwrites changes made by others. The test is for exactly 1, to land on
    // end_ without rounding, while an eased progress above 1 still goes past it.
    target_->setPosition(t == 1 ? end_ : Vec2(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t)));
}

// --- Scales --------------------------------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createWithInit<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const {
    return create(duration_, endX_, endY_);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    if (t == 1) {
        target_->setScale(endX_, endY_);
    } else {
        target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
    }
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleBy();
    // The end scales set here are replaced on each start; the factors are kept apart so that clone
    // can pass them on.
    action->init(duration, scaleX, scaleY);
    action->factorX_ = scaleX;
    action->factorY_ = scaleY;
    action->autorelease();
    return action;
}

ScaleBy* ScaleBy::clone() const {
    return create(duration_, factorX_, factorY_);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Needs the start scales that the base call has just read. A factor of 1.5 takes a node at 2
    // to 3, and a second run takes it to 4.5.
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

// --- Turns ---------------------------------------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) {
    return createWithInit<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    end_ = degrees;
    return initWithDuration(duration);
}

RotateTo* RotateTo::clone() const {
    return create(duration_, end_);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // Picks the shorter way round. From 350 to 10 the difference is -340, which becomes a turn of
    // +20. fmod keeps the sign and drops whole turns, so one correction by 360 is enough.
    delta_ = std::fmod(end_ - start_, 360.f);
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
}

void RotateTo::update(float t) {
    if (!target_) return;
    // The last step sets the angle as it was given: the turn from 350 approaches 370 and then ends
    // at 10, which looks the same.
    target_->setRotation(t == 1 ? end_ : start_ + delta_ * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return createWithInit<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    // Kept as given, without shortening, so 720 makes two full turns.
    delta_ = degrees;
    return initWithDuration(duration);
}

RotateBy* RotateBy::clone() const {
    return create(duration_, delta_);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (!target_) return;
    // Like moves, turns made by others in the meantime are kept.
    start_ += target_->getRotation() - previous_;
    float next = t == 1 ? start_ + delta_ : start_ + delta_ * t;
    target_->setRotation(next);
    previous_ = next;
}

// --- Fades and tints -----------------------------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createWithInit<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    end_ = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const {
    return create(duration_, end_);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    // The fade begins at the opacity found at the start, so a FadeIn on a node at 128 runs from
    // 128 to 255.
    target_->setOpacity(t == 1 ? end_ : lerpByte(start_, end_, t));
}

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    action->init(duration, 255);
    action->autorelease();
    return action;
}

// Overridden so that the copy is again a FadeIn, not a plain FadeTo.
FadeIn* FadeIn::clone() const {
    return create(duration_);
}

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    action->init(duration, 0);
    action->autorelease();
    return action;
}

FadeOut* FadeOut::clone() const {
    return create(duration_);
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    return createWithInit<TintTo>(duration, color);
}

bool TintTo::init(float duration, const Color3B& color) {
    end_ = color;
    return initWithDuration(duration);
}

TintTo* TintTo::clone() const {
    return create(duration_, end_);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    if (t == 1) {
        target_->setColor(end_);
        return;
    }
    // Each channel is rounded and clamped on its own.
    target_->setColor({lerpByte(start_.r, end_.r, t), lerpByte(start_.g, end_.g, t), lerpByte(start_.b, end_.b, t)});
}

}  // namespace engine
