/*
 * Runs an interval action's progress through the bounce-out curve; a null action gives null, and a
 * clone wraps its own inner copy.
 */
#include "engine/actions/EaseBounceOut.h"

#include "engine/actions/Easing.h"

namespace engine {

Ref<EaseBounceOut> EaseBounceOut::create(Ref<ActionInterval> action) {
    if (!action) return nullptr;
    return Ref<EaseBounceOut>(new EaseBounceOut(std::move(action)));
}

Ref<Action> EaseBounceOut::clone() const { return create(innerClone()); }
float EaseBounceOut::ease(float t) const { return easing::bounceOut(t); }

} // namespace engine
