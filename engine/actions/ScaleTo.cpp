/*
 * Blends each axis from the scale the node has at the start to a fixed end scale.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/scene/Node.h"

namespace engine {

Ref<ScaleTo> ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

Ref<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    return Ref<ScaleTo>(new ScaleTo(duration, scaleX, scaleY));
}

Ref<Action> ScaleTo::clone() const { return create(duration(), endX_, endY_); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start rather than at creation, so the action continues from whatever scale
    // earlier actions left.
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(lerp(startX_, endX_, t));
    target_->setScaleY(lerp(startY_, endY_, t));
}

} // namespace engine
