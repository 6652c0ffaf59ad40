/*
 * Interpolates from the opacity read at start to the end value, in whole steps: from 200 to 0, t
 * 0.25 sets 150.
 */
#include "engine/actions/FadeTo.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

Ref<FadeTo> FadeTo::create(float duration, uint8_t opacity) { return Ref<FadeTo>(new FadeTo(duration, opacity)); }

Ref<Action> FadeTo::clone() const { return create(duration(), end_); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start, so a repeated fade has nothing left to change after its first round.
    start_ = target->opacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    // Eases may overshoot; opacity cannot.
    float v = std::clamp(std::round(lerp(float(start_), float(end_), t)), 0.0f, 255.0f);
    target_->setOpacity(uint8_t(v));
}

} // namespace engine
