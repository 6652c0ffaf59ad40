/*
 * Works out the end scale when the action starts and leaves the interpolation to ScaleTo's
 * update().
 */
#include "engine/actions/ScaleBy.h"

namespace engine {

Ref<ScaleBy> ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

Ref<ScaleBy> ScaleBy::create(float duration, float factorX, float factorY) {
    return Ref<ScaleBy>(new ScaleBy(duration, factorX, factorY));
}

Ref<Action> ScaleBy::clone() const { return create(duration(), factorX_, factorY_); }

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Needs the start scale just read by the base call: 2 with factor 1.5 ends at 3.
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

} // namespace engine
