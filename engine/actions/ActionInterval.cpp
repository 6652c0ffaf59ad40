/*
 * Turns accumulated frame time into progress for update().
 */
#include "engine/actions/ActionInterval.h"

#include "engine/core/FrameTime.h"

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    const double d = duration();
    float t = 1;
    // At 0.125 s of 0.5 s, t is 0.25; a negative elapsed time gives 0, a zero duration keeps 1.
    if (d > 0 && !FrameTime::reached(elapsed_, d)) t = elapsed_ > 0 ? float(elapsed_ / d) : 0.0f;
    update(t);
}

bool ActionInterval::isDone() const { return FrameTime::reached(elapsed_, duration()); }

} // namespace engine
