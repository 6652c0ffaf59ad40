/*
 * Maps overall progress onto rounds of one inner action. Each round starts the inner action,
 * drives it to 1 and stops it, and one update may finish several rounds. With 3 rounds of 2 s, t
 * 0.5 is progress 1.5: the first round completes and the second is set to 0.5.
 */
#include "engine/actions/Repeat.h"

#include "engine/core/FrameTime.h"

#include <algorithm>

namespace engine {

Ref<Repeat> Repeat::create(Ref<FiniteTimeAction> action, unsigned times) {
    if (!action) return nullptr;
    return Ref<Repeat>(new Repeat(std::move(action), times));
}

Ref<Action> Repeat::clone() const { return create(refCast<FiniteTimeAction>(inner_->clone()), times_); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    done_ = 0;
    innerStarted_ = false;
}

void Repeat::update(float t) {
    const double round = inner_->duration();
    // Progress in rounds; a zero-length action repeats all its rounds at once.
    const double progress = (t >= 1 || round <= 0) ? double(times_) : double(t) * times_;
    while (target_ && done_ < times_) {
        if (!innerStarted_) {
            innerStarted_ = true;
            inner_->startWithTarget(target_);
            // Starting or updating the inner action may end this repeat, so the target is checked
            // again after each call.
            if (!target_) return;
        }
        // A round ends when the time of its end is reached.
        if (!FrameTime::reached(progress * round, double(done_ + 1) * round)) {
            inner_->update(float(std::max(0.0, progress - done_)));
            return;
        }
        inner_->update(1);
        if (!target_) return;
        inner_->stop();
        ++done_;
        innerStarted_ = false;
    }
}

void Repeat::stop() {
    // Between rounds the inner action is already stopped and must not be stopped twice.
    if (innerStarted_ && inner_->isRunning()) inner_->stop();
    innerStarted_ = false;
    ActionInterval::stop();
}

} // namespace engine
