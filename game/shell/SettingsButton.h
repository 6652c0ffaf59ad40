#pragma once

#include "engine/core/Size.h"
#include "engine/scene/Layer.h"

#include <vector>

namespace engine {
class Menu;
class MenuItem;
class MenuItemImage;
class MenuItemToggle;
class RenderTexture;
} // namespace engine

namespace game {

class DialogHelper;
class SettingsOwner;

// The floating settings button of the play screens: it drops down music, sound, home, rate, camera
// and like buttons, and carries the next button that moves between the spa, the makeup screen and
// the final screen. Both menus ignore taps for 0.3 s after each opening or closing.
class SettingsButton : public engine::Layer {
public:
    static constexpr float kLockout = 0.3f;
    static constexpr int kNextTag = 1;
    static constexpr int kBackTag = 2;
    static constexpr int kStarlightTag = 301;
    // resources-not-loaded: "CoralParlour.jpg"
    static constexpr const char* kScreenshotFile = "CoralParlour.jpg";

    static engine::Ref<SettingsButton> create();

    // The screen's dialogs, which the home and restart buttons open; set before the buttons are used.
    void setDialogHelper(DialogHelper* dialogs) { dialogHelper = dialogs; }
    // Builds the buttons.
    void addSettingsButton();
    void setOwnerScene(SettingsOwner* owner) { ownerScene = owner; }

    void settingsButtonClicked();
    void closeMenu();
    void musicButtonClicked(engine::MenuItem* sender);
    void soundButtonClicked(engine::MenuItem* sender);
    void homeButtonClicked();
    void rateUsButtonClicked();
    void cameraButtonClicked();
    void cameraButtonInMakeupSceneClicked();
    void fbLikeButtonClicked();
    void restartButtonClicked();
    void nextButtonClicked(engine::MenuItem* sender);
    void floatAnim(engine::Node* node);

    engine::Menu* getSettingsMenu() const { return settingsMenu; }
    engine::Menu* getDropDownMenu() const { return dropDownMenu; }
    engine::Menu* getNextMenu() const { return nextMenu; }
    engine::MenuItem* getCameraItem() const { return cameraItem; }
    engine::MenuItemToggle* getSettingsToggle() const { return settingsToggle; }

private:
    SettingsButton();
    engine::Vec2 dropDownOffset(size_t index) const;
    float nextMenuDrop() const;
    // Flash, save and announce a photo drawn into `canvas`.
    void savePhoto(engine::Ref<engine::RenderTexture> canvas);

    engine::Size windowSize;
    engine::MenuItemToggle* settingsToggle = nullptr;
    engine::Menu* settingsMenu = nullptr;
    engine::Menu* dropDownMenu = nullptr;
    engine::MenuItem* cameraItem = nullptr;
    engine::Menu* nextMenu = nullptr;
    DialogHelper* dialogHelper = nullptr;
    SettingsOwner* ownerScene = nullptr;
    bool dropDownOpen = false;
};

} // namespace game
