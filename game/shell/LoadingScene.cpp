/*
 * Shows an interim screen for a fixed time, then leaves through the routes with the destination it
 * was built with. init() builds the pictures, swaps the banner for the native ad and starts two
 * independent actions on the layer. One cycles the loading picture; the other calls
 * replaceScene(), which swaps the ads back and asks for the change.
 */
#include "game/shell/LoadingScene.h"

#include "engine/Engine.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/shell/BackdropRounds.h"
#include "game/shell/CommunicationHelper.h"
#include "game/shell/MultiRes.h"
#include "game/shell/Routes.h"
#include "game/shell/SceneWith.h"
#include "game/shell/ScreenPicture.h"

#include <cstdio>

namespace game {

using engine::Ref;

// The name is what replaceScene() gives the routes as the screen being left, so it has to match
// the table's entry.
LoadingScene::LoadingScene(int destination) : destination_(destination) { setName("LoadingScene"); }

Ref<engine::Scene> LoadingScene::scene(int destination) { return sceneWith(create(destination)); }

Ref<LoadingScene> LoadingScene::create(int destination) {
    Ref<LoadingScene> layer(new LoadingScene(destination));
    return layer->init() ? layer : nullptr;
}

bool LoadingScene::init() {
    Ref<engine::Sprite> bg = ScreenPicture::stretched("LoadingScene/bg.png");
    // The big shell stands on the sand, between the water and its front (the reef and the sand).
    using Round = BackdropRounds;
    Round::Piece front{"LoadingScene/front.png", {320, 0}, 1, {0.5f, 0}};
    front.keepRound = false;
    Round::addTo(bg, {
                         {"LoadingScene/shell.png", {320, 49}, 1, {0.5f, 0}},
                         front,
                         {"LoadingScene/Sand/1.png", {90, 24}},
                         {"LoadingScene/Sand/2.png", {560, 26}},
                         {"LoadingScene/Sand/3.png", {520, 16}},
                         Round::bubble(60, 820, 10),
                         Round::bubble(90, 860, 6),
                         Round::bubble(580, 760, 12),
                         Round::bubble(556, 800, 7),
                         Round::bubble(110, 540, 5),
                         Round::bubble(540, 500, 8),
                         Round::bubble(40, 630, 7),
                         Round::bubble(610, 580, 5),
                         Round::bubble(300, 900, 4),
                         Round::bubble(380, 850, 6),
                     });
    addChild(bg, 0);

    CommunicationHelper::hideBannerAd();
    CommunicationHelper::showNativeAd();

    Ref<engine::ParticleSystem> bubbles = engine::ParticleSystem::create("OceanCleanScene/bubbles1.plist");
    MultiRes::doMultiResMax(bubbles);
    bubbles->setPosition(MultiRes::getMultiResStretch(320, 380));
    addChild(bubbles, 5);

    Ref<engine::Sprite> logo = engine::Sprite::create("LoadingScene/logo.png");
    MultiRes::doMultiResAverage(logo);
    logo->setPosition(MultiRes::getMultiResStretch(320, 200));
    addChild(logo, 0);

    // 0 stands for "not started": the first loadingAnimation() call makes it 1, the picture
    // already loaded below.
    loadingFrame_ = 0;
    Ref<engine::Sprite> loading = engine::Sprite::create("LoadingScene/loading1.png");
    MultiRes::doMultiResAverage(loading);
    loading->setPosition(MultiRes::getMultiResStretch(310, 72));
    addChild(loading, 0);
    // A plain pointer, valid because the sprite stays a child of this layer; removing the sprite
    // while the animation runs would leave it dangling.
    loadingSprite_ = loading.get();

    // 60 rounds of 0.4 s last 24 s, well past the 3 s stay, so the picture is still cycling when
    // the screen is left.
    runAction(engine::Repeat::create(
        engine::Sequence::create({engine::CallFunc::create([this] { loadingAnimation(); }),
                                  engine::DelayTime::create(kFrameDelay)}),
        60));
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kStay), engine::CallFunc::create([this] { replaceScene(); })}));
    return true;
}

// resources: "LoadingScene/loading%i.png" 1-3
void LoadingScene::loadingAnimation() {
    // Counts 1, 2, 3 and then 1 again, so 0 and 4 are never put into a path.
    loadingFrame_ = loadingFrame_ >= 3 ? 1 : loadingFrame_ + 1;
    char path[64];
    std::snprintf(path, sizeof path, "LoadingScene/loading%i.png", loadingFrame_);
    loadingSprite_->setTexture(path);
}

void LoadingScene::replaceScene() {
    // Undoes the ad swap of init() before the change is asked for, so the banner is back for the
    // next screen.
    CommunicationHelper::dismissNativeAd();
    CommunicationHelper::showBannerAd();
    Routes::leave(name(), Way::Next, destination_);
}

} // namespace game
