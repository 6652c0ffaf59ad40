/*
 * Steps one inner action by real time and restarts it whenever it is done, counting rounds.
 */
#include "engine/actions/RepeatForever.h"

#include <algorithm>

namespace engine {

Ref<RepeatForever> RepeatForever::create(Ref<ActionInterval> action) {
    if (!action) return nullptr;
    return Ref<RepeatForever>(new RepeatForever(std::move(action)));
}

Ref<Action> RepeatForever::clone() const { return create(refCast<ActionInterval>(inner_->clone())); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    rounds_ = 0;
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    if (!target_) return;
    inner_->step(dt);
    while (target_ && inner_->isDone()) {
        // Read before the stop and restart: a 1 s round at 1.25 s elapsed hands 0.25 s to the
        // next.
        const double over = std::max(0.0, inner_->elapsed() - double(inner_->duration()));
        inner_->stop();
        ++rounds_;
        inner_->startWithTarget(target_);
        // A zero-length round would be done again at once, and the loop would never leave this
        // frame.
        if (inner_->duration() <= 0) return;
        inner_->step(float(over));
    }
}

void RepeatForever::update(float t) {
    if (target_) inner_->update(t);
}

void RepeatForever::stop() {
    if (inner_->isRunning()) inner_->stop();
    Action::stop();
}

} // namespace engine
