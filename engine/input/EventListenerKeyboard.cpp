/*
 * Makes keyboard listeners on the heap, already held by a Ref.
 */
#include "engine/input/EventListenerKeyboard.h"

namespace engine {

Ref<EventListenerKeyboard> EventListenerKeyboard::create() {
    return Ref<EventListenerKeyboard>(new EventListenerKeyboard());
}

} // namespace engine
