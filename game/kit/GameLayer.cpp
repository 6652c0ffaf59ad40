/*
 * Gives a play screen its shared parts and passes entry and touch events on to virtual handlers. A
 * derived screen calls the building steps from its own setup, with addDialogs before
 * addSettingsMenu, because the menu is handed the dialogs_ pointer as it stands at that moment.
 * Touches go through one listener, which checks touchEnabled_ as a touch begins and converts its
 * location to the layer's points.
 */
#include "game/kit/GameLayer.h"

#include "engine/Engine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "game/shell/BannerStrip.h"
#include "game/shell/DialogHelper.h"
#include "game/shell/SettingsButton.h"
#include "game/shell/Shorthands.h"
#include "game/shell/StoreKeys.h"

namespace game {

using engine::Ref;
using engine::Touch;

Ref<engine::Scene> GameLayer::createScene() {
    return engine::Scene::create();
}

void GameLayer::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    if (enteredBefore_)
        enteredAgain();
    else
        enteredFirstTime();
    // Set after the hook, so the first entry is told apart from later ones.
    enteredBefore_ = true;
}

void GameLayer::saveAsCurrentScreen(const char* name) {
    store().setString(keys::kScene, name);
}

void GameLayer::addBanner() {
    addBannerStrip(this);
}

void GameLayer::addDialogs() {
    Ref<DialogHelper> dialogs = DialogHelper::create();
    addChild(dialogs, kDialogZ, DialogHelper::kSceneTag);
    dialogs->enableKeyBack();
    // A plain pointer is enough here, since the layer's child list holds the node.
    dialogs_ = dialogs.get();
}

void GameLayer::addSettingsMenu(int z, SettingsOwner* owner) {
    Ref<SettingsButton> settings = SettingsButton::create();
    settings->setOwnerScene(owner);
    settings->setDialogHelper(dialogs_);
    addChild(settings, z);
    settings->addSettingsButton();
    settings_ = settings.get();
}

void GameLayer::listenToTouches() {
    using namespace engine;
    Ref<EventListenerTouchOneByOne> listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](const Touch& t) {
        // While touches are disabled, touchBegan isn't even called and the touch is refused. The
        // later callbacks skip the flag, so disabling touches in mid-drag still lets the screen
        // receive the end of that drag.
        return touchEnabled_ && touchBegan(convertToNodeSpace(t.location()));
    };
    listener->onTouchMoved = [this](const Touch& t) { touchMoved(convertToNodeSpace(t.location())); };
    listener->onTouchEnded = [this](const Touch& t) { touchEnded(convertToNodeSpace(t.location())); };
    listener->onTouchCancelled = [this](const Touch& t) { touchCancelled(convertToNodeSpace(t.location())); };
    Engine::current().eventDispatcher().addListenerWithSceneGraphPriority(listener, this);
    touchListener_ = listener;
}

bool GameLayer::touchBegan(engine::Vec2) {
    // Refuses the touch by default, so a screen must override this to receive the other three.
    return false;
}
void GameLayer::touchMoved(engine::Vec2) {}
void GameLayer::touchEnded(engine::Vec2) {}
void GameLayer::touchCancelled(engine::Vec2) {}

} // namespace game
