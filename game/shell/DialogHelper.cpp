/*
 * Shows yes/no dialogs over a screen and carries out the answers, including what the back key
 * does. createDialogLayer builds every dialog; the show methods differ in the picture, the type
 * and the handler of the yes button. Open dialogs are stacked in openDialogs, newest last, and
 * dialogShowing and dialogType follow the top of that stack. Opening pauses the effects and lowers
 * the music, and each way out has to put back what it needs. The helper must be a child of the
 * screen it serves, because the parent's name tells Routes which screen is being left.
 */
#include "game/shell/DialogHelper.h"

#include "engine/Engine.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBounceOut.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "game/shell/CommunicationHelper.h"
#include "game/shell/FloatAnim.h"
#include "game/shell/MultiRes.h"
#include "game/shell/Routes.h"
#include "game/shell/Sfx.h"
#include "game/shell/StoreKeys.h"

#include <algorithm>
#include <string>

namespace game {

using engine::Engine;
using engine::MenuItem;
using engine::Node;
using engine::Ref;

DialogHelper::DialogHelper() { setName("DialogHelper"); }

Ref<DialogHelper> DialogHelper::create() { return Ref<DialogHelper>(new DialogHelper()); }

DialogHelper::~DialogHelper() {
    if (backKeyListener) {
        // The listener's callback holds a bare pointer to this helper, so it must be gone before
        // the helper is. At shutdown the engine may already be gone, hence the lookup that can
        // give null.
        if (Engine* e = Engine::currentOrNull()) e->eventDispatcher().removeListener(backKeyListener.get());
    }
}

void DialogHelper::enableKeyBack() {
    backKeyEnabled = true;
    // Enabling again after disableKeyBack reuses the listener; a second one would handle each
    // press twice.
    if (backKeyListener) return;
    backKeyListener = engine::EventListenerKeyboard::create();
    backKeyListener->onKeyPressed = [this](engine::KeyCode key) { onBackKeyPressed(key); };
    Engine::current().eventDispatcher().addListenerWithFixedPriority(backKeyListener, kBackKeyPriority);
}

// The listener stays registered and onBackKeyPressed checks the flag, so switching the key on and
// off is cheap.
void DialogHelper::disableKeyBack() { backKeyEnabled = false; }

void DialogHelper::floatAnim(Node* node) { game::floatAnim(node); }

// The yes button's pictures are its base joined to these.
// resources-fragment: ".png" "s.png"
// resources: "Dialogs/%s.png" yes|yess|rate|rates
void DialogHelper::createDialogLayer(int type, const char* titlePicture, const char* yesPictureBase,
                                     ItemCallback callback) {
    // Pausing comes before the pop sound is started, so the pause does not catch that sound.
    Sfx::pauseSounds();
    Sfx::setBgMusicVolume(0.2f);
    Sfx::playsoundeffect("mfx/diapop.mp3", false);
    dialogShowing = true;
    dialogType = type;

    Ref<engine::Layer> dialog = engine::Layer::create();
    dialog->setName("Dialog");
    // The type doubles as the layer's tag, which dismissDialog searches by and forgetDialog reads
    // to restore dialogType.
    addChild(dialog, 1, type);
    // A bare pointer: the child list owns the layer, so the entry has to leave this list before
    // the layer is removed.
    openDialogs.push_back(dialog.get());

    // The sheet covers the screen and takes every tap that misses the buttons.
    Ref<engine::MenuItemImage> sheet = engine::MenuItemImage::create(
        "Dialogs/sheet.png", "Dialogs/sheet.png", [this](MenuItem* item) { sheetClicked(item); });
    MultiRes::doMultiResStretch(sheet);
    Ref<engine::Menu> sheetMenu = engine::Menu::create({sheet.get()});
    sheetMenu->setPosition(MultiRes::getMultiResStretch(320, 480));
    dialog->addChild(sheetMenu, 0);

    Ref<engine::Sprite> title = engine::Sprite::create(titlePicture);
    MultiRes::doMultiResAverage(title);
    title->setPosition(MultiRes::getMultiResStretch(320, 580));
    dialog->addChild(title, 2);
    // Replaces the full size set above with a hundredth of it, from which the title bounces up to
    // full size in 0.2 seconds.
    title->setScale(MultiRes::getMultiResAvg(0.01f));
    title->runAction(engine::EaseBounceOut::create(engine::ScaleTo::create(0.2f, MultiRes::getMultiResAvg(1))));
    floatAnim(title);

    std::string base = yesPictureBase;
    Ref<engine::MenuItemImage> yes = engine::MenuItemImage::create(base + ".png", base + "s.png", std::move(callback));
    Ref<engine::MenuItemImage> no = engine::MenuItemImage::create(
        "Dialogs/no.png", "Dialogs/nos.png", [this](MenuItem* item) { noClicked(item); });
    for (MenuItem* item : {static_cast<MenuItem*>(yes.get()), static_cast<MenuItem*>(no.get())}) {
        MultiRes::doMultiResAverage(item);
        floatAnim(item);
    }
    yes->setName("yes");
    no->setName("no");
    Ref<engine::Menu> buttons = engine::Menu::create({yes.get(), no.get()});
    buttons->alignItemsHorizontallyWithPadding(MultiRes::getMultiResX(100));
    buttons->setPosition(MultiRes::getMultiResStretch(320, 360));
    dialog->addChild(buttons, 1);
    // The buttons start at design height 360 and spring down to 320 in 0.3 seconds.
    buttons->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0),
         engine::EaseElasticOut::create(engine::MoveTo::create(0.3f, MultiRes::getMultiResStretch(320, 320)), 1.0f)}));
}

