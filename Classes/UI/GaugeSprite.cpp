// The bar gauge's mask placed over its cell and scaled by the fill, set at once or run towards a target each
// frame until the arrival callback.
#include "UI/GaugeSprite.h"

#include <algorithm>
#include <cmath>

#include "Engine/Anime/AnimePlayer.h"
#include "Engine/Base/Readied.h"
#include "Engine/Core/Director.h"

// Draws a bar through a clipping rectangle whose width follows the fill. Both ways of setting the
// gauge, at once or over several frames, end in showFill, which scales the mask and derives the
// rectangle from it. A timed move keeps its target, signed speed and callback in fields, and
// update advances it until it arrives and unschedules itself.
GaugeSprite* GaugeSprite::createWithCell(const std::string& dataKey, const std::string& cellMap,
                                         const std::string& barCell, const std::string& maskCell) {
    return engine::readied(new GaugeSprite(), &GaugeSprite::initWithCell, dataKey, cellMap, barCell, maskCell);
}

GaugeSprite::~GaugeSprite() {
    // A gauge destroyed in mid-move drops its callback without calling it.
    onEnd_ = nullptr;
}

bool GaugeSprite::initWithCell(const std::string& dataKey, const std::string& cellMap, const std::string& barCell,
                               const std::string& maskCell) {
    if (!Node::init()) return false;
    clip_ = engine::ClippingRectangleNode::create();
    bar_ = engine::AnimePlayer::createCellSprite(dataKey, cellMap, barCell);
    mask_ = engine::AnimePlayer::createCellSprite(dataKey, cellMap, maskCell);
    if (!clip_ || !bar_ || !mask_) return false;
    clip_->addChild(bar_);
    clip_->setCascadeOpacityEnabled(true);
    setCascadeOpacityEnabled(true);
    addChild(clip_);
    target_ = current_ = 0;
    placeMask(false);
    showFill(0);
    return true;
}

// Anchors the mask at the edge it grows from, left normally and right when inverted. The clipping
// region is not refreshed here, so showFill has to follow.
void GaugeSprite::placeMask(bool inverted) {
    inverted_ = inverted;
    float half = mask_->getContentSize().width * 0.5f;
    mask_->setAnchorPoint({inverted ? 1.f : 0.f, 0.5f});
    mask_->setPosition(inverted ? half : -half, 0);
}

// The bar shows through a rectangle, the mask's box or what the bar keeps outside it, so that a gauge costs
// no layers to draw.
void GaugeSprite::showFill(float fill) {
    mask_->setScaleX(fill);
    const engine::Rect mask = mask_->getBoundingBox(), bar = bar_->getBoundingBox();
    // With a width of 200 and a fill of 0.25, shown is 50 and the region runs from -100 to -50.
    // Inverted, it runs from -100 to 50, which is 150 wide.
    const float width = mask_->getContentSize().width, shown = width * std::max(fill, 0.f);
    const float left = -width * 0.5f, right = inverted_ ? std::max(left, left + width - shown) : left + shown;
    const float bottom = std::min(mask.getMinY(), bar.getMinY()), top = std::max(mask.getMaxY(), bar.getMaxY());
    clip_->setClippingRegion(engine::Rect(left, bottom, std::max(0.f, right - left), top - bottom));
}

void GaugeSprite::setGauge(float fill) {
    fill = std::clamp(fill, 0.f, 1.f);
    // A move still running finds no distance left at its next update, so it ends there and calls
    // its onEnd.
    target_ = current_ = fill;
    showFill(fill);
}

void GaugeSprite::setDisplayGauge(float fill) {
    current_ = fill;
    showFill(fill);
}

void GaugeSprite::setGauge(float target, float speed, std::function<void()> onEnd) {
    target_ = std::clamp(target, 0.f, 1.f);
    // The sign comes from the direction, so callers may pass the speed with either sign, but not
    // zero, which would never arrive. A callback still waiting is replaced uncalled.
    speed_ = target_ > current_ ? std::fabs(speed) : -std::fabs(speed);
    onEnd_ = std::move(onEnd);
    scheduleUpdate();
}

void GaugeSprite::update(float dt) {
    // Turns elapsed time into frames: a dt of two animation intervals moves twice the speed.
    float step = speed_ * float(dt / engine::Director::getInstance()->getAnimationInterval());
    // Once no more than a step remains, the code below lands exactly on the target instead of
    // passing it.
    if (std::fabs(target_ - current_) > std::fabs(step)) {
        current_ += step;
        showFill(current_);
        return;
    }
    float v = std::clamp(target_, 0.f, 1.f);
    target_ = current_ = v;
    showFill(v);
    unscheduleUpdate();
    if (onEnd_) {
        // Unscheduled and emptied before the call, so that onEnd can start another move on this
        // gauge without having it cancelled afterwards.
        auto onEnd = std::move(onEnd_);
        onEnd_ = nullptr;
        onEnd();
    }
}

void GaugeSprite::setInverted(bool inverted) {
    placeMask(inverted);
    showFill(current_);
}
