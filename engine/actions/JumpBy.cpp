#include "engine/actions/JumpBy.h"

#include <cmath>

namespace engine {

Ref<JumpBy> JumpBy::create(float duration, Vec2 displacement, float height, unsigned jumps) {
    return Ref<JumpBy>(new JumpBy(duration, displacement, height, jumps));
}

Ref<Action> JumpBy::clone() const { return create(duration(), delta_, height_, jumps_); }

Vec2 JumpBy::pathPoint(float t) const {
    // Each hop is a parabola over its share of the time, peaking at `height` in its middle.
    float phase = t * float(jumps_);
    float frac = phase - std::floor(phase);
    float hop = height_ * 4 * frac * (1 - frac);
    return {start_.x + delta_.x * t, start_.y + delta_.y * t + hop};
}

} // namespace engine
