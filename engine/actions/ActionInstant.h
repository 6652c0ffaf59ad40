#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action that happens at once: its first step does it and it is done. It acts once per start,
// however often a container updates it.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    bool isDone() const override { return done_; }

protected:
    ActionInstant() : FiniteTimeAction(0) {}
    // Does the action on target_ (never null here).
    virtual void execute() = 0;

private:
    bool done_ = false;
};

} // namespace engine
