#pragma once

#include "engine/actions/ActionInterval.h"

#include <vector>

namespace engine {

// Runs actions side by side; its duration is the longest of theirs. Each ends at its own time.
class Spawn : public ActionInterval {
public:
    // Null entries are skipped.
    static Ref<Spawn> create(std::vector<Ref<FiniteTimeAction>> actions);
    Ref<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    struct Part {
        Ref<FiniteTimeAction> action;
        bool finished = false;
    };
    Spawn(std::vector<Part> parts, float duration) : ActionInterval(duration), parts_(std::move(parts)) {}

    std::vector<Part> parts_;
};

} // namespace engine
