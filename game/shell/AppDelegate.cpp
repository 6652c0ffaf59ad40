#include "game/shell/AppDelegate.h"

#include "engine/Engine.h"
#include "engine/director/Director.h"
#include "game/shell/SplashScene.h"

namespace game {

AppDelegate::AppDelegate() = default;

bool AppDelegate::applicationDidFinishLaunching() {
    // The window, its GL surface (8 bits a channel, 24-bit depth, 8-bit stencil, no multisampling)
    // and the 60-a-second frame are the host's; the game starts on its splash.
    engine::Ref<engine::Scene> splash = SplashScene::scene();
    if (!splash) return false;
    engine::Engine::current().director().runWithScene(splash);
    return true;
}

void AppDelegate::applicationDidEnterBackground() { engine::Engine::current().director().stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { engine::Engine::current().director().startAnimation(); }

} // namespace game
