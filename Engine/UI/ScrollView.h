// A window onto a larger container that the finger drags along one or both axes, with inertia after the
// release and an optional bounce at the ends. Offsets are the container's position: (0, 0) shows its
// bottom-left corner, and the minimum offset brings its far end to the far end of the view.
//
// Every change of offset is reported to the delegate. An animated scroll is an action run on the
// container; starting another cancels it, did-scroll is reported every frame while it runs, and its end
// callback runs once it has arrived. A drag longer than 7/160 inch sets the touch-moved flag, which stays
// set until the next touch begins, so buttons in the container can tell a drag from a tap on release.
#pragma once

#include <functional>
#include <vector>

#include "Engine/Core/Action.h"
#include "Engine/Core/Layer.h"
#include "Engine/Core/Touch.h"

namespace engine {

class FiniteTimeAction;
class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) {}
};

class ScrollView : public Layer {
public:
    enum class Direction { None = -1, Horizontal = 0, Vertical = 1, Both = 2 };
    // The distance a finger must travel before a touch counts as a drag.
    static constexpr float MOVE_INCH = 7.0f / 160.0f;
    // Seconds of an animated setContentOffset.
    static constexpr float BOUNCE_DURATION = 0.15f;

    // Without a container the scroll view makes its own.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    static ScrollView* create();
    bool init() override;
    virtual bool initWithViewSize(const Size& viewSize, Node* container = nullptr);
    ~ScrollView() override;

    // --- Offsets ------------------------------------------------------------------------------------------
    // Without bounce the offset is clamped into range. Animated, it moves there in BOUNCE_DURATION.
    void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 getContentOffset() const;
    void setContentOffsetInDuration(Vec2 offset, float duration);
    // Runs the action on the container as an animated scroll; onEnd runs once when it has finished.
    void setContentOffsetWithAction(FiniteTimeAction* action, std::function<void()> onEnd = nullptr);
    // Stops an animated scroll where it is; its end callback does not run.
    void stopAnimatedScroll();
    bool isAnimatedScrolling() const { return animatedScroll_ != nullptr; }
    // The offset that shows the far end of the content (lowered by the top space) and the one that
    // shows its start.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    // Brings the container back into range, through the relocation hooks.
    void relocateContainer(bool animated);

    // --- Movement -----------------------------------------------------------------------------------------
    void setDirection(Direction direction) { direction_ = direction; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    // Without inertia the container stops where the finger lets go.
    void setInertiaEnabled(bool enabled) { inertia_ = enabled; }
    void stopInertia();
    bool isDecelerating() const;
    // Forgets the speed of the last drag, so no inertia carries on from it.
    void clearScrollDistance() { scrollDistance_ = {}; }
    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const;
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallow_; }

    // --- Geometry -----------------------------------------------------------------------------------------
    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize_; }
    Node* getContainer() const { return container_; }
    void setContainer(Node* container);
    // The content size is the container's.
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const override;
    // The view's rectangle in world points.
    Rect getViewRect() const;
    void setClippingToBounds(bool clipping) { clipping_ = clipping; }

    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    // Children go into the container.
    using Node::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    void visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) override;
    // Also forgets a running animated scroll (without its end callback) and the fingers down.
    void cleanup() override;

    // --- Hooks for lists ----------------------------------------------------------------------------------
    // An empty band kept above the content at its top; read once by initWithViewSize.
    virtual float getTopSpace() { return 0; }
    // Called with the target offset before it is clamped whenever the container is moved back into range.
    virtual void relocateX(float& x) {}
    virtual void relocateY(float& y) {}

protected:
    // Every offset change ends here; the default tells the delegate.
    virtual void onScrolled();
    // One step of inertia; stops itself at rest, at an end, or while a finger drags.
    void deaccelerateScrolling(float dt);
    void stoppedAnimatedScroll();
    bool hasVisibleParents() const;
    float pointsToInches(float points) const;
    bool hasTouch(const Touch* touch) const;
    void removeTouch(const Touch* touch);

    Node* container_ = nullptr;  // a child
    Size viewSize_;
    Direction direction_ = Direction::Both;
    bool bounceable_ = true;
    bool inertia_ = true;
    bool clipping_ = true;
    bool dragging_ = false;
    bool touchMoved_ = false;
    bool swallow_ = true;
    float topSpace_ = 0;
    Vec2 scrollDistance_;
    Vec2 touchPoint_;
    std::vector<RefPtr<Touch>> touches_;
    ScrollViewDelegate* delegate_ = nullptr;
    RefPtr<EventListenerTouchOneByOne> touchListener_;
    RefPtr<Action> animatedScroll_;
    std::function<void()> animatedScrollEnd_;
};

}  // namespace engine
