/*
 * Turns a jump to a point into a JumpBy.
 */
#include "engine/actions/JumpTo.h"

namespace engine {

Ref<JumpTo> JumpTo::create(float duration, Vec2 position, float height, unsigned jumps) {
    return Ref<JumpTo>(new JumpTo(duration, position, height, jumps));
}

Ref<Action> JumpTo::clone() const { return create(duration(), end_, height_, jumps_); }

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Must follow the base start, which sets start_; until then the displacement is zero.
    delta_ = end_ - start_;
}

} // namespace engine
