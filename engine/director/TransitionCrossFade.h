#pragma once

#include "engine/director/TransitionScene.h"

namespace engine {

// The incoming scene shows through the outgoing one more and more until only it is left.
class TransitionCrossFade : public TransitionScene {
public:
    // Null when there is no scene to go to.
    static Ref<TransitionCrossFade> create(float duration, Ref<Scene> scene);

    const char* transitionName() const override { return "crossfade"; }
    const char* typeName() const override { return "TransitionCrossFade"; }

protected:
    void drawTransition(Renderer& renderer, const AffineTransform& parentToWorld, float progress) override;

private:
    TransitionCrossFade(float duration, Ref<Scene> scene);
};

} // namespace engine
