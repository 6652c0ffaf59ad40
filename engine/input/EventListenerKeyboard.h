#pragma once

#include "engine/core/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/input/KeyCode.h"

#include <functional>

namespace engine {

// Key presses and releases; every registered, running listener hears every key.
class EventListenerKeyboard : public EventListener {
public:
    static Ref<EventListenerKeyboard> create();

    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

} // namespace engine
