#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the node to fully transparent from its present opacity.
class FadeOut : public FadeTo {
public:
    static Ref<FadeOut> create(float duration);
    Ref<Action> clone() const override;

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

} // namespace engine
