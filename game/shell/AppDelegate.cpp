#include "game/shell/AppDelegate.h"

#include "engine/Engine.h"
#include "engine/director/Director.h"
#include "game/menus/MainMenuScene.h"
#include "game/menus/SelectionScene.h"
#include "game/minigames/JigsawPuzzle.h"
#include "game/minigames/OceanCleanScene.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/SceneFlow.h"
#include "game/shell/SplashScene.h"
#include "game/spa/SpaScene.h"

namespace game {

AppDelegate::AppDelegate() { registerScenes(); }

void AppDelegate::registerScenes() {
    SceneFlow::registerScene("SplashScene", [] { return SplashScene::scene(); });
    SceneFlow::registerScene("LoadingScene", [] { return LoadingScene::scene(0); });
    SceneFlow::registerScene("MainMenuScene", [] { return MainMenuScene::scene(); });
    SceneFlow::registerScene("SelectionScene", [] { return SelectionScene::scene(); });
    SceneFlow::registerScene("OceanCleanScene", [] { return OceanCleanScene::scene(); });
    SceneFlow::registerScene("SpaScene", [] { return SpaScene::scene(); });
    SceneFlow::registerScene("JigsawPuzzle", [] { return JigsawPuzzle::scene(); }, SceneFlow::Start::OverMainMenu);
}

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
