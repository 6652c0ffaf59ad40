#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the node to fully opaque from its present opacity.
class FadeIn : public FadeTo {
public:
    static Ref<FadeIn> create(float duration);
    Ref<Action> clone() const override;

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

} // namespace engine
