// Hands touches, keys and named events to listeners.
//
// Node-bound touch and key listeners run front first in drawing order, after those with a negative fixed
// priority and before those with a positive one. Named events go to their listeners in registration
// order, synchronously and re-entrantly. A listener added during a dispatch does not hear that dispatch;
// one removed during it is not called. Every call runs on a copy of the callback with the listener and its
// node kept alive, so a callback may remove itself, its node or the whole window.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Base/Ref.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/EventListener.h"

namespace engine {

class Node;

class EventDispatcher {
public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Binds the listener to the node; it is heard only while the node runs and is not paused.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // A priority other than 0: negative ones before the nodes, positive ones after, lowest first.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // A named-event listener with fixed priority 1; returns it for later removal.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);

    // Removing a listener that is not registered (or was removed already) is harmless.
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeEventListenersForType(EventListener::Type type);
    void removeAllEventListeners();

    void pauseEventListenersForTarget(const Node* node, bool recursive = false);
    void resumeEventListenersForTarget(const Node* node, bool recursive = false);

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);
    void dispatchCustomEvent(const std::string& eventName, const Value& value);

    // A disabled dispatcher drops every event.
    void setEnabled(bool enabled) { enabled_ = enabled; }

    bool hasCustomEventListener(const std::string& eventName) const;
    size_t getListenerCount() const;

private:
    void addListener(EventListener* listener);
    void dispatchTouch(EventTouch* event);
    void dispatchKeyboard(EventKeyboard* event);
    void dispatchCustom(EventCustom* event);
    // The listeners of a kind in calling order: negative fixed, nodes front first, positive fixed.
    std::vector<RefPtr<EventListener>> orderedListeners(EventListener::Type type) const;
    void rankInDrawingOrder(const Node* node, std::unordered_map<const Node*, int>& rank, int& next) const;
    static bool isActive(const EventListener* listener);
    void forEachInTree(const Node* node, bool recursive, const std::function<void(EventListener*)>& fn);
    void sweep();

    std::vector<RefPtr<EventListener>> listeners_;  // touch and key listeners, in registration order
    std::unordered_map<std::string, std::vector<RefPtr<EventListenerCustom>>> custom_;
    std::unordered_map<const Node*, int> nodeListenerCounts_;
    uint64_t order_ = 0;
    int dispatching_ = 0;
    bool needsSweep_ = false;
    bool enabled_ = true;
};

}  // namespace engine
