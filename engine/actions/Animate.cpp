/*
 * Maps progress to a frame index and touches the sprite only when that index changes. Starting
 * saves the sprite's texture and rectangle, which stopping puts back if the animation asks for it.
 */
#include "engine/actions/Animate.h"

#include "engine/core/FrameTime.h"
#include "engine/scene/Sprite.h"

#include <cmath>

namespace engine {

Ref<Animate> Animate::create(Ref<Animation> animation) {
    if (!animation) return nullptr;
    return Ref<Animate>(new Animate(std::move(animation)));
}

Ref<Action> Animate::clone() const { return create(animation_); }

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    shown_ = -1;
    if (sprite_) {
        originalTexture_ = sprite_->texture();
        originalRect_ = sprite_->textureRect();
    }
}

void Animate::update(float t) {
    if (!target_ || !sprite_) return;
    const auto& frames = animation_->frames();
    if (frames.empty()) return;
    const size_t count = frames.size();
    size_t index = count - 1;
    const double length = duration();
    if (t < 1 && length > 0) {
        // The frame shown is the last one whose start has been reached (FrameTime), so a frame due
        // at 0.1 s shows in the step that reaches 0.1 s.
        const double frameLength = length / (double(count) * animation_->loops());
        // An ease may pass t below 0; clamping holds the first frame.
        const double now = std::max(0.0, double(t) * length);
        // Four frames looped twice over 0.8 s last 0.1 s each: at 0.5 s, slot 5 wraps to frame 1.
        index = size_t(std::floor((now + FrameTime::kSlack) / frameLength)) % count;
    }
    if (int(index) == shown_) return;
    shown_ = int(index);
    sprite_->setSpriteFrame(frames[index].get());
}

void Animate::stop() {
    // Must run before the base class clears target_; a second stop() then restores nothing.
    if (target_ && sprite_ && animation_->restoresOriginalFrame()) {
        sprite_->setTexture(originalTexture_.get());
        sprite_->setTextureRect(originalRect_);
    }
    sprite_ = nullptr;
    originalTexture_ = nullptr;
    ActionInterval::stop();
}

} // namespace engine
