// The scroll bar's length and place worked out from its scroll view's content and offset, with its fade in and
// out around scrolling.
#include "UI/ScrollBarView.h"

#include <cmath>

#include "Engine/Base/Readied.h"
#include "Engine/Render/SpriteFrameCache.h"

namespace {
// Sizes and places a nine-slice bar that follows a scroll view's content length and offset. Setup
// picks the sprites for the bar's kind, measures the content and hangs the node on the view's
// parent; after that refresh re-reads the view, resizes the bar if the content length changed and
// then moves it. Length must come before place, because setBarPosition works from barLength_.
// Fading is only a squash of the bar's thickness, timed by one delayed call under FADE_KEY.
constexpr const char* SHEET = "ui_scroll.plist";
constexpr const char* BAR = "ui_scroll_bar.png";
constexpr const char* TRACK = "ui_scroll_base.png";
constexpr const char* FADE_KEY = "scroll_bar_fade";
}  // namespace

ScrollBarView* ScrollBarView::createWithView(engine::ScrollView* view, BarType type) {
    return engine::readied(new ScrollBarView(), &ScrollBarView::initWithView, view, type);
}

ScrollBarView::~ScrollBarView() = default;

float ScrollBarView::contentLengthNow() const {
    const engine::Size& size = view_->getContainer()->getContentSize();
    return vertical() ? size.height : size.width;
}

float ScrollBarView::offsetNow() const {
    engine::Vec2 offset = view_->getContentOffset();
    return vertical() ? offset.y : offset.x;
}

bool ScrollBarView::initWithView(engine::ScrollView* view, BarType type) {
    if (!view || !Node::init()) return false;
    // Both are stored before anything else, since vertical() reads type_ and the length and offset
    // helpers read view_.
    view_ = view;
    type_ = type;
    setAnchorPoint({0, 0});
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(SHEET);
    // Place and view size are read once here; refresh updates neither, so a view that is moved or
    // resized later needs a new bar.
    engine::Vec2 at = view->getPosition();
    engine::Size viewSize = view->getViewSize();
    if (vertical()) {
        bar_ = engine::Scale9Sprite::createWithSpriteFrameName(BAR, engine::Rect(3, 6, 8, 4));
    } else if (type == HORIZONTAL || type == HORIZONTAL_TRACK) {
        bar_ = engine::Scale9Sprite::createWithSpriteFrameName(BAR, engine::Rect(6, 3, 4, 8));
    }
    if (!bar_) return true;  // an unknown kind, or no picture: the view draws nothing
    barImage_ = bar_->getOriginalSize();
    float halfWidth = barImage_.width * 0.5f;
    if (vertical()) {
        bar_->setAnchorPoint({0.5f, 0});
        bar_->setPosition(halfWidth + 2, 0);
        viewLength_ = viewSize.height;
        if (type == VERTICAL) {
            // Drawn over the content, so it is made half transparent; the kinds with a track stand
            // outside the view and stay opaque.
            bar_->setOpacity(128);
            bar_->setPosition(halfWidth, 0);
            setPosition(at.x + viewSize.width - barImage_.height, at.y);
        } else {
            track_ = engine::Scale9Sprite::createWithSpriteFrameName(TRACK, engine::Rect(1, 1, 18, 13));
            if (track_) {
                track_->setContentSize({track_->getOriginalSize().width, viewLength_});
                track_->setAnchorPoint({0.5f, 0});
                track_->setPosition(halfWidth + 3, 0);
            }
            bar_->setPosition(halfWidth + 3, 0);
            setPosition(at.x + std::ceil(viewSize.width), at.y);
        }
    } else {
        bar_->setAnchorPoint({0, 0.5f});
        viewLength_ = viewSize.width;
        if (type == HORIZONTAL) {
            bar_->setOpacity(128);
            setPosition(at.x, at.y + barImage_.height * 0.5f + 1);
        } else {
            track_ = engine::Scale9Sprite::createWithSpriteFrameName(TRACK, engine::Rect(1, 1, 14, 18));
            if (track_) {
                track_->setContentSize({viewLength_, track_->getOriginalSize().height});
                track_->setAnchorPoint({0, 0.5f});
                track_->setPosition(0, barImage_.height * 0.5f);
            }
            setPosition(at.x, at.y - (barImage_.height * 0.5f + 1));
        }
    }
    contentLength_ = scaledContentLength_ = contentLengthNow();
    setVisible(contentLength_ > viewLength_);
    setCascadeOpacityEnabled(true);
    bar_->setCascadeOpacityEnabled(true);
    if (track_) {
        track_->setCascadeOpacityEnabled(true);
        // Added before the bar so that the bar is drawn on top of it.
        addChild(track_);
    }
    addChild(bar_);
    setBarScale();
    setBarPosition(offsetNow());
    // The position was worked out in the parent's coordinates, so the bar must be the view's
    // sibling. A view without a parent at this moment leaves the bar attached to nothing.
    if (view->getParent()) view->getParent()->addChild(this, 1000, 1000);
    return true;
}

