#include "engine/actions/RotateTo.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

Ref<RotateTo> RotateTo::create(float duration, float degrees) { return Ref<RotateTo>(new RotateTo(duration, degrees)); }

Ref<Action> RotateTo::clone() const { return create(duration(), end_); }

float RotateTo::shortestTurn(float from, float to) {
    float turn = std::fmod(to - from, 360.0f);
    if (turn > 180) turn -= 360;
    else if (turn <= -180) turn += 360;
    return turn;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->rotation();
    turn_ = shortestTurn(start_, end_);
}

void RotateTo::update(float t) {
    if (!target_) return;
    // The path runs from wherever the node stood (which may be several turns round); the end is the
    // asked angle itself, the same on screen.
    target_->setRotation(t == 1 ? end_ : start_ + turn_ * t);
}

} // namespace engine
