/*
 * Runs an interval action's progress through the two-sided power curve: at rate 2, progress 0.25
 * becomes 0.125. A null action gives null.
 */
#include "engine/actions/EaseInOut.h"

#include "engine/actions/Easing.h"

namespace engine {

Ref<EaseInOut> EaseInOut::create(Ref<ActionInterval> action, float rate) {
    if (!action) return nullptr;
    return Ref<EaseInOut>(new EaseInOut(std::move(action), rate));
}

Ref<Action> EaseInOut::clone() const { return create(innerClone(), rate_); }
float EaseInOut::ease(float t) const { return easing::inOut(t, rate_); }

} // namespace engine
