#pragma once

#include "engine/core/RefCounted.h"

namespace engine {

class Node;

// Something that wants touches or keys. It is registered with the dispatcher either tied to a node
// (scene-graph priority: asked in the node's place in the drawing order, only while the node runs)
// or with a fixed priority.
class EventListener : public RefCounted {
public:
    enum class Type { TouchOneByOne, Keyboard };

    Type type() const { return type_; }
    // A disabled listener stays registered but is skipped.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isRegistered() const { return registered_; }
    // Paused while its node is off the running scene.
    bool isPaused() const { return paused_; }
    // The node it is tied to; null for fixed priority.
    Node* node() const { return node_; }
    int fixedPriority() const { return fixedPriority_; }

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;

    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    bool paused_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    // Order of registration, for ties among equal fixed priorities.
    unsigned long long arrival_ = 0;
};

} // namespace engine
