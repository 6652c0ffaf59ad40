#pragma once

#include "engine/core/Color3B.h"
#include "engine/director/TransitionScene.h"

namespace engine {

// Fades through a colour, black by default: the outgoing scene darkens for the first half, the
// incoming one brightens for the second.
class TransitionFade : public TransitionScene {
public:
    // Null when there is no scene to go to.
    static Ref<TransitionFade> create(float duration, Ref<Scene> scene, Color3B color = Color3B::black());

    const char* transitionName() const override { return "fade"; }
    const char* typeName() const override { return "TransitionFade"; }
    Color3B fadeColor() const { return color_; }
    // The veil's opacity (0 to 1) at a given progress.
    static float veilOpacity(float progress);

protected:
    void drawTransition(Renderer& renderer, const AffineTransform& parentToWorld, float progress) override;

private:
    TransitionFade(float duration, Ref<Scene> scene, Color3B color);

    Color3B color_;
};

} // namespace engine
