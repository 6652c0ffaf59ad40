/*
 * Builds the splash picture and leaves it after a fixed wait. scene() wraps the layer from
 * create(), which runs initScreen once; that fills the layer, starts the music and sets a timer
 * whose end calls startgame. No loading step takes part, so the length of the stay depends on the
 * timer alone.
 */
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
#include "game/shell/BackdropRounds.h"
#include "game/shell/MultiRes.h"
#include "game/shell/Routes.h"
#include "game/shell/SceneWith.h"
#include "game/shell/ScreenPicture.h"
#include "game/shell/StoreKeys.h"

namespace game {

using engine::Engine;
using engine::Ref;

// startgame hands this name to Routes::leave, so it is more than a label and must stay in step
// with what Routes expects.
SplashScene::SplashScene() { setName("SplashScene"); }

Ref<engine::Scene> SplashScene::scene() { return sceneWith(create()); }

Ref<SplashScene> SplashScene::create() {
    // A Ref holds the layer before initScreen runs, because that method already gives out this in
    // the timer's callback.
    Ref<SplashScene> layer(new SplashScene());
    layer->initScreen();
    return layer;
}

void SplashScene::initScreen() {
    Engine& e = Engine::current();
    e.store().setBool(keys::kWasInGamePlay, false);

    Ref<engine::Sprite> bg = ScreenPicture::stretched("Splash/bg.png");
    using Round = BackdropRounds;
    Round::addTo(bg, {
                         {"Splash/Sand/1.png", {250, 52}},
                         {"Splash/Sand/2.png", {400, 42}},
                         {"Splash/Sand/3.png", {330, 34}},
                         {"Splash/Sand/4.png", {184, 30}},
                         {"Splash/Sand/5.png", {470, 22}},
                         {"Splash/Sand/6.png", {590, 20}},
                         Round::bubble(46, 840, 12),
                         Round::bubble(78, 878, 7),
                         Round::bubble(60, 740, 5),
                         Round::bubble(586, 810, 14),
                         Round::bubble(560, 856, 8),
                         Round::bubble(600, 700, 6),
                         Round::bubble(112, 630, 6),
                         Round::bubble(530, 620, 9),
                         Round::bubble(36, 400, 8),
                         Round::bubble(604, 360, 10),
                         Round::bubble(150, 864, 4),
                         Round::bubble(470, 890, 5),
                     });
    addChild(bg, 0);
    // The wait is an action of the backdrop, a child of this layer, and its callback holds a bare
    // this, so it relies on that tie. The 0.4 s logo bounce fits well inside the 4.5 s.
    bg->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kStay), engine::CallFunc::create([this] { startgame(); })}));

    // Straight to the sound engine: the splash music plays even with the music switched off.
    e.sound().playBackgroundMusic("mfx/load.mp3", false);

    Ref<engine::ParticleSystem> bubbles = engine::ParticleSystem::create("Splash/colorbubles.plist");
    MultiRes::doMultiResMax(bubbles);
    bubbles->setPosition(MultiRes::getMultiResStretch(320, 380));
    // Backdrop, bubbles and logo share z order 0, so only the order of the addChild calls tells
    // them apart.
    addChild(bubbles, 0);

    Ref<engine::Sprite> logo = engine::Sprite::create("Splash/logo.png");
    MultiRes::doMultiResAverage(logo);
    logo->setPosition(MultiRes::getMultiResStretch(316, 480));
    addChild(logo, 0);
    // The logo starts from nothing, whatever scale was set before; the ScaleTo below ends at
    // getMultiResAvg(1), not at a plain 1.
    logo->setScale(0);

    e.store().setBool(keys::kHasPlayed, false);
    logo->runAction(engine::EaseBounceOut::create(engine::ScaleTo::create(0.4f, MultiRes::getMultiResAvg(1))));
}

void SplashScene::startgame() {
    Routes::leave(name(), Way::Next);
}

} // namespace game
