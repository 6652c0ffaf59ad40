/*
 * Works out visibility from progress alone and puts back what the node had at the start.
 */
#include "engine/actions/Blink.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

Ref<Blink> Blink::create(float duration, unsigned times) { return Ref<Blink>(new Blink(duration, times)); }

Ref<Action> Blink::clone() const { return create(duration(), times_); }

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (!target_) return;
    if (t >= 1 || times_ == 0) {
        target_->setVisible(originalVisible_);
        return;
    }
    // With 2 blinks, t 0.3 gives phase 0.6 and shows the node; t 0.6 gives 1.2, fraction 0.2, and
    // hides it.
    float phase = t * float(times_);
    target_->setVisible(phase - std::floor(phase) >= 0.5f);
}

void Blink::stop() {
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

} // namespace engine
