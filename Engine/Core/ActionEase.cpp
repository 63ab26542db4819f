/*
 * Bends the progress of an inner action through a curve. ActionEase takes its duration from the
 * inner action, runs on its own clock and passes the bent progress straight to the inner update,
 * so the inner step is not used here. Starting and stopping are forwarded to keep both on the same
 * target. The curves are plain functions of progress and hold no state.
 */
#include "Engine/Core/ActionEase.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kOvershoot = 1.70158f;
}  // namespace

namespace ease {

float in(float t, float rate) {
    return std::pow(t, rate);
}

float out(float t, float rate) {
    return std::pow(t, 1 / rate);
}

float inOut(float t, float rate) {
    // Doubling t splits the curve into two mirrored halves: with rate 2, 0.25 gives 0.125 and 0.75
    // gives 0.875.
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1 - 0.5f * std::pow(2 - t, rate);
}

float sineIn(float t) {
    return 1 - std::cos(t * kPi / 2);
}

float sineOut(float t) {
    return std::sin(t * kPi / 2);
}

float sineInOut(float t) {
    return -0.5f * (std::cos(kPi * t) - 1);
}

float backIn(float t) {
    // Negative for small t: 0.5 gives about -0.088, so the inner action first moves backwards.
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

float backOut(float t) {
    t -= 1;
    return t * t * ((kOvershoot + 1) * t + kOvershoot) + 1;
}

float backInOut(float t) {
    const float overshoot = kOvershoot * 1.525f;
    t *= 2;
    if (t < 1) return t * t * ((overshoot + 1) * t - overshoot) / 2;
    t -= 2;
    return t * t * ((overshoot + 1) * t + overshoot) / 2 + 1;
}

float elasticIn(float t, float period) {
    if (t <= 0 || t >= 1) return t;
    // A quarter-period shift puts the sine at -1 where t reaches 1, so the curve arrives at 1
    // without a jump.
    float s = period / 4;
    t -= 1;
    return -std::pow(2.f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
}

float elasticOut(float t, float period) {
    if (t <= 0 || t >= 1) return t;
    float s = period / 4;
    return std::pow(2.f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

float elasticInOut(float t, float period) {
    if (t <= 0 || t >= 1) return t;
    float s = period / 4;
    t = t * 2 - 1;
    if (t < 0) return -0.5f * std::pow(2.f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
    return std::pow(2.f, -10 * t) * std::sin((t - s) * 2 * kPi / period) * 0.5f + 1;
}

float bounceOut(float t) {
    // 7.5625 is 2.75 squared, so this first arc reaches 1 at t = 1/2.75. The later arcs dip to
    // 0.75, 0.9375 and 0.984375 and return to 1.
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float bounceIn(float t) {
    return 1 - bounceOut(1 - t);
}

float bounceInOut(float t) {
    if (t < 0.5f) return (1 - bounceOut(1 - t * 2)) * 0.5f;
    return bounceOut(t * 2 - 1) * 0.5f + 0.5f;
}

float exponentialIn(float t) {
    return t <= 0 ? 0 : std::pow(2.f, 10 * (t - 1));
}

float exponentialOut(float t) {
    return t >= 1 ? 1 : 1 - std::pow(2.f, -10 * t);
}

float exponentialInOut(float t) {
    if (t < 0.5f) return 0.5f * std::pow(2.f, 10 * (t * 2 - 1));
    return 0.5f * (2 - std::pow(2.f, -10 * (t * 2 - 1)));
}

}  // namespace ease

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    inner_ = action;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    // An inner action that has already let go is not stopped twice.
    if (inner_->isRunning()) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // Pinned ends: an eased action starts and finishes exactly where the plain one does.
    float eased = t <= 0 ? 0.f : (t >= 1 ? 1.f : ease(t));
    // Held here because a callback under the inner update may stop and release this action.
    RefPtr<ActionInterval> inner = inner_;
    inner->update(eased);
}

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    rate_ = rate;
    return ActionEase::initWithAction(action);
}

bool EaseElastic::initWithAction(ActionInterval* action, float period) {
    period_ = period;
    return ActionEase::initWithAction(action);
}

}  // namespace engine
