#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Blinks the node `times` times over the duration: each blink is hidden for its first half and shown
// for its second. The node's own visibility comes back at the end, or when the blink is stopped.
class Blink : public ActionInterval {
public:
    static Ref<Blink> create(float duration, unsigned times);
    Ref<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Blink(float duration, unsigned times) : ActionInterval(duration), times_(times) {}
    unsigned times_;
    bool originalVisible_ = true;
};

} // namespace engine
