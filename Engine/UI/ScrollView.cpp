/*
 * Turns finger movement into positions of a child container that is drawn clipped to the view's
 * rectangle. A drag moves the container through setContentOffset() and leaves its last step in
 * scrollDistance_; after release a per-frame job repeats that step, ever smaller, until
 * relocateContainer() settles the container in range. Animated moves run an action on the
 * container instead, with a second per-frame job that reports them. Size and child calls are
 * redirected to the container, so code that means the view node itself uses the Node:: versions.
 * The offset methods need container_, which initWithViewSize() sets.
 */
#include "Engine/UI/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "Engine/Base/Readied.h"
#include "Engine/Base/TransformedRect.h"
#include "Engine/Core/Actions.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/Touch.h"
#include "Engine/Core/View.h"
#include "Engine/Render/Renderer.h"

namespace engine {

namespace {
// Each inertia step keeps this share of the speed; below a point per frame it stops.
constexpr float kDecelerationRate = 0.95f;
constexpr float kDecelerationStop = 1.0f;
// How far past its ends a bouncing view may coast, as a share of the view.
constexpr float kInsetRatio = 0.2f;
// Separate keys let the inertia job and the animated-scroll reports be stopped independently of
// each other.
const char* const kDecelerateKey = "ScrollView.decelerate";
const char* const kAnimatedKey = "ScrollView.animated";

}  // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return engine::readied(new ScrollView(), &ScrollView::initWithViewSize, viewSize, container);
}

ScrollView* ScrollView::create() {
    return createWithInit<ScrollView>();
}

bool ScrollView::init() {
    return initWithViewSize({200, 200}, nullptr);
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    // Read here rather than in the constructor, where a virtual call would not reach a subclass's
    // override.
    topSpace_ = getTopSpace();
    if (!container) {
        container = Layer::create();
        container->setIgnoreAnchorPointForPosition(false);
        container->setAnchorPoint({0, 0});
    }
    container_ = container;
    container_->setPosition(0, 0);
    Node::addChild(container_, 0, container_->getName());
    setViewSize(viewSize);
    setTouchEnabled(true);
    return true;
}

ScrollView::~ScrollView() {
    // A container kept elsewhere must not go on calling back into this view.
    if (container_ && animatedScroll_) container_->stopAction(animatedScroll_);
}

// --- Offsets -------------------------------------------------------------------------------------------------

Vec2 ScrollView::minContainerOffset() const {
    // A node that ignores its anchor is placed by its bottom-left corner, so its anchor counts as
    // zero here.
    Vec2 anchor = container_->isIgnoreAnchorPointForPosition() ? Vec2() : container_->getAnchorPoint();
    float width = container_->getContentSize().width * container_->getScaleX();
    float height = container_->getContentSize().height * container_->getScaleY();
    // With a view 200 wide and content 500 wide at scale 1, anchor 0 gives 200 - 500 = -300, and
    // anchor 0.5 gives -300 + 250 = -50. A top space of 20 lowers the y result by a further 20.
    return {viewSize_.width - width + anchor.x * width, viewSize_.height - height + anchor.y * height - topSpace_};
}

// Positions the content's bottom-left corner on the view's: 0 for anchor 0, or 250 for content 500
// wide with anchor 0.5. When the content is smaller than the view, this is below
// minContainerOffset(), so the order of clamping decides which end wins.
Vec2 ScrollView::maxContainerOffset() const {
    Vec2 anchor = container_->isIgnoreAnchorPointForPosition() ? Vec2() : container_->getAnchorPoint();
    return {anchor.x * container_->getContentSize().width * container_->getScaleX(),
            anchor.y * container_->getContentSize().height * container_->getScaleY()};
}

Vec2 ScrollView::getContentOffset() const {
    return container_->getPosition();
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, BOUNCE_DURATION);
        return;
    }
    if (!bounceable_) {
        Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
        // The lower bound is applied last and so wins when the content is smaller than the view:
        // 120 points of content in a view of 200 gives lo 80 and hi 0, and the result is 80.
        offset.x = std::max(lo.x, std::min(hi.x, offset.x));
        offset.y = std::max(lo.y, std::min(hi.y, offset.y));
    }
    container_->setPosition(offset);
    onScrolled();
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float duration) {
    setContentOffsetWithAction(MoveTo::create(duration, offset));
}

// The action is wrapped in a sequence whose last step calls stoppedAnimatedScroll(), which is how
// the end is noticed. A null action only cancels the scroll in progress.
void ScrollView::setContentOffsetWithAction(FiniteTimeAction* action, std::function<void()> onEnd) {
    stopAnimatedScroll();
    if (!action) return;
    animatedScrollEnd_ = std::move(onEnd);
    animatedScroll_ = Sequence::create(action, CallFunc::create([this] { stoppedAnimatedScroll(); }));
    container_->runAction(animatedScroll_);
    schedule([this](float) { onScrolled(); }, 0, kAnimatedKey);
}

