#pragma once

#include "engine/actions/JumpBy.h"

namespace engine {

// Jumps the node to a point in `jumps` hops of `height` points.
class JumpTo : public JumpBy {
public:
    static Ref<JumpTo> create(float duration, Vec2 position, float height, unsigned jumps);
    Ref<Action> clone() const override;
    void startWithTarget(Node* target) override;

protected:
    Vec2 pathPoint(float t) const override { return t == 1 ? end_ : JumpBy::pathPoint(t); }

private:
    JumpTo(float duration, Vec2 position, float height, unsigned jumps)
        : JumpBy(duration, {}, height, jumps), end_(position) {}
    Vec2 end_;
};

} // namespace engine
