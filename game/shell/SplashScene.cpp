#include "game/shell/SplashScene.h"

#include "engine/Engine.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBounceOut.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/SoundEngine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "game/shell/MultiRes.h"
#include "game/shell/Routes.h"
#include "game/shell/SceneWith.h"
#include "game/shell/StoreKeys.h"

namespace game {

using engine::Engine;
using engine::Ref;

SplashScene::SplashScene() { setName("SplashScene"); }

Ref<engine::Scene> SplashScene::scene() { return sceneWith(create()); }

Ref<SplashScene> SplashScene::create() {
    Ref<SplashScene> layer(new SplashScene());
    layer->initScreen();
    return layer;
}

void SplashScene::initScreen() {
    Engine& e = Engine::current();
    e.store().setBool(keys::kWasInGamePlay, false);

    Ref<engine::Sprite> bg = engine::Sprite::create("Splash/bg.png");
    MultiRes::doMultiResStretch(bg);
    bg->setPosition(MultiRes::getMultiResStretch(320, 480));
    addChild(bg, 0);
    bg->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kStay), engine::CallFunc::create([this] { startgame(); })}));

    // Straight to the sound engine: the splash music plays even with the music switched off.
    e.sound().playBackgroundMusic("mfx/load.mp3", false);

    Ref<engine::ParticleSystem> bubbles = engine::ParticleSystem::create("Splash/colorbubles.plist");
    MultiRes::doMultiResMax(bubbles);
    bubbles->setPosition(MultiRes::getMultiResStretch(320, 380));
    addChild(bubbles, 0);

    Ref<engine::Sprite> logo = engine::Sprite::create("Splash/logo.png");
    MultiRes::doMultiResAverage(logo);
    logo->setPosition(MultiRes::getMultiResStretch(316, 480));
    addChild(logo, 0);
    logo->setScale(0);

    e.store().setBool(keys::kHasPlayed, false);
    logo->runAction(engine::EaseBounceOut::create(engine::ScaleTo::create(0.4f, MultiRes::getMultiResAvg(1))));
}

void SplashScene::startgame() {
    Routes::leave(name(), Way::Next);
}

} // namespace game