void ScrollView::stopAnimatedScroll() {
    if (!animatedScroll_) return;
    container_->stopAction(animatedScroll_);
    animatedScroll_ = nullptr;
    // Dropped without being called, since the scroll did not arrive.
    animatedScrollEnd_ = nullptr;
    unschedule(kAnimatedKey);
}

void ScrollView::stoppedAnimatedScroll() {
    unschedule(kAnimatedKey);
    animatedScroll_ = nullptr;
    // The callback is moved out and the state cleared before it runs, so it can start another
    // animated scroll without this method then wiping the new one's state.
    auto onEnd = std::move(animatedScrollEnd_);
    animatedScrollEnd_ = nullptr;
    // The per-frame reports have just been stopped, so the final offset is reported here.
    onScrolled();
    if (onEnd) onEnd();
}

void ScrollView::relocateContainer(bool animated) {
    Vec2 old = container_->getPosition();
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    float x = old.x, y = old.y;
    if (direction_ == Direction::Both || direction_ == Direction::Horizontal) {
        relocateX(x);
        // The upper bound is applied last, so content narrower than the view rests at its left
        // edge, unlike the vertical case below.
        x = std::min(std::max(x, lo.x), hi.x);
    }
    if (direction_ == Direction::Both || direction_ == Direction::Vertical) {
        relocateY(y);
        // A view taller than its content keeps the content at the top.
        y = std::max(std::min(y, hi.y), lo.y);
    }
    // Content already in range causes neither a move nor a report to the delegate.
    if (x != old.x || y != old.y) setContentOffset({x, y}, animated);
}

void ScrollView::onScrolled() {
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

// --- Inertia -------------------------------------------------------------------------------------------------

void ScrollView::stopInertia() {
    unschedule(kDecelerateKey);
}

bool ScrollView::isDecelerating() const {
    return isScheduled(kDecelerateKey);
}

// Speed is kept in points per step and dt plays no part. A last drag step of 20 points falls to 1
// or less after 59 steps, having carried the content about 380 points if no end is met.
void ScrollView::deaccelerateScrolling(float dt) {
    if (dragging_) {
        unschedule(kDecelerateKey);
        return;
    }
    Vec2 hi = maxContainerOffset(), lo = minContainerOffset();
    if (bounceable_) {
        // For a view 200 points high the content may coast 40 points past an end before the step
        // stops and relocateContainer() brings it back.
        Vec2 inset(viewSize_.width * kInsetRatio, viewSize_.height * kInsetRatio);
        hi += inset;
        lo -= inset;
    }
    Vec2 next = container_->getPosition() + scrollDistance_;
    scrollDistance_ *= kDecelerationRate;
    setContentOffset(next);
    // Read again because setContentOffset() clamps when bouncing is off; the position then equals
    // the bound, which is why the end test includes equality.
    next = container_->getPosition();
    bool vertical = direction_ == Direction::Both || direction_ == Direction::Vertical;
    bool horizontal = direction_ == Direction::Both || direction_ == Direction::Horizontal;
    bool slow = std::fabs(scrollDistance_.x) <= kDecelerationStop && std::fabs(scrollDistance_.y) <= kDecelerationStop;
    bool atEnd = (vertical && (next.y >= hi.y || next.y <= lo.y)) || (horizontal && (next.x >= hi.x || next.x <= lo.x));
    if (slow || atEnd) {
        unschedule(kDecelerateKey);
        relocateContainer(true);
    }
}

// --- Touches -------------------------------------------------------------------------------------------------

void ScrollView::setTouchEnabled(bool enabled) {
    if (enabled == isTouchEnabled()) return;
    if (enabled) {
        touchListener_ = listenToTouches(swallow_);
        return;
    }
    getEventDispatcher()->removeEventListener(touchListener_);
    touchListener_ = nullptr;
    dragging_ = false;
    touchMoved_ = false;
    touches_.clear();
}

bool ScrollView::isTouchEnabled() const {
    return touchListener_ && touchListener_->isRegistered();
}

void ScrollView::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    if (touchListener_) touchListener_->setSwallowTouches(swallow);
}

bool ScrollView::hasVisibleParents() const {
    for (const Node* p = getParent(); p; p = p->getParent())
        if (!p->isVisible()) return false;
    return true;
}

float ScrollView::pointsToInches(float points) const {
    View* view = Director::getInstance()->getView();
    if (!view) return points / 160;
    // Averages the two view scales to turn points into pixels: 7 points at scale 2 are 14 pixels,
    // or 0.04375 inch at 320 dpi.
    return points * (view->getScaleX() + view->getScaleY()) / 2 / view->getDpi();
}

bool ScrollView::hasTouch(const Touch* touch) const {
    return std::any_of(touches_.begin(), touches_.end(), [&](const RefPtr<Touch>& t) { return t.get() == touch; });
}

