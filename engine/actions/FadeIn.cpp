/*
 * Builds and copies a fade whose end value is fixed.
 */
#include "engine/actions/FadeIn.h"

namespace engine {

Ref<FadeIn> FadeIn::create(float duration) { return Ref<FadeIn>(new FadeIn(duration)); }
Ref<Action> FadeIn::clone() const { return create(duration()); }

} // namespace engine
