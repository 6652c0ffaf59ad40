/*
 * Plays a scripted cleaning scene as a chain of timed actions and taps. showPopup slides in
 * message 1, which leads to showHelp and an enabled cork; corkClicked stops the drain, clears the
 * dirty water and, after a praise, brings the garbage help, which ends in enableTouch. From there
 * onTouchBegan and removeGarbage take the pieces away until the last one leads through
 * doneRemovingGarbage to message 2 and replaceScene. Steps hand over through callbacks placed in
 * the sequences, so a stopped sequence also stops what would follow it. picking gates the touches,
 * and pickedCount tells when the picking is done and whether a hint is still due.
 */
#include "game/minigames/OceanCleanScene.h"

#include "engine/Engine.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/Blink.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseElasticIn.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "game/kit/Fish.h"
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
#include "game/shell/SettingsButton.h"
#include "game/shell/Sfx.h"
#include "game/shell/StoreKeys.h"
#include "game/shell/Shorthands.h"

#include <algorithm>
#include <cstdio>

namespace game {

using engine::Engine;
using engine::MenuItem;
using engine::Node;
using engine::Ref;
using engine::Vec2;

namespace {
constexpr const char* kBackground = "OceanCleanScene/bg.png";
constexpr const char* kMessage1Voice = "OceanCleanScene/sounds/message 1.mp3";
constexpr const char* kMessage2Voice = "OceanCleanScene/sounds/message 2.mp3";
constexpr const char* kTapHelpVoice = "OceanCleanScene/sounds/tap msg popup.mp3";
constexpr const char* kGarbageHelpVoice = "OceanCleanScene/sounds/collect garbage.mp3";
constexpr const char* kChimeIn = "mfx/chime3.mp3";
constexpr const char* kChimeOut = "mfx/chime2.mp3";

// The bar rests with its bottom edge on the screen's and hides this far below it.
constexpr float kBarHiddenY = -505;
constexpr float kBarSlide = 1.0f;
// The action tag of a message bar's own script, stopped when the bar is dismissed.
constexpr int kBarScriptTag = 41;

// Home positions of the eight pieces of garbage, in design points.
constexpr Vec2 kGarbageHomes[OceanCleanScene::kGarbageCount] = {
    {476, 788}, {540, 640}, {376, 235}, {545, 107}, {182, 60}, {292, 760}, {430, 432}, {140, 310},
};

engine::ActionManager& actions() {
    return Engine::current().actionManager();
}
} // namespace

OceanCleanScene::OceanCleanScene() {
    setName("OceanCleanScene");
}

// Out of line for the listener's complete type; the node's own destructor removes the listener.
OceanCleanScene::~OceanCleanScene() = default;

Ref<engine::Scene> OceanCleanScene::scene() { return sceneWith(create()); }

Ref<OceanCleanScene> OceanCleanScene::create() {
    Ref<OceanCleanScene> layer(new OceanCleanScene());
    return layer->init() ? layer : nullptr;
}

bool OceanCleanScene::init() {
    addBannerStrip(this);

    Sfx::playbgmusic("mfx/ocean.mp3");
    Sfx::setEffectsMusicVolume(1.0f);

    windowSize = Engine::current().director().winSize();
    store().setBool(keys::kWasInGamePlay, true);

    // The order matters: addSeweragePipe places the hand and showPopup shows the full-screen
    // button, and initScreen creates both.
    initScreen();
    addSeweragePipe();
    addGarbage();
    showPopup(1);

    loadSounds();
    picking = false;
    pickedCount = 0;
    CommunicationHelper::showAdMobInterstitial(1);
    return true;
}

void OceanCleanScene::loadSounds() {
    Sfx::loadSounds({kMessage1Voice, kMessage2Voice, kGarbageHelpVoice, kTapHelpVoice});
}

void OceanCleanScene::floatAnim(Node* node) {
    // The qualifier is needed: inside the class the bare name finds this method, which would call
    // itself without end.
    game::floatAnim(node);
}

void OceanCleanScene::initScreen() {
    using namespace engine;

    Ref<Sprite> bg = ScreenPicture::stretched(kBackground);
    using Round = BackdropRounds;
    Round::addTo(bg, {
                         {"OceanCleanScene/Sand/1.png", {420, 54}},
                         {"OceanCleanScene/Sand/2.png", {86, 34}},
                         {"OceanCleanScene/Sand/3.png", {600, 30}},
                         {"OceanCleanScene/Sand/4.png", {330, 20}},
                         {"OceanCleanScene/Sand/5.png", {250, 16}},
                         Round::bubble(560, 780, 10),
                         Round::bubble(590, 820, 6),
                         Round::bubble(110, 280, 8),
                         Round::bubble(90, 240, 5),
                         Round::bubble(600, 530, 9),
                         Round::bubble(180, 750, 5),
                         Round::bubble(420, 840, 6),
                         Round::bubble(520, 400, 5),
                     });
    addChild(bg, 0);

    // A touch area over the whole screen, the background's box, drawing nothing: it takes the taps
    // that dismiss a message bar.
    Ref<MenuItem> screenButton = MenuItem::create([this](MenuItem*) { skipHelp(); });
    screenButton->setName("fullScreenButton");
    // The item has no picture to take its size from, so it borrows the background's and is
    // stretched over the screen.
    screenButton->setContentSize(bg->contentSize());
    MultiRes::doMultiResStretch(screenButton);
    Ref<Menu> screenMenu = Menu::create({screenButton.get()});
    screenMenu->setPosition(MultiRes::getMultiResStretch(320, 480));
    addChild(screenMenu, 20);
    fullScreenButton = screenButton.get();

    Ref<ParticleSystem> bubbles = ParticleSystem::create("OceanCleanScene/bubbles1.plist");
    MultiRes::doMultiResMax(bubbles);
    bubbles->setPosition(MultiRes::getMultiResStretch(320, 380));
    addChild(bubbles, 5);

    Ref<Sprite> dirtyWater = Sprite::create("OceanCleanScene/dirt.png");
    MultiRes::doMultiResStretch(dirtyWater);
    dirtyWater->setPosition(MultiRes::getMultiResStretch(320, 400));
    // Z order 2 lays the dirt over the fish, the garbage, the weed and the pipe, which sit at 0
    // and 1, while the hand at 3 stays in front of it.
    addChild(dirtyWater, 2);
    dirt = dirtyWater.get();

    Ref<Sprite> pointer = Sprite::create("OceanCleanScene/hand.png");
    pointer->setName("hand");
    MultiRes::doMultiResAverage(pointer);
    addChild(pointer, 3);
    // Stays hidden until the tap help has been read out; showHelp then shows it and starts its
    // blinking.
    pointer->setVisible(false);
    hand = pointer.get();

    Ref<DialogHelper> dialogs = DialogHelper::create();
    addChild(dialogs, kDialogZ, DialogHelper::kSceneTag);
    dialogs->enableKeyBack();
    dialogHelper = dialogs.get();

    Ref<SettingsButton> settings = SettingsButton::create();
    addChild(settings, kSettingsZ);
    settings->setDialogHelper(dialogHelper);
    settings->addSettingsButton();
    settingsButton = settings.get();

    // The flag flips on every visit, so every second visit offers the skip button.
    bool played = store().getBool(keys::kOceanScenePlayed, false);
    store().setBool(keys::kOceanScenePlayed, !played);
    if (played) {
        Ref<MenuItemImage> skip = MenuItemImage::create("btns/skip.png", "btns/skips.png",
                                                        [this](MenuItem*) { skipButtonClicked(); });
        skip->setName("skip");
        MultiRes::doMultiResAverage(skip);
        Ref<Menu> skipMenu = Menu::create({skip.get()});
        skipMenu->setPosition(MultiRes::getMultiResStretch(590, 800));
        // Shares z order 20 with the full-screen button's menu but is added later, so it lies in
        // front of it and stays within reach while a message is up.
        addChild(skipMenu, 20);
        floatAnim(skip);
        skipButton = skip.get();
    }

    Ref<Fish> fish = Fish::create();
    addChild(fish, 0);
    fish->addFish();

    Ref<Weed> weed = Weed::create();
    weed->setPosition(0, -70);
    addChild(weed, 1);
    weed->addWeed();
}

// resources: "OceanCleanScene/drainage%i.png" 1-2
void OceanCleanScene::addSeweragePipe() {
    using namespace engine;

    Ref<Sprite> pipe = Sprite::create("OceanCleanScene/pipe.png");
    pipe->setName("pipe");
    MultiRes::doMultiResAverage(pipe);
    // Anchored at the middle of its left side, so the pipe grows out of the screen's left edge at
    // x = 0 whatever its scale.
    pipe->setAnchorPoint({0, 0.5f});
    pipe->setPosition(MultiRes::getMultiResStretch(0, 560));
    addChild(pipe, 1);

    Ref<MenuItemImage> cork = MenuItemImage::create("OceanCleanScene/cork.png", "OceanCleanScene/cork.png",
                                                    [this](MenuItem*) { corkClicked(); });
    cork->setName("cork");
    cork->setPosition(79, 97);
    // The cork cannot be pulled until showHelp(1) enables it, so the player hears the instruction
    // first.
    cork->setEnabled(false);
    Ref<Menu> corkMenu = Menu::create({cork.get()});
    // With the menu at the pipe's origin, the cork's position counts in the pipe's own coordinates
    // and follows the pipe's scale.
    corkMenu->setPosition(0, 0);
    pipe->addChild(corkMenu);
    corkButton = cork.get();

    // Has to follow the pipe's scaling and placing, since the point is taken through its
    // transform. The world point is used as a position in the layer, which is right as long as the
    // layer itself is not moved or scaled.
    hand->setPosition(pipe->convertToWorldSpace({100, 70}));

    Ref<Sprite> water = Sprite::create("OceanCleanScene/drainage1.png");
    water->setName("drainage");
    water->setPosition(276, -25);
    // The tag holds the number of the frame on show. The loop below reads it, swaps 1 for 2 or 2
    // for 1, and writes it back every 0.15 s, so no member is needed for it.
    water->setTag(1);
    pipe->addChild(water, -1);
    drainage = water.get();
    drainage->runAction(RepeatForever::create(Sequence::create({
        wait(0.15f),
        CallFunc::create([](Node* node) {
            int frame = node->tag() == 1 ? 2 : 1;
            char path[48];
            std::snprintf(path, sizeof path, "OceanCleanScene/drainage%i.png", frame);
            static_cast<Sprite*>(node)->setTexture(path);
            node->setTag(frame);
        }),
    })));
}

// resources: "OceanCleanScene/Garbage/%i.png" 1-8
// resources: "OceanCleanScene/Garbage/Glow/%i.png" 1-8
void OceanCleanScene::addGarbage() {
    using namespace engine;
    for (int i = 1; i <= kGarbageCount; ++i) {
        // Pictures count from 1 and the table from 0: piece 3 takes entry 2, the design point
        // (376, 235).
        Vec2 home = MultiRes::getMultiResStretch(kGarbageHomes[i - 1].x, kGarbageHomes[i - 1].y);
        char path[48];
        std::snprintf(path, sizeof path, "OceanCleanScene/Garbage/%i.png", i);
        Ref<Sprite> piece = Sprite::create(path);
        piece->setName("garbage" + std::to_string(i));
        MultiRes::doMultiResAverage(piece);
        piece->setPosition(home);
        addChild(piece, 0);
        floatAnim(piece);
        piece->setTag(kGarbageTag);
        // The list holds the pieces still to be picked; removeGarbage takes a piece out as soon as
        // it is tapped, before its animation ends.
        garbageList.push_back(piece);

        std::snprintf(path, sizeof path, "OceanCleanScene/Garbage/Glow/%i.png", i);
        Ref<Sprite> glow = Sprite::create(path);
        // The home point is in the layer's coordinates and the glow is a child of the piece, so it
        // is converted through world space into the piece's own. The piece must be placed and
        // scaled before this.
        glow->setPosition(piece->convertToNodeSpace(convertToWorldSpace(home)));
        // Fully transparent until showGarbageHelp makes it pulse.
        glow->setOpacity(0);
        piece->addChild(glow, -1, kGlowTag);
    }
}

// resources: "OceanCleanScene/message%i.png" 1-2
// resources: "OceanCleanScene/mermaid%i.png" 1-2
void OceanCleanScene::showPopup(int n) {
    using namespace engine;
    // skipHelp reads this number to know whether dismissing the bar should also end the scene.
    popupNumber = n;
    fullScreenButton->setVisible(true);

    Ref<Sprite> bar = Sprite::create("OceanCleanScene/textbar.png");
    bar->setName("messageBar");
    bar->setAnchorPoint({0.5f, 0});
    bar->setPosition(MultiRes::getMultiResStretch(320, kBarHiddenY));
    MultiRes::doMultiResMin(bar);
    addChild(bar, 5, kMessageBarTag);

    char path[48];
    std::snprintf(path, sizeof path, "OceanCleanScene/message%i.png", n);
    Ref<Sprite> text = Sprite::create(path);
    text->setPosition(457, 100);
    bar->addChild(text, 1);
    std::snprintf(path, sizeof path, "OceanCleanScene/mermaid%i.png", n);
    Ref<Sprite> mermaid = Sprite::create(path);
    mermaid->setAnchorPoint({0, 0});
    mermaid->setPosition(0, 0);
    bar->addChild(mermaid);

    // playPopupMsgSound reads the number back from the store when the bar has arrived, so it must
    // be written before the script gets there.
    store().setInt(keys::kPopupNum, n);

    // The voice starts 1.3 s in, after the pause of 0.3 s and the slide of 1 s. The full-screen
    // button goes before the bar slides out, so a tap can no longer dismiss a bar that is already
    // leaving. showHelp is called before RemoveSelf because removing the bar ends this script.
    Ref<Sequence> script = Sequence::create({
        wait(0.3f),
        call([] { Sfx::playsoundeffect(kChimeIn, false); }),
        EaseOut::create(MoveTo::create(kBarSlide, MultiRes::getMultiResStretch(320, 0)), 1.25f),
        call([this] { playPopupMsgSound(); }),
        wait(kMessageStay),
        call([] { Sfx::playsoundeffect(kChimeOut, false); }),
        call([this] { fullScreenButton->setVisible(false); }),
        MoveTo::create(kBarSlide, MultiRes::getMultiResStretch(320, kBarHiddenY)),
        wait(0.5f),
        call([this] { showHelp(1); }),
        RemoveSelf::create(),
    });
    script->setTag(kBarScriptTag);
    bar->runAction(script);

    // This timer runs on the layer, not on the bar, so dismissing the bar does not stop it. When
    // skipHelp adds its own timer, the first to fire leaves and the leaving flag stops the other.
    if (n == 2) runAction(Sequence::create({wait(kLeaveAfterMessage2), call([this] { replaceScene(); })}));
}

void OceanCleanScene::playPopupMsgSound() {
    // A number other than 1 selects the second voice. The handle is kept so that skipHelp can cut
    // the voice off.
    const char* voice = store().getInt(keys::kPopupNum, 1) == 1 ? kMessage1Voice : kMessage2Voice;
    messageSound = Sfx::playsoundeffect(voice, false);
}

void OceanCleanScene::skipHelp() {
    using namespace engine;
    ++tapCount;
    // A message is dismissed by two taps within kDoubleTapWindow. The first makes the count 1 and
    // starts a timer that sets it back to 0; a second tap before that makes it 2 and goes on
    // below. If the timer fires first, the next tap counts as a first one again.
    if (tapCount != 2) {
        runAction(Sequence::create({wait(kDoubleTapWindow), call([this] { tapCount = 0; })}));
        return;
    }
    Sfx::stopSound(messageSound);
    fullScreenButton->setVisible(false);
    if (Node* bar = childByTag(kMessageBarTag)) {
        // The bar's own script ends here rather than when the bar goes: a bar dismissed while it
        // still slides in must neither keep sliding up nor start its voice after it has left.
        bar->stopActionByTag(kBarScriptTag);
        // Repeats the end of the script that was just stopped, including showHelp(1). Without that
        // call, dismissing message 1 would leave the cork disabled and the scene stuck.
        bar->runAction(Sequence::create({
            call([] { Sfx::playsoundeffect(kChimeOut, false); }),
            MoveTo::create(kBarSlide, MultiRes::getMultiResStretch(320, kBarHiddenY)),
            wait(0.5f),
            call([this] { showHelp(1); }),
            RemoveSelf::create(),
        }));
    }
    if (popupNumber == 2)
        runAction(Sequence::create({wait(kLeaveAfterDismissal), call([this] { replaceScene(); })}));
}

void OceanCleanScene::showHelp(int kind) {
    using namespace engine;
    // Both kinds share one count. Counting from zero, the tap help after message 1 and the garbage
    // help after the water clears pass; the call at the end of message 2's bar is the third and is
    // dropped, so the tap help does not appear again.
    if (helpCount++ >= 2) return;

    Ref<Sprite> help =
        Sprite::create(kind == 1 ? "OceanCleanScene/trurnofftaptext.png" : "OceanCleanScene/garbagetext.png");
    help->setName(kind == 1 ? "tapHelp" : "garbageHelp");
    help->setPosition(MultiRes::getMultiResStretch(320, 500));
    addChild(help, 5);
    help->setScale(MultiRes::getMultiResAvg(0.01f));

    Ref<FiniteTimeAction> grow =
        EaseElasticOut::create(ScaleTo::create(0.5f, MultiRes::getMultiResAvg(1)), 1.5f);
    Ref<FiniteTimeAction> shrink =
        EaseElasticIn::create(ScaleTo::create(0.5f, MultiRes::getMultiResAvg(0)), 1.5f);
    if (kind == 1) {
        // The cork and the hand come to life 2.5 s in, after 0.5 s of growing and 2 s for the
        // voice, just before the text shrinks away.
        help->runAction(Sequence::create({
            grow,
            call([] { Sfx::playsoundeffect(kTapHelpVoice, false); }),
            wait(2.0f),
            call([this] {
                hand->setVisible(true);
                // One round takes 2.35 s: two blinks in 0.85 s, then hidden for 1.5 s. The loop
                // never ends by itself; later steps pause and resume it.
                hand->runAction(RepeatForever::create(
                    Sequence::create({Blink::create(0.85f, 2), Hide::create(), wait(1.5f)})));
                corkButton->setEnabled(true);
            }),
            shrink,
            RemoveSelf::create(),
        }));
    } else {
        // The voice gets 4 s here, so picking opens 4.5 s after the text appears.
        help->runAction(Sequence::create({
            grow,
            call([] { Sfx::playsoundeffect(kGarbageHelpVoice, false); }),
            wait(4.0f),
            call([this] { enableTouch(); }),
            shrink,
            RemoveSelf::create(),
        }));
    }
}

void OceanCleanScene::corkClicked() {
    using namespace engine;
    // Disabled first, so a second tap cannot start the draining and the praise twice.
    corkButton->setEnabled(false);
    corkButton->runAction(RotateTo::create(2.0f, -180));
    Sfx::playsoundeffect("mfx/tap.mp3", false);

    // The blink is paused, not stopped, because enableTouch resumes the same loop for the garbage.
    // Hiding is a separate step: a paused blink could otherwise freeze with the hand in view.
    actions().pauseTarget(hand);
    hand->setVisible(false);

    // The fade runs beside the endless frame swap, so the water keeps flowing while it disappears.
    // It lasts from 2 s to 4 s after the tap.
    drainage->runAction(Sequence::create({wait(2.0f), FadeOut::create(2.0f)}));
    // The chime comes at 2 s and the dirt fades from 4 s to 6 s, once the drain has run dry. Then
    // the praise appears, and it calls showHelp(2) when it has shrunk.
    dirt->runAction(Sequence::create({
        wait(2.0f),
        call([] { Sfx::playsoundeffect(kChimeOut, false); }),
        wait(2.0f),
        FadeOut::create(2.0f),
        call([this] {
            showPraise("OceanCleanScene/welldone.png", {158.5f, 32.5f},
                       "OceanCleanScene/sounds/well done.mp3", 0.5f, [this] { showHelp(2); });
        }),
    }));
}

// Pops a picture up with turning rays behind it, then hands over to next. That happens after 0.5 s
// of growing, the stay, 0.5 s of shrinking and 0.1 s of rest: 1.6 s for a stay of 0.5 and 1.85 s
// for 0.75. raysAt is in the picture's own coordinates, so the rays grow and shrink with it.
void OceanCleanScene::showPraise(const char* picture, Vec2 raysAt, const char* voice, float stay,
                                 std::function<void()> next) {
    using namespace engine;
    Ref<Sprite> praise = Sprite::create(picture);
    praise->setName("praise");
    praise->setPosition(MultiRes::getMultiResStretch(320, 480));
    praise->setScale(MultiRes::getMultiResAvg(0.25f));
    addChild(praise, 5);

    Ref<Sprite> rays = Sprite::create("MainMenuScene/rays.png");
    rays->setPosition(raysAt);
    praise->addChild(rays, -1);
    rays->runAction(RepeatForever::create(RotateBy::create(1.0f, 270)));

    Sfx::playsoundeffect("mfx/goodjob.mp3", false);
    Sfx::playsoundeffect(voice, false);

    praise->runAction(Sequence::create({
        EaseElasticOut::create(ScaleTo::create(0.5f, MultiRes::getMultiResAvg(1)), 2.0f),
        wait(stay),
        EaseElasticIn::create(ScaleTo::create(0.5f, 0), 1.5f),
        wait(0.1f),
        call(std::move(next)),
        RemoveSelf::create(),
    }));
}

void OceanCleanScene::enableTouch() {
    // The listener is made once; a repeated call only reopens picking and shows the hand again.
    if (!touchListener) {
        touchListener = engine::EventListenerTouchOneByOne::create();
        touchListener->setSwallowTouches(false);
        touchListener->onTouchBegan = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
        touchListener->onTouchEnded = [](const engine::Touch&) {};
        touchListener->onTouchCancelled = [](const engine::Touch&) {};
        Engine::current().eventDispatcher().addListenerWithSceneGraphPriority(touchListener, this);
    }
    picking = true;
    // Beside the home of the third piece, (376, 235), as an example of what to tap.
    hand->setPosition(MultiRes::getMultiResStretch(395, 208));
    // Takes up the blink loop that corkClicked paused.
    actions().resumeTarget(hand);
    hand->setVisible(true);
}

// Takes at most one piece per touch; where boxes overlap, the earlier one in the list wins.
// picking stays false until the piece's shrinking ends, 0.5 s later, so quick taps in between are
// ignored.
bool OceanCleanScene::onTouchBegan(const engine::Touch& touch) {
    if (!picking) return false;
    // Touches come in window points with the origin at the bottom left, as the pieces are placed.
    Vec2 point = convertToNodeSpace(touch.location());
    for (const Ref<engine::Sprite>& piece : garbageList) {
        if (piece->boundingBox().containsPoint(point)) {
            picking = false;
            removeGarbage(piece.get());
            // The loop has to end here: removeGarbage erases from garbageList, which invalidates
            // the iterators it runs on.
            break;
        }
    }
    return true;
}

void OceanCleanScene::removeGarbage(engine::Sprite* piece) {
    using namespace engine;
    auto kept = std::find_if(garbageList.begin(), garbageList.end(),
                             [piece](const Ref<Sprite>& entry) { return entry.get() == piece; });
    // A piece no longer in the list has been picked already and must not be counted again.
    if (kept == garbageList.end()) return;

    Sfx::playsoundeffect("mfx/pick.mp3", false);
    piece->runAction(Sequence::create({
        ScaleTo::create(0.15f, MultiRes::getMultiResAvg(1.3f)),
        wait(0.1f),
        ScaleTo::create(0.25f, 0),
        // The flag comes back in the same step that takes the piece away; the removal ends the
        // piece's actions, so it goes last.
        CallFunc::create([this](Node* node) {
            picking = true;
            node->removeFromParent();
        }),
    }));

    Ref<ParticleSystem> sparkle = ParticleSystem::create("Jigsaw/puzzlepeice.plist");
    sparkle->setName("sparkle");
    // A short burst: it leaves the scene once its last particle has died.
    sparkle->setAutoRemoveOnFinish(true);
    sparkle->setPosition(piece->position());
    addChild(sparkle, 5);

    // Only the list lets go here. The layer still holds the piece as a child, which keeps it alive
    // for the rest of its shrinking.
    garbageList.erase(kept);

    ++pickedCount;
    if (pickedCount == kGarbageCount) {
        picking = false;
        runAction(Sequence::create({wait(kPraiseAfterLastPick), call([this] { doneRemovingGarbage(); })}));
    } else {
        // The count is captured by value, so the delayed call can tell whether another piece has
        // been picked since. After the third pick it carries 3; if pickedCount is 4 by the time it
        // fires, that hint lapses and the newer one takes over.
        int picked = pickedCount;
        runAction(Sequence::create({wait(kHintDelay), call([this, picked] { showGarbageHelp(picked); })}));
    }

    // The hand goes at each pick and is not brought back for the next piece; from then on the glow
    // does the hinting.
    actions().pauseTarget(hand);
    hand->setVisible(false);
}

void OceanCleanScene::showGarbageHelp(int n) {
    using namespace engine;
    // The check for an empty list also protects the modulo below from dividing by zero.
    if (pickedCount != n || garbageList.empty()) return;
    // Any remaining piece may be chosen: with five left, a draw of 17 gives index 2.
    Sprite* piece = garbageList[Engine::current().random().next() % garbageList.size()].get();
    if (Node* glow = piece->childByTag(kGlowTag)) {
        // A piece lit again keeps one pulse, not two fighting over its opacity.
        glow->stopAllActions();
        // One pulse takes 1.9 s and repeats until the piece is taken away, its glow with it. A
        // later hint may light a second piece beside it.
        glow->runAction(RepeatForever::create(
            Sequence::create({FadeIn::create(0.75f), wait(0.2f), FadeOut::create(0.75f), wait(0.2f)})));
    }
}

void OceanCleanScene::doneRemovingGarbage() {
    // Message 2 follows once the praise has shrunk, 1.85 s after it appears, and showPopup(2) also
    // sets the timer that leaves the scene.
    showPraise("OceanCleanScene/goodjob.png", {147, 32.5f}, "OceanCleanScene/sounds/good job.mp3", 0.75f,
               [this] { showPopup(2); });
}

void OceanCleanScene::skipButtonClicked() {
    // Checked before the sounds are touched, so a tap made while the scene is already leaving
    // neither silences anything nor clicks.
    if (leaving) return;
    // Stops the sounds before the click is played; the other way round the click would be cut off
    // too.
    Sfx::stopAllSounds();
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    replaceScene();
}

void OceanCleanScene::replaceScene() {
    // The skip button, message 2's timer and the timer after its dismissal can each get here, and
    // the flag lets only the first one leave.
    if (leaving) return;
    leaving = true;
    Routes::leave(name(), Way::Next);
}

} // namespace game
