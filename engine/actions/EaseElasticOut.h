#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Overshoots like a spring and settles; period in units of the action's progress.
class EaseElasticOut : public ActionEase {
public:
    static Ref<EaseElasticOut> create(Ref<ActionInterval> action, float period = 0.3f);
    Ref<Action> clone() const override;

protected:
    float ease(float t) const override;

private:
    EaseElasticOut(Ref<ActionInterval> action, float period) : ActionEase(std::move(action)), period_(period) {}
    float period_;
};

} // namespace engine
