/*
 * Runs an interval action's progress through the elastic-out curve; a null action gives null, and
 * a clone keeps the period around a fresh inner copy.
 */
#include "engine/actions/EaseElasticOut.h"

#include "engine/actions/Easing.h"

namespace engine {

Ref<EaseElasticOut> EaseElasticOut::create(Ref<ActionInterval> action, float period) {
    if (!action) return nullptr;
    return Ref<EaseElasticOut>(new EaseElasticOut(std::move(action), period));
}

Ref<Action> EaseElasticOut::clone() const { return create(innerClone(), period_); }
float EaseElasticOut::ease(float t) const { return easing::elasticOut(t, period_); }

} // namespace engine
