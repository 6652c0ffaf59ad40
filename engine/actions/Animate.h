#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animation.h"
#include "engine/core/Rect.h"

namespace engine {

class Sprite;
class Texture;

// Plays an Animation on a sprite: frame i shows from i·delay after the start, the last one stays at
// the end, or the sprite's own picture comes back if the animation restores it (also when stopped
// early). On a node that is not a sprite it only takes its time.
class Animate : public ActionInterval {
public:
    static Ref<Animate> create(Ref<Animation> animation);
    Ref<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    Animation* animation() const { return animation_.get(); }
    // The frame shown last, or -1 before the first.
    int currentFrameIndex() const { return shown_; }

private:
    explicit Animate(Ref<Animation> animation)
        : ActionInterval(animation->duration()), animation_(std::move(animation)) {}

    Ref<Animation> animation_;
    Sprite* sprite_ = nullptr;
    Ref<Texture> originalTexture_;
    Rect originalRect_;
    int shown_ = -1;
};

} // namespace engine
