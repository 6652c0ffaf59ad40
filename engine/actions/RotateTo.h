#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns the node to an angle in degrees the short way round (half a turn goes clockwise), and ends
// on exactly that angle.
class RotateTo : public ActionInterval {
public:
    static Ref<RotateTo> create(float duration, float degrees);
    Ref<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    // The signed turn in (−180, 180] that takes `from` to `to`.
    static float shortestTurn(float from, float to);

private:
    RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}
    float end_;
    float start_ = 0;
    float turn_ = 0;
};

} // namespace engine
