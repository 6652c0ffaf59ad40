/*
 * Sets path point plus drift, remembering the result to spot outside moves.
 */
#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

Ref<MoveBy> MoveBy::create(float duration, Vec2 displacement) {
    return Ref<MoveBy>(new MoveBy(duration, displacement));
}

Ref<Action> MoveBy::clone() const { return create(duration(), delta_); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->position();
    drift_ = {};
}

void MoveBy::update(float t) {
    if (!target_) return;
    // If this move last set x to 10 and the node now stands at 13, drift_ grows by 3.
    drift_ += target_->position() - previous_;
    Vec2 p = pathPoint(t) + drift_;
    target_->setPosition(p);
    previous_ = p;
}

} // namespace engine
