#include "UI/GaugeSprite.h"

#include <algorithm>
#include <cmath>

#include "Engine/Anime/AnimePlayer.h"
#include "Engine/Base/Readied.h"
#include "Engine/Core/Director.h"

GaugeSprite* GaugeSprite::createWithCell(const std::string& dataKey, const std::string& cellMap,
                                         const std::string& barCell, const std::string& maskCell) {
    return engine::readied(new GaugeSprite(), &GaugeSprite::initWithCell, dataKey, cellMap, barCell, maskCell);
}

GaugeSprite::~GaugeSprite() {
    onEnd_ = nullptr;
}

bool GaugeSprite::initWithCell(const std::string& dataKey, const std::string& cellMap, const std::string& barCell,
                               const std::string& maskCell) {
    if (!Node::init()) return false;
    clip_ = engine::ClippingNode::create();
    engine::Sprite* bar = engine::AnimePlayer::createCellSprite(dataKey, cellMap, barCell);
    mask_ = engine::AnimePlayer::createCellSprite(dataKey, cellMap, maskCell);
    if (!clip_ || !bar || !mask_) return false;
    clip_->setInverted(false);
    placeMask(false);
    clip_->setStencil(mask_);
    clip_->addChild(bar);
    clip_->setCascadeOpacityEnabled(true);
    setCascadeOpacityEnabled(true);
    addChild(clip_);
    target_ = current_ = 0;
    mask_->setScaleX(0);
    return true;
}

void GaugeSprite::placeMask(bool inverted) {
    float half = mask_->getContentSize().width * 0.5f;
    mask_->setAnchorPoint({inverted ? 1.f : 0.f, 0.5f});
    mask_->setPosition(inverted ? half : -half, 0);
}

void GaugeSprite::setGauge(float fill) {
    fill = std::clamp(fill, 0.f, 1.f);
    target_ = current_ = fill;
    mask_->setScaleX(fill);
}

void GaugeSprite::setDisplayGauge(float fill) {
    current_ = fill;
    mask_->setScaleX(fill);
}

void GaugeSprite::setGauge(float target, float speed, std::function<void()> onEnd) {
    target_ = std::clamp(target, 0.f, 1.f);
    speed_ = target_ > current_ ? std::fabs(speed) : -std::fabs(speed);
    onEnd_ = std::move(onEnd);
    scheduleUpdate();
}

void GaugeSprite::update(float dt) {
    float step = speed_ * float(dt / engine::Director::getInstance()->getAnimationInterval());
    if (std::fabs(target_ - current_) > std::fabs(step)) {
        current_ += step;
        mask_->setScaleX(current_);
        return;
    }
    float v = std::clamp(target_, 0.f, 1.f);
    target_ = current_ = v;
    mask_->setScaleX(v);
    unscheduleUpdate();
    if (onEnd_) {
        auto onEnd = std::move(onEnd_);
        onEnd_ = nullptr;
        onEnd();
    }
}

void GaugeSprite::setInverted(bool inverted) {
    clip_->setInverted(inverted);
    placeMask(inverted);
}
