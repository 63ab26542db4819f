// Runs the actions of every node. Targets are not retained: a node removes its own actions when it is
// cleaned up or destroyed. While an action steps, its target and the action itself are kept alive, so the
// step may stop actions or remove the node.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Engine/Base/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target; a paused target's actions wait until it resumes.
    void addAction(Action* action, Node* target, bool paused);

    // Removing stops the action without finishing it; removing one that has ended is harmless.
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    // Steps every action of every unpaused target, in the order the actions were added.
    void update(float dt);

private:
    struct Entry {
        RefPtr<Action> action;
        Node* target;
        bool removed = false;
    };
    // Marks the entry finished and stops its action; the entry itself goes at the next sweep.
    void retire(Entry& entry);
    void sweep();
    std::vector<Entry> entries_;
    std::unordered_map<const Node*, int> perTarget_;  // live actions of each target
    std::unordered_set<const Node*> pausedTargets_;
    int updating_ = 0;
    bool needsSweep_ = false;
};

}  // namespace engine
