#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/core/Color3B.h"

namespace engine {

// Changes the node's own colour to another, channel by channel.
class TintTo : public ActionInterval {
public:
    static Ref<TintTo> create(float duration, Color3B color);
    Ref<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo(float duration, Color3B color) : ActionInterval(duration), end_(color) {}
    Color3B end_;
    Color3B start_;
};

} // namespace engine
