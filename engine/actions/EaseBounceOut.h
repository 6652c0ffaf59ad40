#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Lands on the end value like a dropped ball, bouncing.
class EaseBounceOut : public ActionEase {
public:
    static Ref<EaseBounceOut> create(Ref<ActionInterval> action);
    Ref<Action> clone() const override;

protected:
    float ease(float t) const override;

private:
    explicit EaseBounceOut(Ref<ActionInterval> action) : ActionEase(std::move(action)) {}
};

} // namespace engine
