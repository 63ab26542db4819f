// The scene-graph node: a place in the tree, a transform, colour and opacity, and the hooks through which
// it takes part in the frame (enter and exit, updates, timers, actions, listeners, drawing).
//
// Children are kept sorted by local z-order; ties keep the order in which they were added. A node is
// "running" while it is in the running scene. Removing it with clean-up cancels its actions, timers and
// listeners without firing them; removing it without clean-up only pauses them, and attaching it again
// resumes them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Base/Ref.h"
#include "Engine/Base/Types.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class Touch;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    // Nodes are drawn from low to high local z-order; the game uses up to this value.
    static constexpr int MAX_LOCAL_Z_ORDER = 1000000;

    static Node* create();
    Node();
    virtual bool init();
    ~Node() override;

    // --- Tree -------------------------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);

    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <typename T>
    T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    template <typename T>
    T* getChildByTag(int tag) const {
        return dynamic_cast<T*>(getChildByTag(tag));
    }
    // Sorted by local z-order, stable for ties.
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // The scene this node is in, or null.
    Scene* getScene() const;

    // Removing always cleans up; use the bool forms to keep actions and listeners for a later re-attach.
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);

    virtual void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return localZOrder_; }
    virtual void reorderChild(Node* child, int localZOrder);
    // Sorts now if a child was added or reordered since the last sort; visit and hit tests call it.
    void sortAllChildren() const;

    // --- Geometry (points, origin bottom left) -----------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // (0, 0) bottom left to (1, 1) top right of the content.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    // When set, the position places the bottom-left corner and the anchor only centres scale and rotation.
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }

    virtual void setContentSize(const Size& size);
    virtual const Size& getContentSize() const { return contentSize_; }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale; meaningful when both are equal.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // The content rectangle in the parent's space (axis-aligned around the transformed corners).
    Rect getBoundingBox() const;

    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;

    // --- Look --------------------------------------------------------------------------------------------
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    // The colour multiplied with the parents' that cascade theirs (off by default).
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool enabled);

    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    // The opacity multiplied with the parents' (opacity cascades unless a parent switches it off).
    uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

    virtual void setVisible(bool visible);
    virtual bool isVisible() const { return visible_; }

    // --- Identity and user data -------------------------------------------------------------------------
    virtual void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    virtual void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    // Not owned.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // --- Life cycle --------------------------------------------------------------------------------------
    // Called on this node and then on its children when it becomes part of the running scene.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    // Called on this node and then on its children when it leaves the running scene.
    virtual void onExit();
    // Cancels actions, timers and listeners of this node and its children without firing them.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- Updates and timers ------------------------------------------------------------------------------
    // Calls update(dt) every frame while running; a lower priority runs earlier.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);

    using TimerCallback = std::function<void(float dt)>;
    // A repeating timer; interval 0 fires every frame. Scheduling an existing key replaces it.
    void schedule(TimerCallback callback, float interval, const std::string& key);
    void schedule(TimerCallback callback, float interval, unsigned repeat, float delay, const std::string& key);
    void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Pauses or resumes this node's updates, timers, actions and listeners (children are not touched).
    virtual void pause();
    virtual void resume();

    // --- Actions -----------------------------------------------------------------------------------------
    // Starts at once when running, else when the node enters. Returns the action.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- Drawing -----------------------------------------------------------------------------------------
    // Draws children below zero, this node, and children from zero up, unless invisible.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity);
    // Draws this node's own content; `world` maps content points to world design points.
    virtual void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity);

    // The services of the director, for code that holds a node.
    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;

    // The number of nodes alive, for leak tests.
    static int getLiveCount();

protected:
private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, size_t index, bool cleanup);
    bool schedulingPaused() const { return paused_ || !running_; }

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;  // retained
    mutable bool childrenSorted_ = true;
    int localZOrder_ = 0;
    uint64_t orderOfArrival_ = 0;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float skewX_ = 0, skewY_ = 0;
    bool ignoreAnchorForPosition_ = false;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;

    Color3B color_;
    uint8_t opacity_ = 255;
    bool cascadeColor_ = false;
    bool cascadeOpacity_ = true;
    bool visible_ = true;

    std::string name_;
    int tag_ = INVALID_TAG;
    Ref* userObject_ = nullptr;
    void* userData_ = nullptr;

    bool running_ = false;
    bool paused_ = false;
    bool transitionFinished_ = false;
    bool detaching_ = false;
};

}  // namespace engine
