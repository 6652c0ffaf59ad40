#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an action `times` times in a row, restarting it from the node's state at each round (so a
// MoveBy repeated three times moves three times as far). Like a sequence, a step that passes the end
// of a round carries the rest into the next.
class Repeat : public ActionInterval {
public:
    static Ref<Repeat> create(Ref<FiniteTimeAction> action, unsigned times);
    Ref<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    // Rounds finished so far.
    unsigned roundsDone() const { return done_; }

private:
    Repeat(Ref<FiniteTimeAction> inner, unsigned times)
        : ActionInterval(inner->duration() * float(times)), inner_(std::move(inner)), times_(times) {}

    Ref<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned done_ = 0;
    bool innerStarted_ = false;
};

} // namespace engine
