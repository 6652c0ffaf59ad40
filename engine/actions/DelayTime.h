#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Waits; a gap in a sequence.
class DelayTime : public ActionInterval {
public:
    static Ref<DelayTime> create(float duration);
    Ref<Action> clone() const override;
    void update(float) override {}

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

} // namespace engine
