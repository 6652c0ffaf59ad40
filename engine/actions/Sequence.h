#pragma once

#include "engine/actions/ActionInterval.h"

#include <vector>

namespace engine {

// Runs actions one after another; its duration is the sum of theirs. Each starts when the one before
// ends, within the same step: a step that passes an action's end finishes it and carries the rest of
// the time into the next, so instant actions (call-backs) run in the frame their moment is reached,
// and a row of them runs in one step, in order. If a call-back stops the sequence (by removing the
// node, say), nothing after it runs.
class Sequence : public ActionInterval {
public:
    // Null entries are skipped.
    static Ref<Sequence> create(std::vector<Ref<FiniteTimeAction>> actions);
    Ref<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    struct Part {
        Ref<FiniteTimeAction> action;
        double start;  // seconds from the sequence's start
        double end;
    };
    Sequence(std::vector<Part> parts, float duration) : ActionInterval(duration), parts_(std::move(parts)) {}

    std::vector<Part> parts_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

} // namespace engine
