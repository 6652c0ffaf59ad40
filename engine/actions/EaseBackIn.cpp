/*
 * Runs an interval action's progress through the back-in curve; a null action gives null, and a
 * clone wraps its own inner copy.
 */
#include "engine/actions/EaseBackIn.h"

#include "engine/actions/Easing.h"

namespace engine {

Ref<EaseBackIn> EaseBackIn::create(Ref<ActionInterval> action) {
    if (!action) return nullptr;
    return Ref<EaseBackIn>(new EaseBackIn(std::move(action)));
}

Ref<Action> EaseBackIn::clone() const { return create(innerClone()); }
float EaseBackIn::ease(float t) const { return easing::backIn(t); }

} // namespace engine
