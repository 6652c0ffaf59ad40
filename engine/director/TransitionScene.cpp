/*
 * Keeps a transition's clock and its two scenes: start sets the outgoing scene and zeroes the
 * time, advance adds to it, and visit passes the resulting progress to the subclass's
 * drawTransition.
 */
#include "engine/director/TransitionScene.h"

#include "engine/core/FrameTime.h"

#include <algorithm>

namespace engine {

TransitionScene::TransitionScene(float duration, Ref<Scene> incoming)
    : in_(std::move(incoming)), duration_(std::max(0.0f, duration)) {}

float TransitionScene::progress() const {
    // The constructor turns negative durations into 0, and this keeps that 0 out of the division.
    if (duration_ <= 0) return 1;
    return float(std::clamp(elapsed_ / duration_, 0.0, 1.0));
}

// A 1 s transition takes exactly 60 frames of 1/60 s whatever the rounding.
bool TransitionScene::isDone() const { return FrameTime::reached(elapsed_, duration_); }

void TransitionScene::start(Scene* outgoing) {
    out_ = outgoing;
    elapsed_ = 0;
}

void TransitionScene::advance(float dt) { elapsed_ += dt; }

void TransitionScene::dropScenes() {
    in_ = nullptr;
    out_ = nullptr;
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible() || !in_) return;
    drawTransition(renderer, parentToWorld, progress());
}

} // namespace engine
