// Eased actions: an inner action whose progress is bent by an easing curve. Every curve maps 0 to 0 and
// 1 to exactly 1, so an eased move still ends on its target.
#pragma once

#include "Engine/Core/Action.h"

namespace engine {

// The curves themselves, progress in and out.
namespace ease {
float in(float t, float rate);
float out(float t, float rate);
float inOut(float t, float rate);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
}  // namespace ease

class ActionEase : public ActionInterval {
public:
    bool initWithAction(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    // The curve; the ends are pinned to 0 and 1 by update.
    virtual float ease(float t) const = 0;
    RefPtr<ActionInterval> inner_;
};

// A curve with a rate (the power of the curve).
class EaseRateAction : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float rate);

protected:
    float rate_ = 2;
};

// A curve with a period (the width of the wobble).
class EaseElastic : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float period);

protected:
    float period_ = 0.3f;
};

// The eased actions, each named by its curve: a curve of the progress alone, or with the rate or the period.
template <float (*Curve)(float)>
class EaseCurve : public ActionEase {
public:
    static EaseCurve* create(ActionInterval* action) { return createWithInit<EaseCurve>(action); }
    bool init(ActionInterval* action) { return initWithAction(action); }
    EaseCurve* clone() const override { return create(inner_->clone()); }

protected:
    float ease(float t) const override { return Curve(t); }
};

template <float (*Curve)(float, float)>
class EaseRateCurve : public EaseRateAction {
public:
    static EaseRateCurve* create(ActionInterval* action, float rate) {
        return createWithInit<EaseRateCurve>(action, rate);
    }
    bool init(ActionInterval* action, float rate) { return initWithAction(action, rate); }
    EaseRateCurve* clone() const override { return create(inner_->clone(), rate_); }

protected:
    float ease(float t) const override { return Curve(t, rate_); }
};

template <float (*Curve)(float, float)>
class EasePeriodCurve : public EaseElastic {
public:
    static EasePeriodCurve* create(ActionInterval* action, float period = 0.3f) {
        return createWithInit<EasePeriodCurve>(action, period);
    }
    bool init(ActionInterval* action, float period) { return initWithAction(action, period); }
    EasePeriodCurve* clone() const override { return create(inner_->clone(), period_); }

protected:
    float ease(float t) const override { return Curve(t, period_); }
};

using EaseIn = EaseRateCurve<ease::in>;
using EaseOut = EaseRateCurve<ease::out>;
using EaseInOut = EaseRateCurve<ease::inOut>;
using EaseSineIn = EaseCurve<ease::sineIn>;
using EaseSineOut = EaseCurve<ease::sineOut>;
using EaseSineInOut = EaseCurve<ease::sineInOut>;
using EaseBackIn = EaseCurve<ease::backIn>;
using EaseBackOut = EaseCurve<ease::backOut>;
using EaseBackInOut = EaseCurve<ease::backInOut>;
using EaseElasticIn = EasePeriodCurve<ease::elasticIn>;
using EaseElasticOut = EasePeriodCurve<ease::elasticOut>;
using EaseElasticInOut = EasePeriodCurve<ease::elasticInOut>;
using EaseBounceIn = EaseCurve<ease::bounceIn>;
using EaseBounceOut = EaseCurve<ease::bounceOut>;
using EaseBounceInOut = EaseCurve<ease::bounceInOut>;
using EaseExponentialIn = EaseCurve<ease::exponentialIn>;
using EaseExponentialOut = EaseCurve<ease::exponentialOut>;
using EaseExponentialInOut = EaseCurve<ease::exponentialInOut>;

}  // namespace engine