void ScrollView::removeTouch(const Touch* touch) {
    std::erase_if(touches_, [&](const RefPtr<Touch>& t) { return t.get() == touch; });
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    if (!isVisible() || !hasVisibleParents()) return false;
    // The flag of the last drag lasts until a new touch starts.
    if (touches_.empty()) touchMoved_ = false;
    // At most two fingers are tracked; a third is refused.
    if (touches_.size() >= 2 || !getViewRect().containsPoint(touch->getLocation())) return false;
    touches_.emplace_back(touch);
    if (touches_.size() == 1) {
        touchPoint_ = convertTouchToNodeSpace(touch);
        touchMoved_ = false;
        dragging_ = true;
        scrollDistance_ = {};
    } else {
        // A second finger stops the drag.
        dragging_ = false;
    }
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    if (!isVisible() || !hasTouch(touch) || touches_.size() != 1 || !dragging_) return;
    Vec2 point = convertTouchToNodeSpace(touch);
    Vec2 move = point - touchPoint_;
    float distance = direction_ == Direction::Vertical     ? move.y
                     : direction_ == Direction::Horizontal ? move.x
                                                           : move.length();
    if (!touchMoved_ && std::fabs(pointsToInches(distance)) < MOVE_INCH) return;
    // The first move only starts the drag, so the content does not jump by the threshold.
    if (!touchMoved_) move = {};
    // Updated even while the finger is outside the view, so the content does not jump by the
    // distance travelled there when it returns.
    touchPoint_ = point;
    touchMoved_ = true;
    if (!getViewRect().containsPoint(touch->getLocation())) return;
    switch (direction_) {
        case Direction::Vertical:
            move.x = 0;
            break;
        case Direction::Horizontal:
            move.y = 0;
            break;
        case Direction::None:
            move = {};
            break;
        case Direction::Both:
            break;
    }
    scrollDistance_ = move;
    setContentOffset(container_->getPosition() + move);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    if (!isVisible() || !hasTouch(touch)) return;
    // The count still includes the finger being lifted, so this must come before removeTouch().
    // The inertia job starts on a later frame, by when dragging_ is false; otherwise its first
    // step would end it.
    if (touches_.size() == 1 && touchMoved_) {
        if (inertia_) {
            schedule([this](float dt) { deaccelerateScrolling(dt); }, 0, kDecelerateKey);
        } else {
            relocateContainer(true);
        }
    }
    removeTouch(touch);
    if (touches_.empty()) dragging_ = false;
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    if (!isVisible() || !hasTouch(touch)) return;
    removeTouch(touch);
    if (touches_.empty()) {
        dragging_ = false;
        relocateContainer(true);
    }
}

// --- Geometry ------------------------------------------------------------------------------------------------

void ScrollView::setViewSize(const Size& size) {
    viewSize_ = size;
    // The override of setContentSize() would resize the container instead of the view.
    Node::setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == container_) return;
    // Must come before container_ changes, because the action is stopped on the old container.
    stopAnimatedScroll();
    Node::removeAllChildren();
    container_ = container;
    container_->setIgnoreAnchorPointForPosition(false);
    container_->setAnchorPoint({0, 0});
    Node::addChild(container_, 0, container_->getName());
    setViewSize(viewSize_);
}

void ScrollView::setContentSize(const Size& size) {
    if (container_) {
        container_->setContentSize(size);
    } else {
        Node::setContentSize(size);
    }
}

const Size& ScrollView::getContentSize() const {
    return container_ ? container_->getContentSize() : Node::getContentSize();
}

Rect ScrollView::getViewRect() const {
    // Uses viewSize_ because getContentSize() answers with the container's size.
    return transformRect(Rect(Vec2::zero(), viewSize_), getNodeToWorldTransform());
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    if (container_ && child != container_) {
        container_->addChild(child, localZOrder, tag);
    } else {
        Node::addChild(child, localZOrder, tag);
    }
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    if (container_ && child != container_) {
        container_->addChild(child, localZOrder, name);
    } else {
        Node::addChild(child, localZOrder, name);
    }
}

void ScrollView::cleanup() {
    Layer::cleanup();
    animatedScroll_ = nullptr;
    animatedScrollEnd_ = nullptr;
    touches_.clear();
    dragging_ = false;
    // With the listener forgotten, isTouchEnabled() is false and a later setTouchEnabled(true)
    // registers a new one.
    touchListener_ = nullptr;
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) {
    if (!isVisible()) return;
    if (!clipping_) {
        Node::visit(renderer, parentTransform, parentOpacity);
        return;
    }
    renderer.pushClipRect(transformRect(Rect(Vec2::zero(), viewSize_), parentTransform * getNodeToParentTransform()));
    Node::visit(renderer, parentTransform, parentOpacity);
    renderer.popClipRect();
}

}  // namespace engine
