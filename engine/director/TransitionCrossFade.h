#pragma once

#include "engine/director/TransitionScene.h"

#include <memory>

namespace engine {

class RenderTarget;

// The incoming scene shows through the outgoing one more and more until only it is left. The
// incoming scene is drawn into a window-sized render target each frame and that picture is laid
// over the outgoing scene at the running opacity, so overlaps inside the incoming scene fade as one
// picture.
class TransitionCrossFade : public TransitionScene {
public:
    // Null when there is no scene to go to.
    static Ref<TransitionCrossFade> create(float duration, Ref<Scene> scene);
    ~TransitionCrossFade() override;

    const char* transitionName() const override { return "crossfade"; }
    const char* typeName() const override { return "TransitionCrossFade"; }

protected:
    void drawTransition(Renderer& renderer, const AffineTransform& parentToWorld, float progress) override;

private:
    TransitionCrossFade(float duration, Ref<Scene> scene);

    std::unique_ptr<RenderTarget> target_;
};

} // namespace engine
