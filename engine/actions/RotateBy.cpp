/*
 * Adds a share of the angle to the rotation read at start: from 350 by 20, t 0.5 sets 360. Turns
 * made by others meanwhile are overwritten.
 */
#include "engine/actions/RotateBy.h"

#include "engine/scene/Node.h"

namespace engine {

Ref<RotateBy> RotateBy::create(float duration, float degrees) { return Ref<RotateBy>(new RotateBy(duration, degrees)); }

Ref<Action> RotateBy::clone() const { return create(duration(), angle_); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->rotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + angle_ * t);
}

} // namespace engine
