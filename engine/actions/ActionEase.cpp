/*
 * Keeps time in the base class and hands the inner action only eased progress, without stepping
 * it.
 */
#include "engine/actions/ActionEase.h"

namespace engine {

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::update(float t) {
    if (target_) inner_->update(ease(t));
}

void ActionEase::stop() {
    // An update may already have stopped the inner action.
    if (inner_->isRunning()) inner_->stop();
    ActionInterval::stop();
}

} // namespace engine
