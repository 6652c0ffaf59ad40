/*
 * Makes one-finger touch listeners on the heap, already held by a Ref.
 */
#include "engine/input/EventListenerTouchOneByOne.h"

namespace engine {

Ref<EventListenerTouchOneByOne> EventListenerTouchOneByOne::create() {
    return Ref<EventListenerTouchOneByOne>(new EventListenerTouchOneByOne());
}

} // namespace engine
