#include "engine/actions/ActionInterval.h"

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    const double d = duration();
    float t = 1;
    if (d > 0 && elapsed_ + kTimeSlack < d) t = elapsed_ > 0 ? float(elapsed_ / d) : 0.0f;
    update(t);
}

bool ActionInterval::isDone() const { return elapsed_ + kTimeSlack >= double(duration()); }

} // namespace engine
