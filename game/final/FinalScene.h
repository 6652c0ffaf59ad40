#pragma once

#include "engine/core/Ref.h"
#include "game/kit/FinalStage.h"

#include <string>

namespace engine {
class Menu;
class Node;
class Sprite;
} // namespace engine

namespace game {

// The closing stage of a makeover, shown inside the makeup screen: the dressed mermaid on her own
// background, four floating buttons (like, rate, camera, more games), a laugh every 15 s, and the
// camera that photographs the screen, writes "CoralParlour.jpg" and shows it framed on a sheet.
//
// The background, the menu, the sheet and the photo go into the owner (the play screen) so that they
// sit among its own pictures; the banner strip, the weeds, the frame and the flash stay in this layer.
// A photo goes: the frame is drawn once into the picture with both menus hidden, the file is written,
// and only a written file brings the flash, the sheet, the photo and its close button.
class FinalScene : public FinalStage {
public:
    static constexpr int kBackgroundZ = -5;
    static constexpr int kMenuZ = 11;
    static constexpr int kMenuTag = 3212;
    static constexpr int kFrameZ = 20;
    static constexpr int kFlashZ = 2;
    static constexpr int kPhotoZ = 22;
    static constexpr int kSheetTag = 299;
    static constexpr int kPhotoTag = 300;
    static constexpr float kLaughEvery = 15;
    // resources-not-loaded: "CoralParlour.jpg"
    static constexpr const char* kPhotoFile = "CoralParlour.jpg";

    static engine::Ref<FinalScene> create();

    void initLayer(GameLayer* owner) override;
    void enableScreen() override;
    // Ignored while a photo is being written or shown.
    void cameraButtonClicked() override;

    void crossButtonClicked();
    void rateUsButtonClicked();
    void fbLikeButtonClicked();
    void moreGamesClicked();
    void playLaughSound();

    engine::Menu* finalMenu() const { return finalMenu_; }
    engine::Sprite* finalBackground() const { return finalBackground_; }
    // From the tap on the camera until the file is written (or could not be).
    bool isSavingPhoto() const { return saving_; }

private:
    FinalScene() = default;
    // Both menus of the stage: the owner's settings menu and the final menu.
    void showMenus(bool settings, bool final);
    void photoWritten(bool ok, const std::string& path);
    void addFlash();
    void addSheetAndPhoto();

    GameLayer* owner_ = nullptr;
    engine::Sprite* finalBackground_ = nullptr;
    engine::Menu* finalMenu_ = nullptr;
    bool saving_ = false;
    // The texture cache key of the photo on the sheet, dropped when the sheet closes.
    std::string photoPath_;
};

} // namespace game
