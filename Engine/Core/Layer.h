// A node that covers the screen and answers touches and keys through virtual handlers. The handlers are
// not wired to anything by themselves: a subclass registers a listener that calls them, so it can choose
// to swallow and the priority.
#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/EventListener.h"
#include "Engine/Core/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    // The size of the design area, positioned by its bottom-left corner.
    bool init() override;

    virtual bool onTouchBegan(Touch* touch, Event* event) { return false; }
    virtual void onTouchMoved(Touch* touch, Event* event) {}
    virtual void onTouchEnded(Touch* touch, Event* event) {}
    virtual void onTouchCancelled(Touch* touch, Event* event) {}
    virtual void onKeyPressed(KeyCode key, Event* event) {}
    virtual void onKeyReleased(KeyCode key, Event* event) {}

    // A swallowing one-by-one listener bound to this layer that calls the touch handlers above.
    EventListenerTouchOneByOne* listenToTouches(bool swallow = true);
};

}  // namespace engine