void ScrollBarView::fadeIn() {
    // Does nothing until setBarFade(true) has been called; without it the bar keeps its full
    // thickness.
    if (!fade_ || shown_ || !bar_) return;
    bar_->setScale(1, 1);
    shown_ = true;
}

void ScrollBarView::fadeOut(float) {
    if (!fade_ || !shown_ || !bar_) return;
    // Only the thickness goes to zero, so length and place stay right for the next fadeIn. The
    // track is not touched.
    if (vertical()) {
        bar_->setScaleX(0);
    } else {
        bar_->setScaleY(0);
    }
    shown_ = false;
}

void ScrollBarView::setBarScale() {
    // An empty list has no length to share out; its bar stays hidden.
    if (!bar_ || contentLength_ <= 0) return;
    // Remembers which content length the bar was sized for, so refresh can skip the work while it
    // stays the same.
    scaledContentLength_ = contentLength_;
    // The bar takes the same share of the view as the view takes of the content: a view of 400
    // over content of 1000 gives 400 * 400 / 1000 = 160.
    barLength_ = viewLength_ * viewLength_ / contentLength_;
    float natural = vertical() ? barImage_.height : barImage_.width;
    // The picture is never squeezed below its own length. barLength_ keeps the computed value
    // either way.
    if (barLength_ >= natural && barLength_ < viewLength_) {
        if (vertical()) {
            bar_->setContentSize({barImage_.width, barLength_});
        } else {
            bar_->setContentSize({barLength_, barImage_.height});
        }
    }
}

void ScrollBarView::setBarPosition(float offset) {
    if (!bar_ || contentLength_ <= 0) return;
    // With view 400, content 1000 and bar 160, offset 0 gives 400 * -0.4 + 160 = 0, and offset
    // -600 gives 400 * 0.2 + 160 = 240, which is the far end, 400 - 160.
    float p = viewLength_ * ((-offset - viewLength_) / contentLength_) + barLength_;
    if (vertical()) {
        // A place beyond the ends, as when the content is pulled past its edge, is ignored and the
        // bar stays where it was; the extra 1 allows for rounding.
        if (p >= 0 && p <= viewLength_ - barLength_ + 1) bar_->setPositionY(p);
    } else if (p > 0 && p <= viewLength_ - barLength_ + 1) {
        bar_->setPositionX(p);
    }
}

void ScrollBarView::refresh() {
    if (!bar_) return;
    if (view_->isDragging()) {
        unschedule(FADE_KEY);
        if (fade_ && !shown_) fadeIn();
    }
    if (!view_->isTouchMoved()) {
        // Dropping the waiting call first restarts the delay at each refresh, so the bar goes only
        // after fadeDelay_ without another one.
        unschedule(FADE_KEY);
        if (fade_) scheduleOnce([this](float dt) { fadeOut(dt); }, fadeDelay_, FADE_KEY);
    }
    float offset = offsetNow();
    contentLength_ = contentLengthNow();
    setVisible(contentLength_ > viewLength_);
    if (contentLength_ != scaledContentLength_) setBarScale();
    setBarPosition(offset);
}
