#include "engine/director/TransitionCrossFade.h"

#include "engine/core/Log.h"
#include "engine/director/OpacityRenderer.h"

namespace engine {

TransitionCrossFade::TransitionCrossFade(float duration, Ref<Scene> scene)
    : TransitionScene(duration, std::move(scene)) {}

Ref<TransitionCrossFade> TransitionCrossFade::create(float duration, Ref<Scene> scene) {
    if (!scene) {
        logWarning("TransitionCrossFade: no scene to fade to");
        return nullptr;
    }
    return Ref<TransitionCrossFade>(new TransitionCrossFade(duration, std::move(scene)));
}

void TransitionCrossFade::drawTransition(Renderer& renderer, const AffineTransform& parentToWorld, float progress) {
    if (Scene* out = outScene()) out->visit(renderer, parentToWorld);
    // The incoming scene is drawn with every vertex scaled by the progress. Where its own pictures
    // overlap this differs slightly from fading a flattened picture of it; drawing it into a render
    // target first and fading that quad would be exact, and only this call would change.
    drawSceneWithOpacity(renderer, *inScene(), parentToWorld, progress);
}

} // namespace engine
