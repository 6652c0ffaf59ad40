/*
 * Builds the closing stage and carries its photo from the camera tap to the close button.
 * initLayer must run before enableScreen: it creates the final menu hidden, and enableScreen
 * reveals it and starts the laugh. A tap on the camera leads through cameraButtonClicked,
 * photoWritten and addSheetAndPhoto to crossButtonClicked, which brings the menus back. Two states
 * block a second photo along the way: saving_ while the file is written, then the child tagged
 * kPhotoTag while the photo is shown.
 */
#include "game/final/FinalScene.h"

#include "engine/Engine.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "game/kit/GameLayer.h"
#include "game/kit/Weed.h"
#include "game/shell/BackdropRounds.h"
#include "game/shell/BannerStrip.h"
#include "game/shell/CommunicationHelper.h"
#include "game/shell/FloatAnim.h"
#include "game/shell/MultiRes.h"
#include "game/shell/RateAndLike.h"
#include "game/shell/ScreenPicture.h"
#include "game/shell/SettingsButton.h"
#include "game/shell/Sfx.h"
#include "game/shell/Shorthands.h"
#include "game/shell/StoreKeys.h"

#include <vector>

namespace game {

using engine::Ref;
using engine::Sprite;

namespace {

constexpr float kMenuGap = 20;
constexpr float kPhotoTurn = 4;
constexpr float kPhotoScale = 0.85f;
constexpr float kCrossTurn = 5;
constexpr int kLaughTag = 1;

// The menu item passes itself to its callback; the wrapper drops that argument so the stage's
// handlers can take none. The handler is copied into the wrapper, so it outlives this call.
Ref<engine::MenuItemImage> button(const char* normal, const char* pressed, const char* name,
                                  std::function<void()> handler) {
    Ref<engine::MenuItemImage> item =
        engine::MenuItemImage::create(normal, pressed, [handler](engine::MenuItem*) { handler(); });
    MultiRes::doMultiResAverage(item);
    item->setName(name);
    return item;
}

} // namespace

Ref<FinalScene> FinalScene::create() {
    return Ref<FinalScene>(new FinalScene());
}

void FinalScene::initLayer(GameLayer* owner) {
    owner_ = owner;
    // Without an owner nothing is built and finalMenu_ stays null, which is why showMenus tests
    // both pointers.
    if (!owner_) {
        engine::logWarning("FinalScene: no screen to show the final stage in");
        return;
    }
    Ref<Sprite> background = ScreenPicture::stretched("DressupScene/bg.png");
    BackdropRounds::addGrottoRounds(background);
    background->setName("finalBackground");
    owner_->addChild(background, kBackgroundZ);
    finalBackground_ = background.get();

    addBannerStrip(this);
    Ref<Weed> weeds = Weed::create();
    addChild(weeds, 1);
    weeds->addWeed();

    std::vector<Ref<engine::MenuItemImage>> items{
        button("FinalScene/fblike.png", "FinalScene/fblikes.png", "like", [this] { fbLikeButtonClicked(); }),
        button("FinalScene/rate.png", "FinalScene/rates.png", "rate", [this] { rateUsButtonClicked(); }),
        button("FinalScene/camera.png", "FinalScene/cameras.png", "camera", [this] { cameraButtonClicked(); }),
        button("FinalScene/moregames.png", "FinalScene/moregamess.png", "moreGames", [this] { moreGamesClicked(); }),
    };
    // Menu::create takes plain pointers, so items must keep its references until the menu has been
    // made.
    std::vector<engine::MenuItem*> raw;
    for (const Ref<engine::MenuItemImage>& item : items) {
        floatAnim(item.get());
        raw.push_back(item.get());
    }
    Ref<engine::Menu> menu = engine::Menu::create(raw);
    menu->setName("finalMenu");
    menu->alignItemsHorizontallyWithPadding(MultiRes::getMultiResAvg(kMenuGap));
    menu->setPosition(MultiRes::getMultiResStretch(320, 60));
    owner_->addChild(menu, kMenuZ, kMenuTag);
    // Hidden and disabled until enableScreen, so the stage can be built before it is reached
    // without its buttons showing or taking taps.
    menu->setVisible(false);
    menu->setEnabled(false);
    finalMenu_ = menu.get();
}

void FinalScene::enableScreen() {
    using namespace engine;
    Sfx::playsoundeffect("mfx/chime2.mp3", false);
    // A missing count reads as 0, so the first entry stores 1 and the next one 2.
    store().setInt(keys::kFinalSceneCount, store().getInt(keys::kFinalSceneCount, 0) + 1);
    showMenus(true, true);
    // A stage entered again restarts its one laugh instead of adding a second.
    stopActionByTag(kLaughTag);
    // The call comes before the wait, so the first laugh sounds on entering and the next ones
    // after about 15 and 30 seconds.
    Ref<Action> laugh = RepeatForever::create(Sequence::create({call([this] { playLaughSound(); }), wait(kLaughEvery)}));
    laugh->setTag(kLaughTag);
    runAction(laugh);
}

void FinalScene::playLaughSound() {
    Sfx::playsoundeffect("mfx/laugh.mp3", false);
}

// The final menu is disabled as well as hidden, while the settings menu only changes visibility.
// Either may be missing and is then skipped.
void FinalScene::showMenus(bool settings, bool final) {
    if (owner_ && owner_->settings()) owner_->settings()->setVisible(settings);
    if (finalMenu_) {
        finalMenu_->setVisible(final);
        finalMenu_->setEnabled(final);
    }
}

void FinalScene::cameraButtonClicked() {
    // One photo at a time: a tap while the file is written or the sheet is up would picture the sheet.
    if (saving_ || !owner_ || owner_->childByTag(kPhotoTag)) return;
    Sfx::playsoundeffect("mfx/camera.mp3", false);

    // The frame is in the picture for this one drawing only; neither menu is.
    Ref<Sprite> frame = BackdropRounds::photoFrame();
    addChild(frame, kFrameZ);
    // Must come before the scene is drawn into the canvas, or the buttons would be in the photo.
    showMenus(false, false);
    Ref<engine::RenderTexture> canvas = ScreenPicture::ofRunningScene();
    frame->removeFromParent();
    // Only the settings menu returns here; the final menu stays hidden until photoWritten decides
    // between the sheet and another try.
    if (owner_->settings()) owner_->settings()->setVisible(true);

    // Set before the save starts because done can run within this very call, on the failure path
    // below. Set afterwards, it would stay true and block the camera for good.
    saving_ = true;
    // The layer stays alive until the save has answered, even if its screen is left meanwhile.
    Ref<FinalScene> self(this);
    auto done = [self, canvas](bool ok, const std::string& path) { self->photoWritten(ok, path); };
    // No canvas, or a save that is refused at once, ends in photoWritten just like a failed write.
    // The path passed here serves only the log message.
    if (!canvas || !canvas->saveToFile(kPhotoFile, done)) done(false, kPhotoFile);
}

void FinalScene::photoWritten(bool ok, const std::string& path) {
    // Cleared before the running test, so a stage that was left during the write can take photos
    // when it is entered again.
    saving_ = false;
    // Left while the file was written: nothing of the screen is there to show it in.
    if (!isRunning()) return;
    if (!ok) {
        // Nothing is announced; the final menu comes back so the camera can be tapped again.
        engine::logWarning("FinalScene: the photo could not be written to " + path);
        showMenus(true, true);
        return;
    }
    addFlash();
    addSheetAndPhoto();
    // Hides the settings menu again, which cameraButtonClicked had brought back for the time of
    // the write.
    showMenus(false, false);
    engine::Engine::current().messageBox().show("", "Picture saved to Photos!");
    CommunicationHelper::saveScreenShot();
    CommunicationHelper::logEvent("ScreenShot Button Clicked");
}

void FinalScene::addFlash() { ScreenPicture::flash(this, kFlashZ); }

void FinalScene::addSheetAndPhoto() {
    Ref<Sprite> sheet = ScreenPicture::stretched("Dialogs/sheet.png");
    // The sheet and the photo share one z-order, so the sheet has to be added first to lie beneath
    // the photo.
    owner_->addChild(sheet, kPhotoZ, kSheetTag);

    // The file just written, by its full path in the writable folder.
    photoPath_ = engine::Engine::current().files().writablePath() + kPhotoFile;
    Ref<Sprite> photo = Sprite::create(photoPath_);
    photo->setPosition(MultiRes::getMultiResStretch(320, 450));
    photo->setRotation(kPhotoTurn);
    photo->setScale(kPhotoScale);
    owner_->addChild(photo, kPhotoZ, kPhotoTag);

    // The button hangs in a menu inside the photo, so it turns and shrinks with it: its own 5
    // degrees and the photo's 4 make 9 on screen, at 0.85 of its size. Its position is likewise in
    // the photo's coordinates.
    Ref<engine::MenuItemImage> cross =
        button("btns/crossbtn.png", "btns/crossbtns.png", "close", [this] { crossButtonClicked(); });
    cross->setPosition(MultiRes::getMultiResStretch(600, 920));
    cross->setRotation(kCrossTurn);
    Ref<engine::Menu> closeMenu = engine::Menu::create({cross.get()});
    closeMenu->setPosition(0, 0);
    photo->addChild(closeMenu);
}

void FinalScene::crossButtonClicked() {
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    // The next photo has the same name: it must be read from the file again.
    if (!photoPath_.empty()) engine::Engine::current().textureCache().removeTextureForKey(photoPath_);
    if (owner_) {
        owner_->removeChildByTag(kSheetTag);
        // Removing the photo takes its close menu along and ends the kPhotoTag test in
        // cameraButtonClicked, so the camera answers again.
        owner_->removeChildByTag(kPhotoTag);
    }
    showMenus(true, true);
    CommunicationHelper::showChartBoost();
}

void FinalScene::rateUsButtonClicked() { RateAndLike::rateClicked(); }

void FinalScene::fbLikeButtonClicked() { RateAndLike::likeClicked(); }

void FinalScene::moreGamesClicked() {
    Sfx::playsoundeffect("mfx/magic.mp3", false);
    CommunicationHelper::logEvent("MoreApps Clicked");
    CommunicationHelper::showMoreApps();
}

} // namespace game
