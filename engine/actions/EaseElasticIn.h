#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Winds up like a spring before going; period in units of the action's progress.
class EaseElasticIn : public ActionEase {
public:
    static Ref<EaseElasticIn> create(Ref<ActionInterval> action, float period = 0.3f);
    Ref<Action> clone() const override;

protected:
    float ease(float t) const override;

private:
    EaseElasticIn(Ref<ActionInterval> action, float period) : ActionEase(std::move(action)), period_(period) {}
    float period_;
};

} // namespace engine
