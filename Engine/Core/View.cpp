/*
 * Fits a design resolution into the frame, converts points between the two, and turns finger and
 * key input into events for the director's dispatcher. Each change of frame or design size
 * recomputes fit_, and the conversions read their scale and viewport from it. Fingers that are
 * down are kept by id in touches_ from press to release or cancel, so moves and releases of
 * unknown ids are ignored.
 */
#include "Engine/Core/View.h"

#include <cmath>

#include "Engine/Core/Director.h"
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/Touch.h"

namespace engine {

namespace {
bool isWhole(double v) {
    return std::fabs(v - std::round(v)) < 1e-9;
}

// num / den rounded up, exact when both are whole numbers; otherwise a hair below a whole number counts
// as that number, so float noise never adds a point.
float ceilDivide(double num, double den) {
    if (den <= 0) return 0;
    if (isWhole(num) && isWhole(den)) {
        auto n = static_cast<int64_t>(std::llround(num)), d = static_cast<int64_t>(std::llround(den));
        int64_t rounded = (n + d - 1) / d;
        return static_cast<float>(rounded);
    }
    double v = num / den;
    // The tolerance takes 1137.00005 as 1137, while 1137.5 still goes up to 1138.
    double whole = std::round(v);
    return static_cast<float>(std::fabs(v - whole) < 1e-4 ? whole : std::ceil(v));
}
}  // namespace

DesignFit fitDesign(const Size& frameSize, const Size& designSize, ResolutionPolicy policy) {
    DesignFit fit;
    double fw = frameSize.width, fh = frameSize.height;
    double dw = designSize.width, dh = designSize.height;
    // No ratio can be formed here, so the scales keep their defaults and the viewport covers the
    // whole frame.
    if (fw <= 0 || fh <= 0 || dw <= 0 || dh <= 0) {
        fit.designSize = designSize.empty() ? frameSize : designSize;
        fit.viewport = {0, 0, frameSize.width, frameSize.height};
        return fit;
    }
    double sx = fw / dw, sy = fh / dh;
    Size design = designSize;
    switch (policy) {
        case ResolutionPolicy::ExactFit:
            fit.scaleX = static_cast<float>(sx);
            fit.scaleY = static_cast<float>(sy);
            break;
        case ResolutionPolicy::NoBorder:
            // The larger ratio fills the frame and crops the other side: design 960x640 in a
            // 1920x1080 frame gets scale 2 and a 1280 high viewport that starts at y -100.
            fit.scaleX = fit.scaleY = static_cast<float>(std::max(sx, sy));
            break;
        case ResolutionPolicy::ShowAll:
            // The whole design fits; the other side grows to the frame's proportion.
            if (fw * dh <= fh * dw) {
                design.height = ceilDivide(fh * dw, fw);
                fit.scaleX = fit.scaleY = static_cast<float>(sx);
            } else {
                // The same design in the same frame becomes 1138 wide (1137.78 rounded up) at
                // scale 1.6875. The viewport is then 1920.375 wide, so rounding spills slightly
                // over the edges instead of leaving a gap.
                design.width = ceilDivide(fw * dh, fh);
                fit.scaleX = fit.scaleY = static_cast<float>(sy);
            }
            break;
        case ResolutionPolicy::FixedHeight:
            design.width = ceilDivide(fw * dh, fh);
            fit.scaleX = fit.scaleY = static_cast<float>(sy);
            break;
        case ResolutionPolicy::FixedWidth:
            design.height = ceilDivide(fh * dw, fw);
            fit.scaleX = fit.scaleY = static_cast<float>(sx);
            break;
    }
    fit.designSize = design;
    float vw = design.width * fit.scaleX, vh = design.height * fit.scaleY;
    fit.viewport = {(frameSize.width - vw) / 2, (frameSize.height - vh) / 2, vw, vh};
    return fit;
}

View::~View() = default;

// Refits from the requested design, not from fit_.designSize, which an earlier fit may have
// widened or heightened. Until a design is requested, one design point equals one frame unit.
void View::setFrameSize(const Size& size) {
    frameSize_ = size;
    if (!requestedDesign_.empty()) {
        fit_ = fitDesign(frameSize_, requestedDesign_, policy_);
    } else {
        fit_ = fitDesign(frameSize_, frameSize_, ResolutionPolicy::ExactFit);
    }
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    requestedDesign_ = {width, height};
    policy_ = policy;
    fit_ = fitDesign(frameSize_, requestedDesign_, policy_);
}

Vec2 View::getVisibleOrigin() const {
    if (policy_ != ResolutionPolicy::NoBorder) return {};
    Size visible = getVisibleSize();
    // Half of the cropped part lies on each side: a design height of 640 with 540 visible gives an
    // origin y of 50.
    return {(fit_.designSize.width - visible.width) / 2, (fit_.designSize.height - visible.height) / 2};
}

Size View::getVisibleSize() const {
    // Only a cropping policy hides part of the design; the others show all of it.
    if (policy_ != ResolutionPolicy::NoBorder || fit_.scaleX <= 0 || fit_.scaleY <= 0) return fit_.designSize;
    return {frameSize_.width / fit_.scaleX, frameSize_.height / fit_.scaleY};
}

// Screen y runs down from the top and design y runs up from the bottom, so y is measured back from
// the viewport's lower edge.
Vec2 View::screenToDesign(const Vec2& screen) const {
    const Rect& vp = fit_.viewport;
    return {(screen.x - vp.origin.x) / fit_.scaleX, (vp.origin.y + vp.size.height - screen.y) / fit_.scaleY};
}

Vec2 View::designToScreen(const Vec2& design) const {
    const Rect& vp = fit_.viewport;
    return {vp.origin.x + design.x * fit_.scaleX, vp.origin.y + vp.size.height - design.y * fit_.scaleY};
}

// Uses the horizontal scale, so under ExactFit, where the two scales can differ, the result holds
// along x.
float View::inchesToDesign(float inches) const {
    return fit_.scaleX > 0 ? inches * dpi_ / fit_.scaleX : inches * dpi_;
}

void View::dispatchTouch(EventTouch::EventCode code, Touch* touch) {
    // The event lives on the stack, so listeners must not keep a pointer to it after the dispatch.
    EventTouch event(code, {touch});
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void View::touchBeganAt(int id, const Vec2& design) {
    // A second press of the same finger means its release was lost.
    if (touches_.count(id)) touchCancelledAt(id, touches_[id]->getLocation());
    RefPtr<Touch> touch(new Touch());
    // Gives up the creation reference, leaving the smart pointers as the owners.
    touch->release();
    touch->setTouchInfo(id, design);
    touches_[id] = touch;
    dispatchTouch(EventTouch::EventCode::Began, touch);
}

void View::touchMovedTo(int id, const Vec2& design) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    // This reference keeps the touch alive if a listener ends or cancels it during the dispatch.
    RefPtr<Touch> touch = it->second;
    touch->moveTo(design);
    dispatchTouch(EventTouch::EventCode::Moved, touch);
}

void View::touchEndedAt(int id, const Vec2& design) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    RefPtr<Touch> touch = it->second;
    // Erased before the dispatch, so a listener that cancels all touches cannot finish this one
    // twice, and the id is free for a new press.
    touches_.erase(it);
    // A release on the same spot skips the move, which would overwrite the previous location and
    // lose the last step.
    if (!(touch->getLocation() == design)) touch->moveTo(design);
    dispatchTouch(EventTouch::EventCode::Ended, touch);
}

void View::touchCancelledAt(int id, const Vec2& design) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    RefPtr<Touch> touch = it->second;
    touches_.erase(it);
    if (!(touch->getLocation() == design)) touch->moveTo(design);
    dispatchTouch(EventTouch::EventCode::Cancelled, touch);
}

void View::cancelAllTouches() {
    // Looks up the first entry anew each round because listeners may change the map;
    // touchCancelledAt erases the entry before it dispatches.
    while (!touches_.empty()) {
        auto it = touches_.begin();
        touchCancelledAt(it->first, it->second->getLocation());
    }
}

void View::handleKey(KeyCode key, bool pressed) {
    EventKeyboard event(key, pressed);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void View::handleEnterBackground() {
    // Cancelled first, so listeners see their touches end before the director enters the
    // background.
    cancelAllTouches();
    Director::getInstance()->enterBackground();
}

void View::handleEnterForeground() {
    Director::getInstance()->enterForeground();
}

HeadlessView::HeadlessView(const Size& frameSize, Renderer* renderer) : renderer_(renderer) {
    // Computes a fit at once, so points can be converted before a design resolution is set.
    setFrameSize(frameSize);
}

}  // namespace engine
