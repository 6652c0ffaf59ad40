#pragma once

#include "engine/actions/ActionInterval.h"

#include <cstdint>

namespace engine {

// Fades the node's own opacity to a value (0 transparent, 255 opaque).
class FadeTo : public ActionInterval {
public:
    static Ref<FadeTo> create(float duration, uint8_t opacity);
    Ref<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}

private:
    uint8_t end_;
    uint8_t start_ = 255;
};

} // namespace engine
