/*
 * Builds and copies a wait that leaves the node untouched.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

Ref<DelayTime> DelayTime::create(float duration) { return Ref<DelayTime>(new DelayTime(duration)); }
Ref<Action> DelayTime::clone() const { return create(duration()); }

} // namespace engine
