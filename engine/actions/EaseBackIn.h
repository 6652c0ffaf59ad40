#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Backs off a little before going.
class EaseBackIn : public ActionEase {
public:
    static Ref<EaseBackIn> create(Ref<ActionInterval> action);
    Ref<Action> clone() const override;

protected:
    float ease(float t) const override;

private:
    explicit EaseBackIn(Ref<ActionInterval> action) : ActionEase(std::move(action)) {}
};

} // namespace engine
