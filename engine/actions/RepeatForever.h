#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an action again and again until stopped, restarting it from the node's state each round. The
// time a step runs past the end of a round goes into the next, so the rhythm does not drift. A
// zero-length action runs once a frame.
class RepeatForever : public Action {
public:
    static Ref<RepeatForever> create(Ref<ActionInterval> action);
    Ref<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    bool isDone() const override { return false; }
    void stop() override;

    unsigned roundsDone() const { return rounds_; }

private:
    explicit RepeatForever(Ref<ActionInterval> inner) : inner_(std::move(inner)) {}
    Ref<ActionInterval> inner_;
    unsigned rounds_ = 0;
};

} // namespace engine
