/*
 * Runs an interval action's progress through the inverse power curve; a null action gives null,
 * and a clone keeps the rate.
 */
#include "engine/actions/EaseOut.h"

#include "engine/actions/Easing.h"

namespace engine {

Ref<EaseOut> EaseOut::create(Ref<ActionInterval> action, float rate) {
    if (!action) return nullptr;
    return Ref<EaseOut>(new EaseOut(std::move(action), rate));
}

Ref<Action> EaseOut::clone() const { return create(innerClone(), rate_); }
float EaseOut::ease(float t) const { return easing::out(t, rate_); }

} // namespace engine
