/*
 * Runs an interval action's progress through the elastic-in curve; a null action gives null, and a
 * clone keeps the period around a fresh inner copy.
 */
#include "engine/actions/EaseElasticIn.h"

#include "engine/actions/Easing.h"

namespace engine {

Ref<EaseElasticIn> EaseElasticIn::create(Ref<ActionInterval> action, float period) {
    if (!action) return nullptr;
    return Ref<EaseElasticIn>(new EaseElasticIn(std::move(action), period));
}

Ref<Action> EaseElasticIn::clone() const { return create(innerClone(), period_); }
float EaseElasticIn::ease(float t) const { return easing::elasticIn(t, period_); }

} // namespace engine
