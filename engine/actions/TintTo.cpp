/*
 * Blends the colour the node has at the start into the end colour, each channel on its own.
 */
#include "engine/actions/TintTo.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

Ref<TintTo> TintTo::create(float duration, Color3B color) { return Ref<TintTo>(new TintTo(duration, color)); }

Ref<Action> TintTo::clone() const { return create(duration(), end_); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->color();
}

void TintTo::update(float t) {
    if (!target_) return;
    auto channel = [t](uint8_t a, uint8_t b) {
        // An ease may carry t past 1: from 200 to 250 at t = 1.2 gives 260, held at 255 instead of
        // wrapping.
        return uint8_t(std::clamp(std::round(lerp(float(a), float(b), t)), 0.0f, 255.0f));
    };
    target_->setColor({channel(start_.r, end_.r), channel(start_.g, end_.g), channel(start_.b, end_.b)});
}

} // namespace engine