void DialogHelper::showExitDialog() {
    createDialogLayer(kExit, "Dialogs/exitdialog.png", "Dialogs/yes", [this](MenuItem* i) { exitClicked(i); });
}

void DialogHelper::showRateDialog() {
    // Set once the player has agreed to rate, after which this call does nothing. Answering no
    // stores nothing, so the dialog can come again.
    if (Engine::current().store().getBool(keys::kRateUs)) return;
    createDialogLayer(kRate, "Dialogs/ratedialog.png", "Dialogs/rate", [this](MenuItem* i) { rateUSClicked(i); });
}

void DialogHelper::showRestartDialog() {
    createDialogLayer(kRestart, "Dialogs/restartdialog.png", "Dialogs/yes",
                      [this](MenuItem* i) { restartClicked(i); });
}

void DialogHelper::showMainMenuDialog() {
    // Remembered for the back key, which offers the exit dialog from now on.
    mainMenuAsked = true;
    createDialogLayer(kMainMenu, "Dialogs/mainmenudialog.png", "Dialogs/yes",
                      [this](MenuItem* i) { mainmenuClicked(i); });
}

void DialogHelper::showFBLikeDialog() {
    createDialogLayer(kLike, "Dialogs/fbdialog.png", "Dialogs/yes", [this](MenuItem* i) { fbLikeClicked(i); });
}

void DialogHelper::showMoreAppsDialog() {
    createDialogLayer(kMoreApps, "Dialogs/moreappsdialog.png", "Dialogs/yes",
                      [this](MenuItem* i) { moreAppsClicked(i); });
}

// Without a parent the name is empty.
std::string DialogHelper::screenName() const { return parent() ? parent()->name() : std::string(); }

// Climbs from a button to the direct child of this helper, which is its dialog: no button, its
// menu, the dialog layer. Gives null for a null item or one that is not under this helper.
Node* DialogHelper::dialogLayerOf(MenuItem* item) const {
    for (Node* n = item; n; n = n->parent()) {
        if (n->parent() == this) return n;
    }
    return nullptr;
}

void DialogHelper::forgetDialog(Node* dialogLayer) {
    openDialogs.erase(std::remove(openDialogs.begin(), openDialogs.end(), dialogLayer), openDialogs.end());
    // A dialog opened under another stays open: it becomes the current one again.
    dialogShowing = !openDialogs.empty();
    // With nothing open dialogType keeps its old value, which does no harm because it is read only
    // while dialogShowing is true.
    if (dialogShowing) dialogType = openDialogs.back()->tag();
    // Comes last, since the layer may be destroyed here and its pointer must no longer be in the
    // list.
    removeChild(dialogLayer, true);
}

