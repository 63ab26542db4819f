// A horizontal bar revealed from its left end over the box of a mask cell scaled by the fill: the fill is set at
// once or moves towards a target at a speed per frame, with a callback on arrival.
#pragma once

#include <functional>
#include <string>

#include "Engine/Core/Node.h"
#include "Engine/Render/ClippingNode.h"
#include "Engine/Render/Sprite.h"

class GaugeSprite : public engine::Node {
public:
    static GaugeSprite* createWithCell(const std::string& dataKey, const std::string& cellMap,
                                       const std::string& barCell, const std::string& maskCell);
    bool initWithCell(const std::string& dataKey, const std::string& cellMap, const std::string& barCell,
                      const std::string& maskCell);
    ~GaugeSprite() override;

    void setGauge(float fill);
    void setPercent(int percent) { setGauge(float(percent) / 100.f); }
    // Shows a fill without clamping it and without touching the target.
    void setDisplayGauge(float fill);
    // Moves towards the target by `speed` a frame, then calls onEnd once.
    void setGauge(float target, float speed, std::function<void()> onEnd);
    // Inverted, the bar shows outside the mask: from its left end over 1 - fill.
    void setInverted(bool inverted);
    void update(float dt) override;

    float getCurrent() const { return current_; }
    float getTarget() const { return target_; }
    engine::Sprite* getMask() const { return mask_.get(); }
    // The part of the gauge's space that the bar shows through.
    engine::Rect getShownRegion() const { return clip_->getClippingRegion(); }

private:
    void placeMask(bool inverted);
    void showFill(float fill);

    engine::ClippingRectangleNode* clip_ = nullptr;
    engine::Sprite* bar_ = nullptr;
    engine::RefPtr<engine::Sprite> mask_;  // never drawn: its box, scaled by the fill, is what the bar shows
    bool inverted_ = false;
    float target_ = 0;
    float current_ = 0;
    float speed_ = 0;
    std::function<void()> onEnd_;
};
