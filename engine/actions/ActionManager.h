#pragma once

#include "engine/core/Ref.h"

#include <cstddef>
#include <memory>

namespace engine {

class Action;
class Node;

// Runs every node's actions, once a frame. An action lives as long as it runs or its node is
// cleaned up; a node that leaves the running scene pauses its actions, and one that comes back
// resumes them. The tick allocates nothing in steady state.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Ref<Action> action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* actionByTag(int tag, const Node* target) const;
    size_t numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    // Nodes that have at least one action (each is kept alive until its last action ends).
    size_t numberOfTargets() const;

    // Steps every unpaused action by dt seconds. Actions added during the tick start next frame;
    // actions removed during it are skipped.
    void update(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
