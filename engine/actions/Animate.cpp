#include "engine/actions/Animate.h"

#include "engine/scene/Sprite.h"

#include <cmath>

namespace engine {

namespace {
// Frame changes land on frame boundaries computed from float progress; this absorbs the rounding so
// a frame due at 0.1 s shows in the step that reaches 0.1 s.
constexpr double kFrameSlack = 1e-4;
} // namespace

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
    if (t < 1) {
        const double perLoop = double(count);
        const double position = std::max(0.0, double(t) * perLoop * animation_->loops());
        index = size_t(std::floor(position + kFrameSlack)) % count;
    }
    if (int(index) == shown_) return;
    shown_ = int(index);
    sprite_->setSpriteFrame(frames[index].get());
}

void Animate::stop() {
    if (target_ && sprite_ && animation_->restoresOriginalFrame()) {
        sprite_->setTexture(originalTexture_.get());
        sprite_->setTextureRect(originalRect_);
    }
    sprite_ = nullptr;
    originalTexture_ = nullptr;
    ActionInterval::stop();
}

} // namespace engine
