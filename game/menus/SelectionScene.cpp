/*
 * Lets the player choose a character and stores the choice. The character buttons stand on the
 * same spot in one menu, and showCharacter() makes one of them visible together with the arrow
 * that leads to the other. A tap on a character writes its tag to the store, shuts the character
 * menu and, after a wait, leaves through Routes. init() builds both menus before a tap can arrive,
 * since showCharacter() needs the two of them.
 */
#include "game/menus/SelectionScene.h"

#include "engine/Engine.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "game/kit/Fish.h"
#include "game/shell/BackdropRounds.h"
#include "game/shell/BannerStrip.h"
#include "game/shell/FloatAnim.h"
#include "game/shell/MultiRes.h"
#include "game/shell/Routes.h"
#include "game/shell/SceneWith.h"
#include "game/shell/ScreenPicture.h"
#include "game/shell/Sfx.h"
#include "game/shell/StoreKeys.h"

#include <cstdio>

namespace game {

using engine::Engine;
using engine::MenuItem;
using engine::Ref;

namespace {
constexpr const char* kTapSound = "mfx/btn.mp3";
}

// replaceScene() passes this name to Routes::leave(), so it has to match what Routes expects for
// this screen.
SelectionScene::SelectionScene() { setName("SelectionScene"); }

Ref<engine::Scene> SelectionScene::scene() { return sceneWith(create()); }

Ref<SelectionScene> SelectionScene::create() {
    Ref<SelectionScene> layer(new SelectionScene());
    return layer->init() ? layer : nullptr;
}

bool SelectionScene::init() {
    using namespace engine;
    windowSize = Engine::current().director().winSize();

    addBannerStrip(this);

    Ref<Sprite> bg = ScreenPicture::stretched("SelectionScene/bg.png");
    // Bubble rings of the title screen's kind, 10 in radius.
    constexpr const char* kBubble = "MainMenuScene/bgbubble.png";
    BackdropRounds::addTo(bg, {
                                  {kBubble, {60, 630}, 0.8f},
                                  {kBubble, {80, 664}, 0.5f},
                                  {kBubble, {590, 580}, 1},
                                  {kBubble, {570, 620}, 0.5f},
                              });
    // From back to front the screen is stacked as backdrop -2, fish -1, particle bubbles and title
    // 0, and the two menus 1.
    addChild(bg, -2);

    Ref<ParticleSystem> bubbles = ParticleSystem::create("OceanCleanScene/bubbles1.plist");
    MultiRes::doMultiResMax(bubbles);
    bubbles->setPosition(MultiRes::getMultiResStretch(320, 380));
    addChild(bubbles, 0);

    Ref<Sprite> title = Sprite::create("SelectionScene/text.png");
    MultiRes::doMultiResAverage(title);
    title->setPosition(MultiRes::getMultiResStretch(320, 800));
    addChild(title, 0);

    addCharacters();
    addArrows();

    Ref<Fish> fish = Fish::create();
    addChild(fish, -1);
    fish->addFish();
    return true;
}

void SelectionScene::floatAnim(engine::Node* node) { game::floatAnim(node); }

// resources: "SelectionScene/girl%i.png" 1-2
void SelectionScene::addCharacters() {
    using namespace engine;
    std::vector<MenuItem*> buttons;
    std::vector<Ref<MenuItemImage>> kept; // alive until the menu holds them
    for (int i = 1; i <= kCharacters; ++i) {
        Ref<MenuItemImage> button = MenuItemImage::create("SelectionScene/button.png", "SelectionScene/button.png",
                                                          [this](MenuItem* sender) { characterClicked(sender); });
        MultiRes::doMultiResAverage(button);
        // The number i serves three ends: it picks the girl's picture, it is the tag
        // showCharacter() looks for, and it is the value characterClicked() stores. Renumbering
        // would change what stored choices mean.
        button->setTag(i);
        button->setName("character" + std::to_string(i));
        button->setPosition(MultiRes::getMultiResStretch(320, 280));

        char path[40];
        std::snprintf(path, sizeof path, "SelectionScene/girl%i.png", i);
        Ref<Sprite> girl = Sprite::create(path);
        // The button has no parent yet, so its position counts as a world point. Taken into the
        // button's own space it gives the button's anchor point, whatever its scale, and the girl
        // is placed there.
        girl->setPosition(button->convertToNodeSpace(button->position()));
        button->addChild(girl);

        Ref<Sprite> bench = Sprite::create("SelectionScene/sittingbench.png");
        bench->setPosition(270, 354);
        girl->addChild(bench, -1);
        Ref<Sprite> rays = Sprite::create("MainMenuScene/rays.png");
        rays->setPosition(310, 572);
        rays->setScale(1.5f);
        girl->addChild(rays, -1);
        rays->runAction(RepeatForever::create(RotateBy::create(1.0f, 270)));

        floatAnim(button);
        // The screen opens on character 1, and addArrows() hides the back arrow to match.
        // showCharacter(1) cannot do this here because arrowMenu is not built yet.
        if (i == 2) button->setVisible(false);
        buttons.push_back(button.get());
        kept.push_back(button);
    }
    Ref<Menu> menu = Menu::create(buttons);
    menu->setName("Characters");
    menu->setPosition(0, 0);
    addChild(menu, 1);
    characterMenu = menu.get();
}

void SelectionScene::addArrows() {
    using namespace engine;
    Ref<MenuItemImage> next =
        MenuItemImage::create("btns/next.png", "btns/nexts.png", [this](MenuItem*) { nextClicked(); });
    next->setTag(kNextTag);
    next->setName("next");
    Ref<MenuItemImage> back =
        MenuItemImage::create("btns/back.png", "btns/backs.png", [this](MenuItem*) { prevClicked(); });
    back->setTag(kBackTag);
    back->setName("back");
    back->setVisible(false);
    for (MenuItem* arrow : {static_cast<MenuItem*>(next.get()), static_cast<MenuItem*>(back.get())}) {
        MultiRes::doMultiResAverage(arrow);
        floatAnim(arrow);
    }
    // Back is listed first and so stands on the left. Both arrows take part in this one layout, so
    // hiding either later does not move the other.
    Ref<Menu> menu = Menu::create({back.get(), next.get()});
    menu->setName("Arrows");
    // A gap across the screen follows the screen's width: by the average factor the two arrows
    // would stand wider than a 20:9 phone.
    menu->alignItemsHorizontallyWithPadding(MultiRes::getMultiResX(400));
    menu->setPosition(MultiRes::getMultiResStretch(320, 360));
    addChild(menu, 1);
    arrowMenu = menu.get();
}

// Needs both menus built. Each tag is looked up within its own menu, so an arrow's tag cannot be
// taken for a character's. For shown = 2, character 1 and the next arrow are hidden while
// character 2 and the back arrow appear.
void SelectionScene::showCharacter(int shown) {
    for (int i = 1; i <= kCharacters; ++i) {
        if (engine::Node* character = characterMenu->childByTag(i)) character->setVisible(i == shown);
    }
    if (engine::Node* next = arrowMenu->childByTag(kNextTag)) next->setVisible(shown == 1);
    if (engine::Node* back = arrowMenu->childByTag(kBackTag)) back->setVisible(shown == 2);
}

void SelectionScene::nextClicked() {
    Sfx::playsoundeffect(kTapSound, false);
    // A fixed 2 is enough because the next arrow is shown only beside character 1. A third
    // character would need the current number kept, and new arrow rules in showCharacter().
    showCharacter(2);
}

void SelectionScene::prevClicked() {
    Sfx::playsoundeffect(kTapSound, false);
    showCharacter(1);
}

void SelectionScene::characterClicked(MenuItem* sender) {
    Sfx::playsoundeffect(kTapSound, false);
    // One choice only: the menu takes no second tap while the screen leaves.
    characterMenu->setEnabled(false);
    // Stored at the tap and not on leaving, so whatever the arrows show during the wait does not
    // alter the choice.
    Engine::current().store().setInt(keys::kCharacter, sender->tag());
    // replaceScene() stops all sounds, so without this wait the tap sound would be cut off as soon
    // as it began.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kLeaveDelay), engine::CallFunc::create([this] { replaceScene(); })}));
}

void SelectionScene::replaceScene() {
    Sfx::stopAllSounds();
    Routes::leave(name(), Way::Next);
}

} // namespace game
