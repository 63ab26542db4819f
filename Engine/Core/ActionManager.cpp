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
        log("[ActionManager::addAction] action %p is running already", static_cast<void*>(action));
        return;
    }
    if (paused) {
        pausedTargets_.insert(target);
    } else {
        pausedTargets_.erase(target);
    }
    entries_.push_back({RefPtr<Action>(action), target});
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& entry : entries_) {
        if (entry.action.get() == action && !entry.removed) {
            entry.removed = true;
            needsSweep_ = true;
            action->stop();
            break;
        }
    }
    sweep();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    for (auto& entry : entries_) {
        if (entry.target == target && !entry.removed && entry.action->getTag() == tag) {
            entry.removed = true;
            needsSweep_ = true;
            entry.action->stop();
            break;
        }
    }
    sweep();
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    for (auto& entry : entries_) {
        if (entry.target == target && !entry.removed && entry.action->getTag() == tag) {
            entry.removed = true;
            needsSweep_ = true;
            entry.action->stop();
        }
    }
    sweep();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    pausedTargets_.erase(target);
    for (auto& entry : entries_) {
        if (entry.target == target && !entry.removed) {
            entry.removed = true;
            needsSweep_ = true;
            entry.action->stop();
        }
    }
    sweep();
}

void ActionManager::removeAllActions() {
    for (auto& entry : entries_) {
        if (!entry.removed) {
            entry.removed = true;
            entry.action->stop();
        }
    }
    needsSweep_ = true;
    pausedTargets_.clear();
    sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (auto& entry : entries_)
        if (entry.target == target && !entry.removed && entry.action->getTag() == tag) return entry.action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [&](const Entry& e) { return e.target == target && !e.removed; }));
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

bool ActionManager::isTargetPaused(const Node* target) const {
    return pausedTargets_.count(target) != 0;
}

void ActionManager::update(float dt) {
    ++updating_;
    // Actions added during the pass start stepping next frame; entries are only erased after the pass.
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || pausedTargets_.count(entries_[i].target)) continue;
        RefPtr<Action> action = entries_[i].action;
        RefPtr<Node> keep(entries_[i].target);
        action->step(dt);
        if (!entries_[i].removed && action->isDone()) {
            entries_[i].removed = true;
            needsSweep_ = true;
            action->stop();
        }
    }
    --updating_;
    sweep();
}

void ActionManager::sweep() {
    if (updating_ > 0 || !needsSweep_) return;
    needsSweep_ = false;
    // Releasing an action may destroy a node that calls back in here, so the list is settled first.
    std::vector<RefPtr<Action>> released;
    for (auto& entry : entries_)
        if (entry.removed) released.push_back(std::move(entry.action));
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

}  // namespace engine
