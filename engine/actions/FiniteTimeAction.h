#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action with a known length: the pieces sequences, spawns and repeats are made of.
class FiniteTimeAction : public Action {
public:
    // Seconds; 0 for instant actions.
    float duration() const { return duration_; }

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration > 0 ? duration : 0) {}

private:
    float duration_;
};

} // namespace engine
