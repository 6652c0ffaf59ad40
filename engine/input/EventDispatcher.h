#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

#include <memory>

namespace engine {

class EventListener;
class Node;
enum class KeyCode;

// Delivers touches and keys to listeners. Fixed-priority listeners with negative priority are asked
// before the scene graph, zero and positive after it, lower first (ties in registration order);
// scene-graph listeners are asked front-most node first, in the reverse of drawing order, and only
// for nodes of the scenes on stage that are running and visible with all their ancestors (keys go to
// hidden nodes too). Listeners may be added or removed during a dispatch: additions wait for the
// next event, removals are skipped at once.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addListenerWithSceneGraphPriority(Ref<EventListener> listener, Node* node);
    void addListenerWithFixedPriority(Ref<EventListener> listener, int priority);
    void removeListener(EventListener* listener);
    void removeListenersForTarget(Node* node, bool recursive = false);
    void removeAllListeners();
    void pauseListenersForTarget(Node* node);
    void resumeListenersForTarget(Node* node);

    // The director turns touches off while a transition runs. Turning them off cancels a finger
    // that is down (its claimers get onTouchCancelled); keys are not affected.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // One finger: points are in window points, origin bottom left. Each began starts a touch with a
    // new id; moves and ends go only to the listeners that claimed it.
    void touchBegan(Vec2 point);
    void touchMoved(Vec2 point);
    void touchEnded(Vec2 point);
    void touchCancelled(Vec2 point);
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);
    // A finger is down and has not lifted or been cancelled.
    bool hasActiveTouch() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool enabled_ = true;
};

} // namespace engine
