/*
 * Turns a move to a point into a MoveBy, finding the displacement once the base start has set
 * start_.
 */
#include "engine/actions/MoveTo.h"

namespace engine {

Ref<MoveTo> MoveTo::create(float duration, Vec2 position) { return Ref<MoveTo>(new MoveTo(duration, position)); }

Ref<Action> MoveTo::clone() const { return create(duration(), end_); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = end_ - start_;
}

} // namespace engine
