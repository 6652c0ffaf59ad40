#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace game {

// The first screen: the logo bounces in over bubbles with the loading music, and 4.5 s later the
// main menu fades in, whatever the player does.
class SplashScene : public engine::Layer {
public:
    static constexpr float kStay = 4.5f;

    static engine::Ref<engine::Scene> scene();
    static engine::Ref<SplashScene> create();

    void initScreen();
    void startgame();

private:
    SplashScene();
};

} // namespace game
