/*
 * Builds a settings toggle that slides a drop-down of six buttons in and out, and a next button
 * that moves along with it. addSettingsButton() creates the three menus and keeps plain pointers
 * to them, so it has to run before the click handlers and closeMenu(). The toggle's handler
 * animates and tracks the open state, while the other handlers pass their work to the sound
 * switches, dialog helper, routes or owner screen. Photos taken here end in savePhoto(), which
 * also gives the camera button back.
 */
#include "game/shell/SettingsButton.h"

#include "engine/Engine.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackIn.h"
#include "engine/actions/EaseElasticIn.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/MessageBox.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "game/shell/BackdropRounds.h"
#include "game/shell/CommunicationHelper.h"
#include "game/shell/DialogHelper.h"
#include "game/shell/FloatAnim.h"
#include "game/shell/MultiRes.h"
#include "game/shell/RateAndLike.h"
#include "game/shell/Routes.h"
#include "game/shell/ScreenPicture.h"
#include "game/shell/SettingsOwner.h"
#include "game/shell/Sfx.h"

namespace game {

using engine::Engine;
using engine::MenuItem;
using engine::Ref;

namespace {

Ref<engine::MenuItemImage> button(const char* normal, const char* pressed, engine::MenuItemImage::Callback cb) {
    Ref<engine::MenuItemImage> item = engine::MenuItemImage::create(normal, pressed, std::move(cb));
    MultiRes::doMultiResAverage(item);
    return item;
}

void setPictures(MenuItem* sender, const char* normal, const char* pressed) {
    // Anything that is not a picture item, null included, fails the cast and is left alone.
    if (auto* item = dynamic_cast<engine::MenuItemImage*>(sender)) {
        item->setNormalPicture(normal);
        item->setPressedPicture(pressed);
    }
}
} // namespace

SettingsButton::SettingsButton() { setName("SettingsButton"); }

Ref<SettingsButton> SettingsButton::create() {
    Ref<SettingsButton> layer(new SettingsButton());
    layer->windowSize = Engine::current().director().winSize();
    return layer;
}

void SettingsButton::floatAnim(engine::Node* node) { game::floatAnim(node); }

void SettingsButton::addSettingsButton() {
    // Each state's pressed picture is the other state's normal one. The items get an empty
    // callback because the toggle's own callback does the work.
    Ref<engine::MenuItemImage> closed = button("btns/settings.png", "btns/settingss.png", {});
    Ref<engine::MenuItemImage> open = button("btns/settingss.png", "btns/settings.png", {});
    Ref<engine::MenuItemToggle> toggle =
        engine::MenuItemToggle::create({closed, open}, [this](MenuItem*) { settingsButtonClicked(); });
    toggle->setName("settings");
    settingsToggle = toggle.get();
    Ref<engine::Menu> menu = engine::Menu::create({toggle.get()});
    menu->setPosition(MultiRes::getMultiResStretch(50, 793));
    addChild(menu, 1);
    settingsMenu = menu.get();
    floatAnim(settingsMenu);

    const char* music = Sfx::isMusicOff() ? "btns/mfx-off.png" : "btns/mfx.png";
    const char* sound = Sfx::areEffectsOff() ? "btns/sfx-off.png" : "btns/sfx.png";
    // Decided once, while the menu is built, so ownerScene has to be set and the stage has to be
    // Makeup before this call for the camera button to get the makeup handler.
    bool makeupCamera = Routes::stage() == Stage::Makeup && ownerScene != nullptr;
    // The order matters in three places: dropDownOffset() places items by index, names[] runs
    // parallel to this list, and the camera is picked as items[4].
    std::vector<Ref<engine::MenuItemImage>> items = {
        button(music, music, [this](MenuItem* s) { musicButtonClicked(s); }),
        button(sound, sound, [this](MenuItem* s) { soundButtonClicked(s); }),
        button("btns/home.png", "btns/homes.png", [this](MenuItem*) { homeButtonClicked(); }),
        button("btns/rate.png", "btns/rates.png", [this](MenuItem*) { rateUsButtonClicked(); }),
        button("btns/camera.png", "btns/cameras.png",
               [this, makeupCamera](MenuItem*) {
                   if (makeupCamera) cameraButtonInMakeupSceneClicked();
                   else cameraButtonClicked();
               }),
        button("btns/fblike.png", "btns/fblikes.png", [this](MenuItem*) { fbLikeButtonClicked(); }),
    };
    const char* names[] = {"music", "sound", "home", "rate", "camera", "like"};
    std::vector<MenuItem*> raw;
    for (size_t i = 0; i < items.size(); ++i) {
        items[i]->setName(names[i]);
        floatAnim(items[i]);
        raw.push_back(items[i].get());
    }
    cameraItem = items[4].get();
    Ref<engine::Menu> dropDown = engine::Menu::create(raw);
    dropDown->setPosition(MultiRes::getMultiResStretch(50, 793));
    addChild(dropDown, 0);
    // While closed, the items lie together at the toggle's position, so the menu is hidden until
    // the first opening.
    dropDown->setVisible(false);
    dropDownMenu = dropDown.get();

    Ref<engine::MenuItemImage> next =
        button("btns/next.png", "btns/nexts.png", [this](MenuItem* s) { nextButtonClicked(s); });
    next->setTag(kNextTag);
    next->setName("next");
    floatAnim(next);
    Ref<engine::Menu> nextHolder = engine::Menu::create({next.get()});
    nextHolder->setPosition(MultiRes::getMultiResStretch(50, 725));
    addChild(nextHolder, 0);
    // Even while hidden, this menu is moved by settingsButtonClicked(), so it is in the right
    // place whenever it is shown.
    nextHolder->setVisible(false);
    nextMenu = nextHolder.get();
}

// The first two items open to the right, the rest downwards, 75 design points apart.
engine::Vec2 SettingsButton::dropDownOffset(size_t index) const {
    // In design points, indexes 0 and 1 give 75 and 150 to the right, index 2 gives 75 down and
    // index 5 gives 300 down.
    if (index < 2) return {MultiRes::getMultiResX(75.0f * float(index + 1)), 0};
    return {0, -MultiRes::getMultiResY(75.0f * float(index - 1))};
}

float SettingsButton::nextMenuDrop() const {
    // Counts the items that open downwards: six items give 4, so the next button drops 300 design
    // points, as far as the last item, and stays below it. The test keeps the unsigned subtraction
    // from wrapping with fewer than two items.
    size_t below = dropDownMenu->childCount() > 2 ? dropDownMenu->childCount() - 2 : 0;
    return MultiRes::getMultiResY(75.0f * float(below));
}

void SettingsButton::settingsButtonClicked() {
    using namespace engine;
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    // Both menus stay locked until the delayed callback at the end of this method; every path has
    // to reach it, or the buttons would stay dead.
    settingsMenu->setEnabled(false);
    dropDownMenu->setEnabled(false);
    const auto& items = dropDownMenu->children();
    // The drop-down stays visible for 0.3 s after it closes, so its state is kept apart.
    dropDownOpen = !dropDownOpen;
    if (dropDownOpen) {
        dropDownMenu->setVisible(true);
        // The moves are relative, so opening and closing must use the same offsets with opposite
        // signs; otherwise the items would end up further off with each round.
        for (size_t i = 0; i < items.size(); ++i)
            items[i]->runAction(EaseElasticOut::create(MoveBy::create(0.3f, dropDownOffset(i)), 1.0f));
        nextMenu->runAction(EaseElasticOut::create(MoveBy::create(0.3f, {0, -nextMenuDrop()}), 1.0f));
    } else {
        for (size_t i = 0; i < items.size(); ++i)
            items[i]->runAction(EaseBackIn::create(MoveBy::create(0.12f, -dropDownOffset(i))));
        // The wait is longer than the 0.12 s moves, so the items are seen sliding back before they
        // vanish.
        dropDownMenu->runAction(Sequence::create({DelayTime::create(0.3f), Hide::create()}));
        nextMenu->runAction(EaseElasticIn::create(MoveBy::create(0.12f, {0, nextMenuDrop()}), 0.5f));
    }
    settingsToggle->runAction(Sequence::create({DelayTime::create(kLockout), CallFunc::create([this] {
                                                    settingsMenu->setEnabled(true);
                                                    dropDownMenu->setEnabled(true);
                                                })}));
}

void SettingsButton::closeMenu() {
    // Goes through the toggle as a tap would, so the sound, lockout and animation are the same.
    // The test is needed because activating a closed menu would open it.
    if (dropDownOpen) settingsToggle->activate();
}

void SettingsButton::musicButtonClicked(MenuItem* sender) {
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    if (Sfx::isMusicOff()) {
        setPictures(sender, "btns/mfx.png", "btns/mfx.png");
        Sfx::resumeBgSound();
    } else {
        setPictures(sender, "btns/mfx-off.png", "btns/mfx-off.png");
        Sfx::pauseBgSound();
    }
    Sfx::saveSwitches();
}

void SettingsButton::soundButtonClicked(MenuItem* sender) {
    if (Sfx::areEffectsOff()) {
        setPictures(sender, "btns/sfx.png", "btns/sfx.png");
        // Effects are switched on before the click is asked for, so the click confirms the change;
        // switching them off plays none.
        Sfx::setEffectsOff(false);
        Sfx::playsoundeffect("mfx/btn.mp3", false);
    } else {
        setPictures(sender, "btns/sfx-off.png", "btns/sfx-off.png");
        Sfx::setEffectsOff(true);
    }
    Sfx::saveSwitches();
}

void SettingsButton::homeButtonClicked() {
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    CommunicationHelper::logEvent("HomeDialog Button Clicked");
    // Without a helper the tap is still heard and logged, but no dialog opens.
    if (dialogHelper) dialogHelper->showMainMenuDialog();
}

void SettingsButton::rateUsButtonClicked() { RateAndLike::rateClicked(); }

void SettingsButton::fbLikeButtonClicked() { RateAndLike::likeClicked(); }

void SettingsButton::restartButtonClicked() {
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    CommunicationHelper::logEvent("RestartDialog Button Clicked");
    if (dialogHelper) dialogHelper->showRestartDialog();
}

void SettingsButton::cameraButtonClicked() {
    Sfx::playsoundeffect("mfx/camera.mp3", false);
    // Stays disabled until savePhoto() has its result, so a second tap cannot start another photo
    // meanwhile.
    cameraItem->setEnabled(false);
    Ref<engine::RenderTexture> canvas = ScreenPicture::ofRunningScene();
    savePhoto(canvas);
}

void SettingsButton::cameraButtonInMakeupSceneClicked() {
    // The handler was chosen when the menu was built, but the makeup screen may have moved on to
    // its final stage since, so the stage is asked again. In that stage the owner handles the
    // photo and this button is not disabled here.
    if (Routes::stage() == Stage::Final) {
        if (ownerScene) ownerScene->finalScreenCameraClicked();
        return;
    }
    Sfx::playsoundeffect("mfx/camera.mp3", false);
    cameraItem->setEnabled(false);
    // What should not be in the photo is hidden, and the frame added, before the scene is drawn;
    // the steps after the drawing undo this in the same call.
    if (ownerScene) ownerScene->hideBarsForPhoto();
    setVisible(false);
    Ref<engine::Sprite> frame = BackdropRounds::photoFrame();
    if (ownerScene && ownerScene->ownerNode()) ownerScene->ownerNode()->addChild(frame, 20);
    Ref<engine::RenderTexture> canvas = ScreenPicture::ofRunningScene();
    frame->removeFromParent();
    // Has to come before savePhoto(), whose flash is a child of this layer and would be hidden
    // along with it.
    setVisible(true);
    if (ownerScene) ownerScene->showBarsAfterPhoto();
    savePhoto(canvas);
}

void SettingsButton::savePhoto(Ref<engine::RenderTexture> canvas) {
    using namespace engine;
    // The canvas has been drawn by now, so the flash does not appear in the photo.
    ScreenPicture::flash(this, 2);

    // The layer stays alive until the save has answered, even if its scene is left meanwhile.
    Ref<SettingsButton> self(this);
    // Runs with the save's result, or directly below with false when there is no canvas or
    // saveToFile() returns false. Capturing the canvas keeps the picture alive until then.
    auto done = [self, canvas](bool ok, const std::string& path) {
        // Only a written file is announced; a failure leaves the camera usable again.
        if (ok) {
            CommunicationHelper::saveScreenShot();
            CommunicationHelper::logEvent("ScreenShot Button Clicked");
            Engine::current().messageBox().show("", "Picture saved to Photos!");
        } else {
            logWarning("the screenshot could not be written to " + path);
        }
        self->cameraItem->setEnabled(true);
    };
    // resources-not-loaded: "CoralParlour.jpg"
    if (!canvas || !canvas->saveToFile(kScreenshotFile, done)) done(false, kScreenshotFile);
}

void SettingsButton::nextButtonClicked(MenuItem* sender) {
    using namespace engine;
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    // The spa and the makeup screen are left by the table; the final screen is a stage of the makeup
    // screen, and its next and back buttons switch inside it.
    if (Routes::leaveStage(Way::Next)) return;
    // Reached only when the table has no next route for the stage. A route whose change was
    // dropped still counts as taken, so a quick second tap does not fall through to the switch
    // below.
    if (!ownerScene || !sender) return;
    Node* owner = ownerScene->ownerNode();
    // The button's tag is the state: kNextTag means the tap opens the final screen, kBackTag that
    // it returns to the makeup screen.
    if (sender->tag() == kNextTag) {
        sender->setTag(kBackTag);
        ownerScene->showFinalScreen();
        CommunicationHelper::logEvent("Final Scene");
        CommunicationHelper::showAdMobInterstitial(2);
        setPictures(sender, "btns/back.png", "btns/backs.png");
        Ref<ParticleSystem> starlight = ParticleSystem::create("MakeupScene/starlight.plist");
        MultiRes::doMultiResAverage(starlight);
        starlight->setPosition(MultiRes::getMultiResStretch(320, 480));
        // Added at once but kept hidden for 0.5 s. No pointer to it is kept; the back branch finds
        // it again by kStarlightTag.
        starlight->setVisible(false);
        if (owner) owner->addChild(starlight, 14, kStarlightTag);
        starlight->runAction(Sequence::create({DelayTime::create(0.5f), Show::create()}));
    } else {
        sender->setTag(kNextTag);
        if (owner) owner->removeChildByTag(kStarlightTag);
        ownerScene->showMakeupScreen();
        CommunicationHelper::logEvent("Back From Final Scene");
    }
}

} // namespace game
