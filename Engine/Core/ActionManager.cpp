/*
 * Keeps one flat list of running actions and steps it once a frame. Removal happens in two stages:
 * retire marks an entry, lowers its target's count and stops the action, and sweep erases marked
 * entries once no update pass is under way. This lets a step add or remove actions while the list
 * is being walked. The per-target counts leave out marked entries and let calls for nodes without
 * actions return early.
 */
#include "Engine/Core/ActionManager.h"

#include <algorithm>

#include "Engine/Base/Log.h"
#include "Engine/Core/Action.h"
#include "Engine/Core/Node.h"

namespace engine {

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    if (action->isRunning()) {
        warn("[ActionManager::addAction] action %p is running already", static_cast<void*>(action));
        return;
    }
    if (paused) {
        pausedTargets_.insert(target);
    } else {
        // Pausing belongs to the target, not the action, so adding with paused false also resumes
        // the actions the node already had.
        pausedTargets_.erase(target);
    }
    // Listed and counted before it starts, so that calls made from startWithTarget already find
    // it.
    entries_.push_back({RefPtr<Action>(action), target});
    ++perTarget_[target];
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& entry : entries_) {
        if (entry.action.get() == action && !entry.removed) {
            retire(entry);
            break;
        }
    }
    sweep();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    if (!perTarget_.count(target)) return;
    for (auto& entry : entries_) {
        if (entry.target == target && !entry.removed && entry.action->getTag() == tag) {
            retire(entry);
            break;
        }
    }
    sweep();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    pausedTargets_.erase(target);
    // Every node calls this when it is cleaned up or destroyed; most have no actions.
    if (!perTarget_.count(target)) return;
    for (auto& entry : entries_)
        if (entry.target == target && !entry.removed) retire(entry);
    sweep();
}

void ActionManager::removeAllActions() {
    for (auto& entry : entries_)
        if (!entry.removed) retire(entry);
    pausedTargets_.clear();
    sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    // A target without live actions has no count, which spares the walk through the list.
    if (!perTarget_.count(target)) return nullptr;
    for (auto& entry : entries_)
        if (entry.target == target && !entry.removed && entry.action->getTag() == tag) return entry.action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto it = perTarget_.find(target);
    return it == perTarget_.end() ? 0 : static_cast<size_t>(it->second);
}

size_t ActionManager::getNumberOfRunningActions() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; }));
}

void ActionManager::pauseTarget(const Node* target) {
    pausedTargets_.insert(target);
}

void ActionManager::resumeTarget(const Node* target) {
    pausedTargets_.erase(target);
}

void ActionManager::update(float dt) {
    ++updating_;
    // Actions added during the pass start stepping next frame; entries are only erased after the pass.
    size_t count = entries_.size();
    // The index stays valid because nothing is erased during the pass. An added action may move
    // the vector's storage, so no reference to an entry is held across step.
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || pausedTargets_.count(entries_[i].target)) continue;
        RefPtr<Action> action = entries_[i].action;
        RefPtr<Node> keep(entries_[i].target);
        action->step(dt);
        // The step may have removed its own action; retiring it twice would lower the target's
        // count twice.
        if (!entries_[i].removed && action->isDone()) retire(entries_[i]);
    }
    --updating_;
    sweep();
}

void ActionManager::retire(Entry& entry) {
    entry.removed = true;
    needsSweep_ = true;
    auto it = perTarget_.find(entry.target);
    // The count is erased at zero, because the early returns above test for the key and not for
    // its value.
    if (it != perTarget_.end() && --it->second <= 0) perTarget_.erase(it);
    // Comes last, so that a stop that calls back in here finds the entry marked and the count
    // settled.
    entry.action->stop();
}

void ActionManager::sweep() {
    // Inside a pass this returns with needsSweep_ still set, and the sweep at the end of update
    // does the work.
    if (updating_ > 0 || !needsSweep_) return;
    needsSweep_ = false;
    // Releasing an action may destroy a node that calls back in here, so the list is settled first.
    std::vector<RefPtr<Action>> released;
    for (auto& entry : entries_)
        if (entry.removed) released.push_back(std::move(entry.action));
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

}  // namespace engine
