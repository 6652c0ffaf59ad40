#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {
class Sprite;
}

namespace game {

// The three seconds between screens: bubbles and a cycling loading picture while the native ad
// replaces the banner, then the sounds of the next screen are preloaded and it takes over.
// Destination 0 leads to the ocean clean-up, 1 to the character selection, anything else to the spa.
class LoadingScene : public engine::Layer {
public:
    static constexpr float kStay = 3.0f;
    static constexpr float kFrameDelay = 0.4f;

    static engine::Ref<engine::Scene> scene(int destination);
    static engine::Ref<LoadingScene> create(int destination);

    void loadingAnimation();
    void replaceScene();
    int destination() const { return destination_; }
    int loadingFrame() const { return loadingFrame_; }

private:
    explicit LoadingScene(int destination);
    bool init();

    int destination_ = 0;
    int loadingFrame_ = 0;
    engine::Sprite* loadingSprite_ = nullptr;
};

} // namespace game
