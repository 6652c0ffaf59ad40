#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an interval action along an easing curve: same duration, progress passed through ease().
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    ActionInterval* inner() const { return inner_.get(); }

protected:
    explicit ActionEase(Ref<ActionInterval> inner) : ActionInterval(inner->duration()), inner_(std::move(inner)) {}
    virtual float ease(float t) const = 0;
    Ref<ActionInterval> innerClone() const { return refCast<ActionInterval>(inner_->clone()); }

private:
    Ref<ActionInterval> inner_;
};

} // namespace engine
