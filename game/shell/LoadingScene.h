#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {
class Sprite;
}

namespace game {

// The three seconds between screens: bubbles and a cycling loading picture while the native ad
// replaces the banner, then the next screen takes over. Where each destination leads, and what is
// preloaded for it, is the table of routes'.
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
