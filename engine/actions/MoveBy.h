#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/core/Vec2.h"

namespace engine {

// Moves the node by a displacement. Moves stack: each step adds only what this move changes, and
// keeps whatever other actions (or code) moved the node since its last step, so a float and a slide
// on one node both show.
class MoveBy : public ActionInterval {
public:
    static Ref<MoveBy> create(float duration, Vec2 displacement);
    Ref<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy(float duration, Vec2 displacement) : ActionInterval(duration), delta_(displacement) {}
    // Where this move alone puts the node at progress t.
    virtual Vec2 pathPoint(float t) const { return start_ + delta_ * t; }

    Vec2 start_;
    Vec2 delta_;

private:
    Vec2 previous_;  // the position this move last set
    Vec2 drift_;     // what others moved the node by since the start
};

} // namespace engine
