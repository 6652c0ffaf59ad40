#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Slow at both ends, with a rate.
class EaseInOut : public ActionEase {
public:
    static Ref<EaseInOut> create(Ref<ActionInterval> action, float rate);
    Ref<Action> clone() const override;

protected:
    float ease(float t) const override;

private:
    EaseInOut(Ref<ActionInterval> action, float rate) : ActionEase(std::move(action)), rate_(rate) {}
    float rate_;
};

} // namespace engine
