#pragma once

#include "engine/core/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

#include <functional>

namespace engine {

// One finger at a time. onTouchBegan answers whether this listener claims the touch: only a claimed
// touch's moves, end or cancel reach it. A swallowing listener that claims a touch keeps every
// listener after it from seeing the began.
class EventListenerTouchOneByOne : public EventListener {
public:
    static Ref<EventListenerTouchOneByOne> create();

    std::function<bool(const Touch&)> onTouchBegan;
    std::function<void(const Touch&)> onTouchMoved;
    std::function<void(const Touch&)> onTouchEnded;
    std::function<void(const Touch&)> onTouchCancelled;

    bool swallowsTouches() const { return swallow_; }
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }

private:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

    bool swallow_ = false;
};

} // namespace engine
