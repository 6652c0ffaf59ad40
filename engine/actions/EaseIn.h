/*
 * Bends an inner action's progress by a power fixed at construction: at rate 2, progress 0.5
 * becomes 0.25.
 */
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Starts slowly: progress t^rate.
class EaseIn : public ActionEase {
public:
    static Ref<EaseIn> create(Ref<ActionInterval> action, float rate);
    Ref<Action> clone() const override;

protected:
    float ease(float t) const override;

private:
    EaseIn(Ref<ActionInterval> action, float rate) : ActionEase(std::move(action)), rate_(rate) {}
    float rate_;
};

} // namespace engine
