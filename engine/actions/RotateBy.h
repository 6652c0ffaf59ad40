#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns the node by an angle in degrees, clockwise for positive angles.
class RotateBy : public ActionInterval {
public:
    static Ref<RotateBy> create(float duration, float degrees);
    Ref<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy(float duration, float degrees) : ActionInterval(duration), angle_(degrees) {}
    float angle_;
    float start_ = 0;
};

} // namespace engine
