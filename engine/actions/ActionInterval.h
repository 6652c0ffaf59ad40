#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action spread over its duration. step() turns elapsed time into progress t in [0, 1] and calls
// update(t); the last step passes exactly 1, so every interval ends on its end value. A zero-length
// interval completes in its first step. The first step already counts its dt: a 0.5 s interval
// stepped at 1/60 s ends in the 30th frame (FrameTime::reached: rounding never costs a frame).
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;

    // Seconds since the start; may pass the duration by the last step's overshoot.
    double elapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}
    // Exact at both ends: t = 1 gives b itself.
    static float lerp(float a, float b, float t) { return a * (1 - t) + b * t; }

private:
    double elapsed_ = 0;
};

} // namespace engine
