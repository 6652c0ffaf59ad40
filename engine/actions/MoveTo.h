#pragma once

#include "engine/actions/MoveBy.h"

namespace engine {

// Moves the node to a point: a MoveBy of the distance from where it starts, so it stacks the same
// way. Alone, it ends exactly on the point.
class MoveTo : public MoveBy {
public:
    static Ref<MoveTo> create(float duration, Vec2 position);
    Ref<Action> clone() const override;
    void startWithTarget(Node* target) override;

protected:
    Vec2 pathPoint(float t) const override { return t == 1 ? end_ : MoveBy::pathPoint(t); }

private:
    MoveTo(float duration, Vec2 position) : MoveBy(duration, {}), end_(position) {}
    Vec2 end_;
};

} // namespace engine
