#include "engine/actions/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) { update(1); }

void ActionInstant::update(float) {
    if (done_ || !target_) return;
    // Marked first: the action may stop itself or restart its node's actions from in here.
    done_ = true;
    execute();
}

} // namespace engine
