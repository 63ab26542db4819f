/*
 * Registers listeners and hands them touch, key and custom events. Custom listeners are kept in a
 * list per event name, the others in one common list. Each dispatch works on a copy of the
 * matching listeners, so callbacks may add or remove some: a removed one is only marked and
 * skipped, and sweep drops it after the outermost dispatch, while an added one carries a later
 * order number and waits for the next event. Touches and keys go out by priority and drawing
 * order, custom events in list order.
 */
#include "Engine/Core/EventDispatcher.h"

#include <algorithm>

#include "Engine/Base/Log.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Touch.h"

namespace engine {

EventDispatcher::~EventDispatcher() = default;

// --- Registration --------------------------------------------------------------------------------------------

void EventDispatcher::addListener(EventListener* listener) {
    listener->registered_ = true;
    listener->paused_ = false;
    // A rising number given at each registration. If order_ is 7 when a dispatch starts, a
    // listener added by a callback gets 8, and the dispatch skips numbers above 7.
    listener->order_ = ++order_;
    // Counts the registered listeners of each node, so tree walks can pass over nodes without any.
    // removeEventListener lowers it again.
    if (listener->node_) ++nodeListenerCounts_[listener->node_];
    // One removed during a dispatch and added again is still in its list until the sweep.
    auto addOnce = [this](auto& list, auto* item) {
        // The search is needed only while a sweep is due, since otherwise no unregistered listener
        // remains in a list. A second entry would call the listener twice for each event.
        if (!needsSweep_ || std::find(list.begin(), list.end(), item) == list.end()) list.emplace_back(item);
    };
    if (listener->type_ == EventListener::Type::Custom) {
        auto* custom = static_cast<EventListenerCustom*>(listener);
        addOnce(custom_[custom->getEventName()], custom);
    } else {
        addOnce(listeners_, listener);
    }
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    if (listener->registered_) {
        warn("[EventDispatcher::addEventListenerWithSceneGraphPriority] listener %p is registered already",
             static_cast<void*>(listener));
        return;
    }
    listener->node_ = node;
    // Node-bound listeners are ordered by drawing order, so their fixed priority stays 0 and is
    // not used.
    listener->fixedPriority_ = 0;
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (!listener) return;
    if (listener->registered_) {
        warn("[EventDispatcher::addEventListenerWithFixedPriority] listener %p is registered already",
             static_cast<void*>(listener));
        return;
    }
    ENGINE_ASSERT(fixedPriority != 0, "0 is the priority of node-bound listeners");
    listener->node_ = nullptr;
    // Zero is turned into 1, which puts the listener after the node-bound ones.
    listener->fixedPriority_ = fixedPriority == 0 ? 1 : fixedPriority;
    addListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    // Any value but 0 would do, as dispatchCustom goes by list order and does not look at the
    // priority.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    // Removing a listener twice does nothing the second time, so the node's count below is lowered
    // once per registration.
    if (!listener || !listener->registered_) return;
    listener->registered_ = false;
    if (listener->node_) {
        auto it = nodeListenerCounts_.find(listener->node_);
        if (it != nodeListenerCounts_.end() && --it->second <= 0) nodeListenerCounts_.erase(it);
    }
    needsSweep_ = true;
    // Drops the listener at once outside a dispatch; inside one, this returns and the dispatch
    // sweeps when it ends.
    sweep();
}

void EventDispatcher::forEachInTree(const Node* node, bool recursive, const std::function<void(EventListener*)>& fn) {
    if (!node) return;
    if (nodeListenerCounts_.count(node)) {
        // Matches are gathered before any call, because fn may remove listeners and so change the
        // lists being walked.
        std::vector<EventListener*> found;
        for (auto& listener : listeners_)
            if (listener->node_ == node && listener->registered_) found.push_back(listener.get());
        for (auto& [name, list] : custom_)
            for (auto& listener : list)
                if (listener->node_ == node && listener->registered_) found.push_back(listener.get());
        for (EventListener* listener : found) fn(listener);
    }
    if (recursive)
        for (Node* child : node->getChildren()) forEachInTree(child, true, fn);
}

void EventDispatcher::removeEventListenersForTarget(const Node* node, bool recursive) {
    // The walk covers the children the node has now; listeners of a child taken out earlier are
    // not reached from here.
    forEachInTree(node, recursive, [this](EventListener* listener) { removeEventListener(listener); });
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    auto it = custom_.find(eventName);
    if (it == custom_.end()) return;
    // A copy, since the first removal may sweep and erase from the list, or erase the whole entry
    // for this name.
    std::vector<RefPtr<EventListenerCustom>> list = it->second;
    for (auto& listener : list) removeEventListener(listener);
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    if (type == EventListener::Type::Custom) {
        // The names are copied as well, because removing the last listener of a name erases its
        // key from the map.
        std::vector<std::string> names;
        for (auto& [name, list] : custom_) names.push_back(name);
        for (auto& name : names) removeCustomEventListeners(name);
        return;
    }
    std::vector<RefPtr<EventListener>> list = listeners_;
    for (auto& listener : list)
        if (listener->type_ == type) removeEventListener(listener);
}

void EventDispatcher::removeAllEventListeners() {
    removeEventListenersForType(EventListener::Type::TouchOneByOne);
    removeEventListenersForType(EventListener::Type::Keyboard);
    removeEventListenersForType(EventListener::Type::Custom);
}

void EventDispatcher::pauseEventListenersForTarget(const Node* node, bool recursive) {
    // The flag sits on each listener and not on the node: a listener added to a paused node later
    // starts unpaused.
    forEachInTree(node, recursive, [](EventListener* listener) { listener->paused_ = true; });
}

void EventDispatcher::resumeEventListenersForTarget(const Node* node, bool recursive) {
    forEachInTree(node, recursive, [](EventListener* listener) { listener->paused_ = false; });
}

bool EventDispatcher::hasCustomEventListener(const std::string& eventName) const {
    auto it = custom_.find(eventName);
    if (it == custom_.end()) return false;
    // A list may still hold listeners removed during the current dispatch, so finding the name is
    // not enough.
    return std::any_of(it->second.begin(), it->second.end(), [](auto& l) { return l->registered_; });
}

size_t EventDispatcher::getListenerCount() const {
    size_t count = 0;
    for (auto& listener : listeners_) count += listener->registered_ ? 1 : 0;
    for (auto& [name, list] : custom_)
        for (auto& listener : list) count += listener->registered_ ? 1 : 0;
    return count;
}

void EventDispatcher::sweep() {
    // dispatching_ also counts dispatches started from within callbacks, so an inner one ending
    // does not erase anything while an outer one is still running.
    if (dispatching_ > 0 || !needsSweep_) return;
    needsSweep_ = false;
    // Dropping a listener may destroy a node that calls back in here, so the lists are settled first.
    std::vector<RefPtr<EventListener>> released;
    auto gone = [&](auto& listener) {
        if (listener->registered_) return false;
        // Takes a reference before the list drops its own, so the listener outlives the erasing
        // and is let go when this method returns.
        released.emplace_back(listener.get());
        return true;
    };
    std::erase_if(listeners_, gone);
    for (auto it = custom_.begin(); it != custom_.end();) {
        std::erase_if(it->second, gone);
        // Names left without listeners lose their entry, so the map does not grow with every name
        // ever used.
        it = it->second.empty() ? custom_.erase(it) : std::next(it);
    }
}

// --- Dispatch ------------------------------------------------------------------------------------------------

bool EventDispatcher::isActive(const EventListener* listener) {
    // Tested again right before each call, because an earlier callback may have removed, disabled
    // or paused the listener. A node-bound one also needs its node to be running.
    return listener->registered_ && listener->enabled_ && !listener->paused_ &&
           (!listener->node_ || listener->node_->isRunning());
}

std::vector<RefPtr<EventListener>> EventDispatcher::orderedListeners(EventListener::Type type) const {
    std::vector<RefPtr<EventListener>> result;
    bool anyNode = false;
    for (auto& listener : listeners_) {
        if (listener->type_ != type || !listener->registered_) continue;
        result.push_back(listener);
        anyNode = anyNode || listener->node_;
    }

    // Drawing order of the nodes that have listeners; a higher rank is drawn later, so it is in front.
    std::unordered_map<const Node*, int> rank;
    // Ranking walks the whole scene tree, so it is left out when only fixed-priority listeners
    // matched.
    if (anyNode) {
        if (Scene* scene = Director::getInstance()->getRunningScene()) {
            int next = 0;
            rankInDrawingOrder(scene, rank, next);
        }
    }
    // Pairs compare by group, then by value: negative priorities, nodes, positive priorities.
    // Priorities -5 and 2 with nodes of rank 1 and 3 give (0,-5), (1,-3), (1,-1), (2,2), so the
    // node in front comes before the one behind it. A node outside the running scene has no rank
    // and gets (1,0), after the ranked ones.
    auto key = [&](const RefPtr<EventListener>& listener) -> std::pair<int, int> {
        if (!listener->node_) return {listener->fixedPriority_ < 0 ? 0 : 2, listener->fixedPriority_};
        auto it = rank.find(listener->node_);
        return {1, it == rank.end() ? 0 : -it->second};
    };
    // The sort is stable, so listeners with equal keys, such as two on one node, keep their order
    // in the list.
    std::stable_sort(result.begin(), result.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
    return result;
}

void EventDispatcher::rankInDrawingOrder(const Node* node, std::unordered_map<const Node*, int>& rank,
                                         int& next) const {
    const auto& children = node->getChildren();
    size_t i = 0;
    // Relies on the children standing in ascending z order: the loop stops at the first that is
    // not negative, and the rest count as in front of the node.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) rankInDrawingOrder(children[i], rank, next);
    // Numbers start at 1 and go only to nodes with listeners. A node with children at z -1 and 0,
    // all three listening, ranks 2, between 1 for the first child and 3 for the second.
    if (nodeListenerCounts_.count(node)) rank[node] = ++next;
    for (; i < children.size(); ++i) rankInDrawingOrder(children[i], rank, next);
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!enabled_ || !event) return;
    // Raised before any callback can run, so removals made by callbacks only mark their listeners
    // until the matching decrement.
    ++dispatching_;
    switch (event->getType()) {
        case Event::Type::Touch:
            dispatchTouch(static_cast<EventTouch*>(event));
            break;
        case Event::Type::Keyboard:
            dispatchKeyboard(static_cast<EventKeyboard*>(event));
            break;
        case Event::Type::Custom:
            dispatchCustom(static_cast<EventCustom*>(event));
            break;
    }
    --dispatching_;
    sweep();
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    // The event lives on the stack, so listeners must not keep the pointer after their callback
    // returns.
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, const Value& value) {
    EventCustom event(eventName);
    event.setValue(value);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchTouch(EventTouch* event) {
    uint64_t startedAt = order_;
    // Sorted once for all touches of the event; a change of drawing order made by a callback
    // counts from the next event.
    auto listeners = orderedListeners(EventListener::Type::TouchOneByOne);
    EventTouch::EventCode code = event->getEventCode();
    for (Touch* touch : event->getTouches()) {
        RefPtr<Touch> keepTouch(touch);
        for (auto& entry : listeners) {
            auto* listener = static_cast<EventListenerTouchOneByOne*>(entry.get());
            // Read before the touch is forgotten below, so the Ended or Cancelled call still knows
            // that this listener had claimed it.
            bool claimed = listener->hasClaimed(touch);
            bool ending = code == EventTouch::EventCode::Ended || code == EventTouch::EventCode::Cancelled;
            // A finished touch is forgotten even by a listener that is paused now.
            if (ending && claimed) std::erase(listener->claimed_, touch);
            if (!isActive(listener) || listener->order_ > startedAt) continue;
            // Began is offered to each active listener in turn; later phases go only to those that
            // claimed the touch by returning true.
            if (code != EventTouch::EventCode::Began && !claimed) continue;

            // The callback may remove the node from the scene, so it is held until the call is
            // over. For a fixed-priority listener the pointer is null.
            RefPtr<Node> keepNode(listener->node_);
            switch (code) {
                case EventTouch::EventCode::Began:
                    // Called through a copy, so the callback may replace the listener's own
                    // handler without destroying the function that is running.
                    if (auto began = listener->onTouchBegan) {
                        claimed = began(touch, event);
                        // A listener that removed itself in the callback does not record the
                        // touch, but its answer still counts for swallowing.
                        if (claimed && listener->registered_) listener->claimed_.push_back(touch);
                    }
                    break;
                case EventTouch::EventCode::Moved:
                    if (auto moved = listener->onTouchMoved) moved(touch, event);
                    break;
                case EventTouch::EventCode::Ended:
                    if (auto ended = listener->onTouchEnded) ended(touch, event);
                    break;
                case EventTouch::EventCode::Cancelled:
                    if (auto cancelled = listener->onTouchCancelled) cancelled(touch, event);
                    break;
            }
            // Hides this touch from the listeners further back, in this phase only; the next touch
            // of the event starts again from the front. A listener that returned false at Began
            // lets the touch through even if it is set to swallow.
            if (claimed && listener->swallow_) break;
        }
    }
}

void EventDispatcher::dispatchKeyboard(EventKeyboard* event) {
    uint64_t startedAt = order_;
    auto listeners = orderedListeners(EventListener::Type::Keyboard);
    for (auto& entry : listeners) {
        auto* listener = static_cast<EventListenerKeyboard*>(entry.get());
        // Keys have no claiming: each active listener gets the event, in the same order as
        // touches.
        if (!isActive(listener) || listener->order_ > startedAt) continue;
        RefPtr<Node> keepNode(listener->node_);
        // Either handler may be unset, in which case the copy is empty and the listener is passed
        // over.
        auto call = event->isPressed() ? listener->onKeyPressed : listener->onKeyReleased;
        if (call) call(event->getKeyCode(), event);
    }
}

void EventDispatcher::dispatchCustom(EventCustom* event) {
    auto it = custom_.find(event->getEventName());
    if (it == custom_.end()) return;
    // Listeners added from here on, also ones removed and added again, wait for the next dispatch.
    uint64_t startedAt = order_;
    // A copy, because a callback that adds a listener for the same name may move the storage of
    // the original vector.
    std::vector<RefPtr<EventListenerCustom>> listeners = it->second;
    for (auto& listener : listeners) {
        // The copy still holds listeners that an earlier callback removed; isActive turns those
        // away.
        if (!isActive(listener) || listener->order_ > startedAt) continue;
        RefPtr<Node> keepNode(listener->node_);
        auto call = listener->onEvent;
        if (call) call(event);
    }
}

}  // namespace engine
