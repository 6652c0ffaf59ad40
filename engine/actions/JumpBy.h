#pragma once

#include "engine/actions/MoveBy.h"

namespace engine {

// Moves the node by a displacement in `jumps` parabolic hops of `height` points; stacks like MoveBy.
class JumpBy : public MoveBy {
public:
    static Ref<JumpBy> create(float duration, Vec2 displacement, float height, unsigned jumps);
    Ref<Action> clone() const override;

protected:
    JumpBy(float duration, Vec2 displacement, float height, unsigned jumps)
        : MoveBy(duration, displacement), height_(height), jumps_(jumps) {}
    Vec2 pathPoint(float t) const override;

    float height_;
    unsigned jumps_;
};

} // namespace engine
