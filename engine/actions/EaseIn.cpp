/*
 * Runs an interval action's progress through the power curve; a null action gives null, and a
 * clone keeps the rate.
 */
#include "engine/actions/EaseIn.h"

#include "engine/actions/Easing.h"

namespace engine {

Ref<EaseIn> EaseIn::create(Ref<ActionInterval> action, float rate) {
    if (!action) return nullptr;
    return Ref<EaseIn>(new EaseIn(std::move(action), rate));
}

Ref<Action> EaseIn::clone() const { return create(innerClone(), rate_); }
float EaseIn::ease(float t) const { return easing::in(t, rate_); }

} // namespace engine