// The full close, with sounds, music and the closing effect. A null layer removes nothing but
// still brings dialogShowing in line with the list.
void DialogHelper::closeDialog(Node* dialogLayer) {
    if (dialogLayer) forgetDialog(dialogLayer);
    else dialogShowing = !openDialogs.empty();
    // Sounds come back when the last dialog goes; a loop that was started paused because sounds
    // are off stays paused.
    if (!dialogShowing) {
        if (!Sfx::areEffectsOff()) Sfx::resumeSounds();
        Sfx::setBgMusicVolume(1.0f);
    }
    Sfx::playsoundeffect("mfx/diaclose.mp3", false);
}

void DialogHelper::onExit() {
    // A screen that leaves by itself with a dialog open (the clean-up's script runs on under it)
    // must not leave the next screens' music turned down.
    if (dialogShowing) Sfx::setBgMusicVolume(1.0f);
    engine::Layer::onExit();
}

void DialogHelper::dismissDialog(int type) {
    // Searched from the newest, so of two dialogs of one type the upper one goes.
    for (auto it = openDialogs.rbegin(); it != openDialogs.rend(); ++it) {
        if ((*it)->tag() == type) {
            forgetDialog(*it);
            // forgetDialog has erased from the list being walked, so the iterator is no longer
            // valid and the loop must end here.
            return;
        }
    }
}

void DialogHelper::noClicked(MenuItem* sender) {
    // The no of an older dialog, uncovered when a newer one closed, closes that older one.
    Node* layer = sender ? dialogLayerOf(sender) : nullptr;
    // A missing sender, or one outside the dialogs, closes the newest dialog.
    if (!layer && !openDialogs.empty()) layer = openDialogs.back();
    closeDialog(layer);
}

void DialogHelper::exitClicked(MenuItem*) { Engine::current().director().end(); }

void DialogHelper::mainmenuClicked(MenuItem*) {
    // Stops the paused effects for good instead of resuming them, as the screen is being left. It
    // has to precede the click sound, which it would otherwise cut off.
    Sfx::stopAllSounds();
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    Sfx::setBgMusicVolume(1.0f);
    CommunicationHelper::logEvent("Back To MainMenu Scene");
    Routes::leave(screenName(), Way::Home);
}

void DialogHelper::restartClicked(MenuItem*) {
    Sfx::stopAllSounds();
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    Sfx::setBgMusicVolume(1.0f);
    CommunicationHelper::logEvent("Restart Button Clicked");
    Routes::leave(screenName(), Way::Restart);
}

// The rate, like and more-apps answers leave the effects paused, as the dialog opened them.
void DialogHelper::rateUSClicked(MenuItem*) {
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    Sfx::setBgMusicVolume(1.0f);
    // Used instead of closeDialog, so the click is not followed by the closing sound.
    dismissDialog(kRate);
    CommunicationHelper::logEvent("Rate Button Clicked");
    // From now on showRateDialog returns at once.
    Engine::current().store().setBool(keys::kRateUs, true);
    CommunicationHelper::rateApp();
}

void DialogHelper::fbLikeClicked(MenuItem*) {
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    Sfx::setBgMusicVolume(1.0f);
    dismissDialog(kLike);
    CommunicationHelper::logEvent("FBLike Button Clicked");
    Engine::current().store().setBool(keys::kFBLike, true);
    CommunicationHelper::fbLike();
}

void DialogHelper::moreAppsClicked(MenuItem*) {
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    Sfx::setBgMusicVolume(1.0f);
    dismissDialog(kMoreApps);
    CommunicationHelper::logEvent("Moreapps Button Clicked");
    CommunicationHelper::showMoreApps();
}

// Empty on purpose: a tap beside the buttons is swallowed and leaves the dialog open.
void DialogHelper::sheetClicked(MenuItem*) {}

void DialogHelper::onBackKeyPressed(engine::KeyCode) {
    // A helper of a scene that is not on screen (under a pushed scene, or leaving) ignores keys.
    if (!backKeyEnabled || !isRunning()) return;
    if (dialogShowing) {
        // The rate dialog ignores the back key and waits for one of its buttons.
        if (dialogType == kRate) return;
        // Only the top dialog closes, so two stacked dialogs take two presses.
        closeDialog(openDialogs.empty() ? nullptr : openDialogs.back());
        return;
    }
    // The first press with nothing open asks about the main menu, the next closes that dialog, and
    // the one after asks about leaving the game.
    if (mainMenuAsked) showExitDialog();
    else showMainMenuDialog();
}

} // namespace game
