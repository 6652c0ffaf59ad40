/*
 * Draws the outgoing scene straight to the renderer, then the incoming one off screen and over it
 * as a single quad. The off-screen target is made on the first frame that needs it and reused
 * after.
 */
#include "engine/director/TransitionCrossFade.h"

#include "engine/core/Log.h"
#include "engine/render/DrawState.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Vertex.h"

#include <cmath>

namespace engine {

TransitionCrossFade::TransitionCrossFade(float duration, Ref<Scene> scene)
    : TransitionScene(duration, std::move(scene)) {}

// Defined here because unique_ptr needs the complete RenderTarget to delete it, and the header
// only declares it.
TransitionCrossFade::~TransitionCrossFade() = default;

Ref<TransitionCrossFade> TransitionCrossFade::create(float duration, Ref<Scene> scene) {
    if (!scene) {
        logWarning("TransitionCrossFade: no scene to fade to");
        return nullptr;
    }
    return Ref<TransitionCrossFade>(new TransitionCrossFade(duration, std::move(scene)));
}

void TransitionCrossFade::drawTransition(Renderer& renderer, const AffineTransform& parentToWorld, float progress) {
    if (Scene* out = outScene()) out->visit(renderer, parentToWorld);
    // Progress 0.25 gives 63.75, rounded to 64; a result of 0 skips the off-screen pass.
    auto alpha = uint8_t(std::lround(progress * 255));
    if (alpha == 0) return;

    const float w = contentSize().width, h = contentSize().height;
    if (!target_) target_ = std::make_unique<RenderTarget>(int(std::lround(w)), int(std::lround(h)), "cross-fade");
    // Clearing to transparent lets the outgoing scene show wherever the incoming one draws
    // nothing.
    renderer.beginRenderTarget(*target_, Color4B{0, 0, 0, 0});
    inScene()->visit(renderer, parentToWorld);
    renderer.endRenderTarget();

    // The target is premultiplied, so the opacity scales all four channels. Its rows are bottom-up:
    // v = 0 is its bottom row.
    Color4B c{alpha, alpha, alpha, alpha};
    QuadVertices quad;
    quad.bl = {0, 0, c, 0, 0};
    quad.br = {w, 0, c, 1, 0};
    quad.tl = {0, h, c, 0, 1};
    quad.tr = {w, h, c, 1, 1};
    renderer.drawQuads(DrawState{target_->texture(), BlendFunc::premultiplied(), nullptr}, &quad, 1);
}

} // namespace engine
