/*
 * Builds and copies a fade whose end value is fixed.
 */
#include "engine/actions/FadeOut.h"

namespace engine {

Ref<FadeOut> FadeOut::create(float duration) { return Ref<FadeOut>(new FadeOut(duration)); }
Ref<Action> FadeOut::clone() const { return create(duration()); }

} // namespace engine
