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
    ActionInterval* getInnerAction() const { return inner_; }

protected:
    // The curve; the ends are pinned to 0 and 1 by update.
    virtual float ease(float t) const = 0;
    RefPtr<ActionInterval> inner_;
};

// A curve with a rate (the power of the curve).
class EaseRateAction : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float rate);
    float getRate() const { return rate_; }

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

#define ENGINE_EASE_RATE(Name)                                   \
    class Name : public EaseRateAction {                         \
    public:                                                      \
        static Name* create(ActionInterval* action, float rate); \
        Name* clone() const override;                            \
                                                                 \
    protected:                                                   \
        float ease(float t) const override;                      \
    };
#define ENGINE_EASE_PERIOD(Name)                                          \
    class Name : public EaseElastic {                                     \
    public:                                                               \
        static Name* create(ActionInterval* action, float period = 0.3f); \
        Name* clone() const override;                                     \
                                                                          \
    protected:                                                            \
        float ease(float t) const override;                               \
    };
#define ENGINE_EASE(Name)                            \
    class Name : public ActionEase {                 \
    public:                                          \
        static Name* create(ActionInterval* action); \
        Name* clone() const override;                \
                                                     \
    protected:                                       \
        float ease(float t) const override;          \
    };

ENGINE_EASE_RATE(EaseIn)
ENGINE_EASE_RATE(EaseOut)
ENGINE_EASE_RATE(EaseInOut)
ENGINE_EASE(EaseSineIn)
ENGINE_EASE(EaseSineOut)
ENGINE_EASE(EaseSineInOut)
ENGINE_EASE(EaseBackIn)
ENGINE_EASE(EaseBackOut)
ENGINE_EASE(EaseBackInOut)
ENGINE_EASE_PERIOD(EaseElasticIn)
ENGINE_EASE_PERIOD(EaseElasticOut)
ENGINE_EASE_PERIOD(EaseElasticInOut)
ENGINE_EASE(EaseBounceIn)
ENGINE_EASE(EaseBounceOut)
ENGINE_EASE(EaseBounceInOut)
ENGINE_EASE(EaseExponentialIn)
ENGINE_EASE(EaseExponentialOut)
ENGINE_EASE(EaseExponentialInOut)

#undef ENGINE_EASE_RATE
#undef ENGINE_EASE_PERIOD
#undef ENGINE_EASE

}  // namespace engine
