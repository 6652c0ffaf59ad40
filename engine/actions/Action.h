#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager starts it on its node, steps it once a
// frame until it is done, then stops it. An action runs on one node at a time; clone() gives a fresh
// copy of its settings for another node.
//
// A call-back run from inside step() may stop this very action (by removing its node or its actions):
// stop() then clears target(), and containers return as soon as they see that.
class Action : public RefCounted {
public:
    static constexpr int kNoTag = -1;

    // A fresh, unstarted copy with the same settings.
    virtual Ref<Action> clone() const = 0;

    virtual void startWithTarget(Node* target) { target_ = target; }
    // Advances by dt seconds of frame time.
    virtual void step(float dt) = 0;
    // Sets the state at progress t (0 at the start, 1 at the end; eases may pass values outside).
    virtual void update(float t) = 0;
    virtual bool isDone() const = 0;
    // Ends the action early or after it is done; the target is no longer touched.
    virtual void stop() { target_ = nullptr; }

    // The node being changed, or null when the action is not running.
    Node* target() const { return target_; }
    bool isRunning() const { return target_ != nullptr; }

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    Node* target_ = nullptr;

private:
    int tag_ = kNoTag;
};


} // namespace engine
