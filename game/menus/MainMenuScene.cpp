/*
 * Builds and runs the title screen. create() calls init(), which lays out the picture through
 * initScreen() and then starts the music and the touch listener. After that, timed actions drive
 * the screen: they bring the rating prompt and the laugh, and each bubble books the next one,
 * while update() feeds the grass shader its time. Raw pointers such as plants and bubbleLayer
 * point at children held by the scene tree, so initScreen() sets them before their users run and
 * cleanup() clears them.
 */
#include "game/menus/MainMenuScene.h"

#include "engine/Engine.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "game/kit/Weed.h"
#include "game/shell/BackdropRounds.h"
#include "game/shell/BannerStrip.h"
#include "game/shell/CommunicationHelper.h"
#include "game/shell/DialogHelper.h"
#include "game/shell/FloatAnim.h"
#include "game/shell/MultiRes.h"
#include "game/shell/Routes.h"
#include "game/shell/SceneWith.h"
#include "game/shell/ScreenPicture.h"
#include "game/shell/Sfx.h"
#include "game/shell/StoreKeys.h"
#include "game/shell/Shorthands.h"

#include <cstdio>

namespace game {

using engine::Engine;
using engine::MenuItem;
using engine::Ref;
using engine::Vec2;

// Static, so it outlives a single menu: a new scene hands the shader the sum reached so far and
// the sway goes on without a jump. It grows only in update(), so time spent on other screens is
// not counted.
float MainMenuScene::totalTime = 0;

namespace {
constexpr const char* kMenuMusic = "mfx/menu.mp3";
constexpr const char* kTapSound = "mfx/btn.mp3";
// A popped bubble is marked so a second tap in its last tenth of a second passes it by.
constexpr int kPoppedTag = 1;


// Up by `distance` and back down, eased in and out with rate 2, for ever.
Ref<engine::RepeatForever> bob(float seconds, float distance) {
    using namespace engine;
    // Both moves are relative and cancel out, so the node may be placed anywhere beforehand. One
    // round takes twice `seconds`: bob(1.6f, 15) has the mermaid back down after 3.2 s.
    return RepeatForever::create(Sequence::create({
        EaseInOut::create(MoveBy::create(seconds, {0, distance}), 2.0f),
        EaseInOut::create(MoveBy::create(seconds, {0, -distance}), 2.0f),
    }));
}

Ref<engine::RepeatForever> fadeOutAndIn(float seconds) {
    using namespace engine;
    return RepeatForever::create(Sequence::create({FadeOut::create(seconds), FadeIn::create(seconds)}));
}

Ref<engine::MenuItemImage> button(const char* name, const char* normal, const char* pressed,
                                  engine::MenuItem::Callback callback) {
    Ref<engine::MenuItemImage> item = engine::MenuItemImage::create(normal, pressed, std::move(callback));
    item->setName(name);
    return item;
}

// Swaps the pictures in place, so the item keeps its tag, callback and position. An item of
// another kind, or null, fails the cast and is left alone.
void setPictures(MenuItem* item, const char* normal, const char* pressed) {
    if (auto* image = dynamic_cast<engine::MenuItemImage*>(item)) {
        image->setNormalPicture(normal);
        image->setPressedPicture(pressed);
    }
}
} // namespace

// More than a label: playButtonClicked() passes name() to Routes::leave(), so a new name here
// changes what Routes is asked to leave.
MainMenuScene::MainMenuScene() { setName("MainMenuScene"); }

Ref<engine::Scene> MainMenuScene::scene() { return sceneWith(create()); }

Ref<MainMenuScene> MainMenuScene::create() {
    Ref<MainMenuScene> layer(new MainMenuScene());
    return layer->init() ? layer : nullptr;
}

bool MainMenuScene::init() {
    // The flag is read but not cleared here, because showRateUsDialog() tests it again half a
    // second later and resets it. Clearing it at this point would silence the prompt.
    if (store().getBool(keys::kWasInGamePlay)) CommunicationHelper::showAppLovinInterstitial();
    initScreen();
    CommunicationHelper::loadAdMobBanner();
    CommunicationHelper::logEvent("MainMenu");
    Sfx::loadSounds({kTapSound});
    Sfx::playbgmusic(kMenuMusic);

    // Bubbles are popped under the finger without keeping the touch from the buttons.
    touchListener = engine::EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(false);
    touchListener->onTouchBegan = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
    Engine::current().eventDispatcher().addListenerWithSceneGraphPriority(touchListener, this);
    return true;
}

void MainMenuScene::floatAnim(engine::Node* node) { game::floatAnim(node); }

// resources: "MainMenuScene/Blink/blink%i.png" 1-3
void MainMenuScene::initScreen() {
    using namespace engine;

    addBannerStrip(this);

    Ref<Sprite> bg = ScreenPicture::stretched("MainMenuScene/bg.png");
    // The pearly arch stands on the sand; the bubble ring is 10 in radius.
    constexpr const char* kBubble = "MainMenuScene/bgbubble.png";
    BackdropRounds::addTo(bg, {
                                  {"MainMenuScene/arch.png", {330, 178}, 1, {0.5f, 0}},
                                  {kBubble, {70, 820}, 0.9f},
                                  {kBubble, {92, 856}, 0.5f},
                                  {kBubble, {590, 710}, 1.1f},
                                  {kBubble, {566, 748}, 0.6f},
                                  {kBubble, {46, 540}, 0.7f},
                                  {kBubble, {612, 490}, 0.6f},
                              });
    addChild(bg, 0);
    background = bg.get();

    Ref<Sprite> girl = Sprite::create("MainMenuScene/mermaid.png");
    MultiRes::doMultiResAverage(girl);
    girl->setAnchorPoint({0.5f, 0});
    girl->setPosition(MultiRes::getMultiResStretch(335, 20));
    addChild(girl, 6);
    girl->runAction(bob(1.6f, 15));
    mermaid = girl.get();

    // The blink sits on the mermaid's eyes and shows the open eyes between blinks.
    Ref<Sprite> blink = Sprite::create("MainMenuScene/Blink/blink1.png");
    // Given in the mermaid's own picture coordinates. As her child the blink takes on her scale
    // and her bobbing, so it needs no MultiRes call.
    blink->setPosition(331.5f, 579);
    mermaid->addChild(blink, 5);
    Ref<Animation> blinking = Animation::create();
    blinking->setDelayPerFrame(0.1f);
    TextureCache& textures = Engine::current().textureCache();
    // The list starts and ends on blink1, the picture that stands during the rest. Six frames at
    // 0.1 s make 0.6 s, so with the 2 s wait a blink comes round every 2.6 s. A picture that fails
    // to load is left out, which shortens the blink.
    for (int frame : {1, 2, 3, 3, 2, 1}) {
        char path[48];
        std::snprintf(path, sizeof path, "MainMenuScene/Blink/blink%i.png", frame);
        if (Texture* texture = textures.addImage(path))
            blinking->addSpriteFrame(SpriteFrame::create(Ref<Texture>(texture), Rect(0, 0, 139, 50)));
    }
    blink->runAction(RepeatForever::create(Sequence::create({DelayTime::create(2.0f), Animate::create(blinking)})));

    Ref<Sprite> fish = Sprite::create("MainMenuScene/fish.png");
    MultiRes::doMultiResAverage(fish);
    fish->setPosition(MultiRes::getMultiResStretch(98, 614));
    addChild(fish, 6);
    floatAnim(fish);
    fish->runAction(bob(1.5f, 20));

    Ref<Sprite> logoBar = Sprite::create("MainMenuScene/logobar.png");
    MultiRes::doMultiResMin(logoBar);
    // The bar hangs from the top edge, so its plaque and the logo on it stay under the top strip
    // on every shape: stood on the bottom edge of a tall phone, the min factor would bring them
    // down over the mermaid's face. Where the height sets the min factor it is the same place.
    logoBar->setAnchorPoint({0.5f, 1});
    logoBar->setPosition(MultiRes::getMultiResStretch(320, 960));
    addChild(logoBar, 21);

    Ref<Sprite> logo = Sprite::create("MainMenuScene/logo.png");
    MultiRes::doMultiResMin(logo);
    // The point is in the bar's own coordinates, so the bar must have its scale, anchor and
    // position before this conversion. As a child of the layer and not of the bar, the logo can be
    // drawn above the bottom bar: logo bar 21, bottom bar 22, logo 23.
    logo->setPosition(logoBar->convertToWorldSpace({320, 868}));
    addChild(logo, 23);
    floatAnim(logo);
    Ref<ParticleSystem> welcome = ParticleSystem::create("MainMenuScene/welcome.plist");
    welcome->setPosition(342, 145);
    logo->addChild(welcome, 5);

    Ref<Sprite> bottomBar = Sprite::create("MainMenuScene/bottom bar.png");
    MultiRes::doMultiResStretch(bottomBar);
    bottomBar->setAnchorPoint({0.5f, 0});
    bottomBar->setPosition(MultiRes::getMultiResStretch(320, 0));
    addChild(bottomBar, 22);

    const Vec2 bubblePlaces[] = {{55, 0}, {595, 20}};
    for (Vec2 place : bubblePlaces) {
        Ref<Sprite> bubbles = Sprite::create("MainMenuScene/bubbles2.png");
        MultiRes::doMultiResAverage(bubbles);
        bubbles->setAnchorPoint({0.5f, 0});
        bubbles->setPosition(MultiRes::getMultiResStretch(place.x, place.y));
        addChild(bubbles, 7);
        bubbles->runAction(fadeOutAndIn(1.5f));
    }

    Ref<Sprite> grass = Sprite::create("MainMenuScene/plants.png");
    MultiRes::doMultiResAverage(grass);
    grass->setAnchorPoint({0.5f, 0});
    grass->setPosition(MultiRes::getMultiResStretch(320, 0));
    addChild(grass, 7);
    plants = grass.get();
    addGrassShader();

    addButtons();

    Ref<ParticleSystem> shine = ParticleSystem::create("MainMenuScene/bgshine.plist");
    MultiRes::doMultiResMax(shine);
    shine->setPosition(MultiRes::getMultiResStretch(320, 480));
    addChild(shine, 6);

    Ref<DialogHelper> dialogs = DialogHelper::create();
    addChild(dialogs, 30);
    dialogs->setMainMenuAsked(true);
    dialogs->enableKeyBack();
    dialogHelper = dialogs.get();

    Ref<Weed> weeds = Weed::create();
    addChild(weeds, Weed::kWeedZ);
    weeds->addWeed();

    Ref<Layer> bubbleHolder = Layer::create();
    bubbleHolder->setName("Bubbles");
    addChild(bubbleHolder, 7);
    // Must be set before the first addBubble(), which returns at once without a bubble layer; the
    // chain of bubbles would then never begin.
    bubbleLayer = bubbleHolder.get();
    addBubble();

    Ref<ParticleSystem> rising = ParticleSystem::create("OceanCleanScene/bubbles1.plist");
    MultiRes::doMultiResMax(rising);
    rising->setPosition(MultiRes::getMultiResStretch(320, 380));
    addChild(rising, 8);

    // The wait is an action of this layer, so leaving within half a second drops the prompt, and
    // this scene then leaves the play flag set.
    runAction(Sequence::create(
        {DelayTime::create(kRatePromptDelay), CallFunc::create([this] { showRateUsDialog(); })}));
    runAction(RepeatForever::create(Sequence::create(
        {CallFunc::create([this] { playLaughSound(); }), DelayTime::create(kLaughInterval)})));
}

// Creates the six buttons and hands them to one menu. The local Refs keep the items alive until
// then, as the menu is given plain pointers. Positions are worked out for the layer, which fits
// because the menu itself stands at 0, 0.
void MainMenuScene::addButtons() {
    using namespace engine;

    Ref<MenuItemImage> play = button("play", "MainMenuScene/play.png", "MainMenuScene/plays.png",
                                     [this](MenuItem*) { playButtonClicked(); });
    MultiRes::doMultiResAverage(play);
    play->setPosition(MultiRes::getMultiResStretch(500, 120));
    play->setTag(kPlayTag);
    // ScaleTo sets an absolute scale, so the screen factor has to be part of each target; bare 0.9
    // and 1.0 would lose it. One pulse takes 0.6 s.
    play->runAction(RepeatForever::create(Sequence::create({
        ScaleTo::create(0.3f, MultiRes::getMultiResX(0.9f)),
        ScaleTo::create(0.3f, MultiRes::getMultiResX(1.0f)),
    })));
    Ref<Sprite> rays = Sprite::create("MainMenuScene/rays.png");
    rays->setPosition(75, 85);
    // Order -1 draws the rays behind the button's picture, and as its child they pulse with it. At
    // 270 degrees a second a full turn takes about 1.33 s.
    play->addChild(rays, -1);
    rays->runAction(RepeatForever::create(RotateBy::create(1.0f, 270)));

    Ref<MenuItemImage> music = button("music", "", "", [this](MenuItem* sender) { musicButtonClicked(sender); });
    setMusicButtonSprite(music);
    Ref<MenuItemImage> sound = button("sound", "", "", [this](MenuItem* sender) { soundButtonClicked(sender); });
    setSoundButtonSprite(sound);
    Ref<MenuItemImage> rate = button("rate", "MainMenuScene/rate.png", "MainMenuScene/rates.png",
                                     [this](MenuItem*) { rateUsButtonClicked(); });
    Ref<MenuItemImage> moreGames = button("moregames", "MainMenuScene/moregames.png", "MainMenuScene/moregames.png",
                                          [this](MenuItem*) { moreAppsButtonClicked(); });
    music->setTag(kMusicTag);
    sound->setTag(kSoundTag);
    const float columnY[] = {630, 528, 426, 324};
    MenuItemImage* column[] = {music.get(), sound.get(), rate.get(), moreGames.get()};
    // The four buttons share x 575 and step down by 102, from 630 to 324. Adding one means
    // extending columnY, column and the loop bound together.
    for (size_t i = 0; i < 4; ++i) {
        MultiRes::doMultiResAverage(column[i]);
        column[i]->setPosition(MultiRes::getMultiResStretch(575, columnY[i]));
        floatAnim(column[i]);
    }

    // The glow over more games is a plain picture, not a button of its own.
    Ref<Sprite> glow = Sprite::create("MainMenuScene/moregamess.png");
    glow->setPosition(40.5f, 42);
    moreGames->addChild(glow);
    glow->runAction(RepeatForever::create(Sequence::create({
        FadeOut::create(0.5f),
        DelayTime::create(0.2f),
        FadeIn::create(0.5f),
        DelayTime::create(0.3f),
    })));

    Ref<MenuItemImage> privacy = button("pp", "MainMenuScene/pp.png", "MainMenuScene/pps.png",
                                        [this](MenuItem*) { privacyPolicyClicked(); });
    MultiRes::doMultiResAverage(privacy);
    privacy->setAnchorPoint({0, 0});
    privacy->setPosition(0, 0);

    Ref<Menu> menu = Menu::create({play.get(), music.get(), sound.get(), rate.get(), moreGames.get(), privacy.get()});
    menu->setName("MainMenu");
    menu->setPosition(0, 0);
    addChild(menu, 24);
}

// The grass bends with the time since the first main menu of the run, through the engine's
// standard vertex shader and the fragment shader in the resource folder.
void MainMenuScene::addGrassShader() {
    Ref<engine::ShaderProgram> program = engine::ShaderProgram::createWithFragmentFile(kGrassShader);
    // Without a program the grass stays still and update() is not scheduled, so totalTime does not
    // grow during this visit.
    if (!program) return;
    program->setUniformFloat(kTimeUniform, totalTime);
    plants->setShaderProgram(program.get());
    scheduleUpdate();
}

void MainMenuScene::update(float dt) {
    totalTime += dt;
    if (plants && plants->shaderProgram()) plants->shaderProgram()->setUniformFloat(kTimeUniform, totalTime);
}

// The children go first and the pointers are cleared after them, since removal may free what they
// point at. A null bubbleLayer makes addBubble() and popBubbleAt() return at once, and a null
// plants makes update() skip the shader.
void MainMenuScene::cleanup() {
    removeAllChildren(true);
    plants = nullptr;
    mermaid = nullptr;
    background = nullptr;
    dialogHelper = nullptr;
    bubbleLayer = nullptr;
    engine::Layer::cleanup();
}

void MainMenuScene::playButtonClicked() {
    Sfx::playsoundeffect(kTapSound, false);
    CommunicationHelper::logEvent("Play Button Clicked");
    Routes::leave(name(), Way::Next);
}

void MainMenuScene::musicButtonClicked(MenuItem* sender) {
    Sfx::playsoundeffect(kTapSound, false);
    // `off` is the new state: with music on, isMusicOff() is false, so off becomes true and the
    // music stops. It must be set before setMusicButtonSprite(), which reads the setting back.
    bool off = !Sfx::isMusicOff();
    Sfx::setMusicOff(off);
    // Switching on starts the menu music again from its beginning.
    if (off) Sfx::stopBgMusic();
    else Sfx::playbgmusic(kMenuMusic);
    setMusicButtonSprite(sender);
}

void MainMenuScene::setMusicButtonSprite(MenuItem* item) {
    if (Sfx::isMusicOff()) setPictures(item, "MainMenuScene/mfx-off.png", "MainMenuScene/mfx-offs.png");
    else setPictures(item, "MainMenuScene/mfx.png", "MainMenuScene/mfxs.png");
}

// The setting is flipped before the tap is played, the reverse of musicButtonClicked(), because
// here the new state decides whether there is a tap at all.
void MainMenuScene::soundButtonClicked(MenuItem* sender) {
    bool off = !Sfx::areEffectsOff();
    Sfx::setEffectsOff(off);
    // The tap is heard only when sounds come on.
    if (!off) Sfx::playsoundeffect(kTapSound, false);
    setSoundButtonSprite(sender);
}

void MainMenuScene::setSoundButtonSprite(MenuItem* item) {
    if (Sfx::areEffectsOff()) setPictures(item, "MainMenuScene/sfx-off.png", "MainMenuScene/sfx-offs.png");
    else setPictures(item, "MainMenuScene/sfx.png", "MainMenuScene/sfxs.png");
}

void MainMenuScene::rateUsButtonClicked() {
    Sfx::playsoundeffect(kTapSound, false);
    CommunicationHelper::logEvent("Rate Button Clicked");
    CommunicationHelper::rateApp();
}

void MainMenuScene::moreAppsButtonClicked() {
    Sfx::playsoundeffect(kTapSound, false);
    CommunicationHelper::logEvent("MoreApps Clicked");
    CommunicationHelper::showMoreApps();
}

void MainMenuScene::privacyPolicyClicked() { CommunicationHelper::openPrivacyPolicy(); }

// Runs from the delayed action in initScreen(), by which time dialogHelper is set. Resetting the
// flag first means one round of play brings one prompt at most; later menus stay quiet until the
// flag is set again.
void MainMenuScene::showRateUsDialog() {
    if (!store().getBool(keys::kWasInGamePlay)) return;
    store().setBool(keys::kWasInGamePlay, false);
    int visit = store().getInt(keys::kMMDialog, 1);
    // The count starts at 1 and grows only when a prompt is shown. Prompts 1 and 2 ask for a
    // rating, prompt 3 for a like since 3 % 3 is 0, and 4 and 5 for a rating again.
    if (visit % kLikeEvery == 0) dialogHelper->showFBLikeDialog();
    else dialogHelper->showRateDialog();
    store().setInt(keys::kMMDialog, visit + 1);
}

void MainMenuScene::playLaughSound() { Sfx::playsoundeffect("mfx/laugh.mp3", false); }

// Sends up one bubble and books the next call, so the single call in initScreen() keeps the stream
// going. With 8 s per rise and 0.7 to 1.6 s between starts, about 5 to 12 bubbles are under way if
// none is popped.
void MainMenuScene::addBubble() {
    using namespace engine;
    if (!bubbleLayer) return;
    Random& rand = Engine::current().cRandom();
    // Whole steps are drawn and then scaled: a draw of 13 gives 13 % 5 + 4 = 7, thus size 0.7.
    // Sizes run from 0.4 to 0.8 and x from 50 to 639.
    float size = float(rand.nextCRand() % 5 + 4) / 10.0f;
    float x = float(rand.nextCRand() % 590 + 50);
    float next = float(rand.nextCRand() % 10 + 7) / 10.0f;

    Ref<Sprite> bubble = Sprite::create("MainMenuScene/bubble1.png");
    bubble->setScale(MultiRes::getMultiResAvg(size));
    bubble->setPosition(MultiRes::getMultiResStretch(x, -80));
    bubbleLayer->addChild(bubble);
    // The rise goes from 80 below the layout's bottom edge to 140 above its top at 960. Without
    // RemoveSelf the spent bubbles would pile up in the layer.
    bubble->runAction(
        Sequence::create({MoveTo::create(8.0f, MultiRes::getMultiResStretch(x, 1100)), RemoveSelf::create()}));

    // The wait runs on the layer and not on the bubble: popping a bubble stops all its actions,
    // and with the wait among them the stream would end.
    bubbleLayer->runAction(
        Sequence::create({DelayTime::create(next), CallFunc::create([this] { addBubble(); })}));
}

bool MainMenuScene::popBubbleAt(Vec2 worldPoint) {
    using namespace engine;
    if (!bubbleLayer) return false;
    // A bubble's boundingBox() is in its parent's coordinates, so the window point is first
    // brought into the space of bubbleLayer.
    Vec2 point = bubbleLayer->convertToNodeSpace(worldPoint);
    const auto& bubbles = bubbleLayer->children();
    // Front-most first: later children are drawn over earlier ones.
    for (auto it = bubbles.rbegin(); it != bubbles.rend(); ++it) {
        auto* bubble = dynamic_cast<Sprite*>(it->get());
        // A popped bubble is skipped and does not end the search, so a live one behind it can
        // still be hit.
        if (!bubble || bubble->tag() == kPoppedTag || !bubble->boundingBox().containsPoint(point)) continue;
        Sfx::playsoundeffect("mfx/bubblepop.mp3", false);
        // This halts the rise and also drops the RemoveSelf at its end, so the sequence below must
        // bring its own or the burst picture would stay.
        bubble->stopAllActions();
        bubble->setTag(kPoppedTag);
        bubble->setTexture("MainMenuScene/pop.png");
        bubble->runAction(Sequence::create({DelayTime::create(0.1f), RemoveSelf::create()}));
        return true;
    }
    return false;
}

bool MainMenuScene::onTouchBegan(const engine::Touch& touch) {
    popBubbleAt(touch.location());
    // Nothing follows the finger, so the touch is not claimed.
    return false;
}

} // namespace game
