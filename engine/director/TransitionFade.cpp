/*
 * Draws a single scene each frame beneath a coloured veil that is fully opaque at the halfway
 * point, so the switch from outgoing to incoming scene happens while the veil covers both.
 */
#include "engine/director/TransitionFade.h"

#include "engine/core/Log.h"
#include "engine/director/WindowVeil.h"

namespace engine {

TransitionFade::TransitionFade(float duration, Ref<Scene> scene, Color3B color)
    : TransitionScene(duration, std::move(scene)), color_(color) {}

Ref<TransitionFade> TransitionFade::create(float duration, Ref<Scene> scene, Color3B color) {
    if (!scene) {
        logWarning("TransitionFade: no scene to fade to");
        return nullptr;
    }
    return Ref<TransitionFade>(new TransitionFade(duration, std::move(scene), color));
}

float TransitionFade::veilOpacity(float progress) {
    // The peak is at the middle: 0.25 gives 0.5, 0.5 gives 1 and 0.75 gives 0.5 again.
    return progress < 0.5f ? progress * 2 : (1 - progress) * 2;
}

void TransitionFade::drawTransition(Renderer& renderer, const AffineTransform& parentToWorld, float progress) {
    Scene* shown = progress < 0.5f ? outScene() : inScene();
    if (shown) shown->visit(renderer, parentToWorld);
    drawWindowVeil(renderer, contentSize(), color_, veilOpacity(progress));
}

} // namespace engine
