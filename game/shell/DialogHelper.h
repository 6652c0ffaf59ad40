#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class EventListenerKeyboard;
class MenuItem;
enum class KeyCode;
} // namespace engine

namespace game {

// The yes/no dialogs (exit, rate, restart, main menu, like, more apps) and the back key of a scene.
// The first back press asks for the main menu (or, where mainMenuAsked starts set, to exit); a press
// while a dialog is open closes it, except the rate dialog, which only its buttons close.
class DialogHelper : public engine::Layer {
public:
    // Dialog types; each is also the tag of its dialog layer.
    static constexpr int kExit = 1;
    static constexpr int kRate = 2;
    static constexpr int kRestart = 3;
    static constexpr int kMainMenu = 5;
    static constexpr int kLike = 6;
    static constexpr int kMoreApps = 7;
    // The tag play screens give their helper in their tree.
    static constexpr int kSceneTag = 777;
    static constexpr int kBackKeyPriority = -11;

    using ItemCallback = std::function<void(engine::MenuItem*)>;

    static engine::Ref<DialogHelper> create();
    ~DialogHelper() override;

    void enableKeyBack();
    void disableKeyBack();
    bool isBackKeyEnabled() const { return backKeyEnabled; }
    bool isDialogShowing() const { return dialogShowing; }
    int currentDialogType() const { return dialogType; }
    bool isMainMenuAsked() const { return mainMenuAsked; }
    void setMainMenuAsked(bool asked) { mainMenuAsked = asked; }

    void createDialogLayer(int type, const char* titlePicture, const char* yesPictureBase, ItemCallback callback);
    void showExitDialog();
    void showRateDialog();
    void showRestartDialog();
    void showMainMenuDialog();
    void showFBLikeDialog();
    void showMoreAppsDialog();

    void noClicked(engine::MenuItem* sender);
    void exitClicked(engine::MenuItem* sender);
    void mainmenuClicked(engine::MenuItem* sender);
    void restartClicked(engine::MenuItem* sender);
    void rateUSClicked(engine::MenuItem* sender);
    void fbLikeClicked(engine::MenuItem* sender);
    void moreAppsClicked(engine::MenuItem* sender);
    void sheetClicked(engine::MenuItem* sender);

    void onBackKeyPressed(engine::KeyCode key);
    void onExit() override;
    void floatAnim(engine::Node* node);

private:
    DialogHelper();
    // Closes one dialog layer as "no" does: effects resume, the music comes back up.
    void closeDialog(engine::Node* dialogLayer);
    // Takes a dialog layer away after a yes that stays on this screen.
    void dismissDialog(int type);
    void forgetDialog(engine::Node* dialogLayer);
    engine::Node* dialogLayerOf(engine::MenuItem* item) const;
    // The layer of the screen this helper belongs to, as the table of routes knows it.
    std::string screenName() const;

    engine::Ref<engine::EventListenerKeyboard> backKeyListener;
    bool backKeyEnabled = false;
    bool dialogShowing = false;
    int dialogType = 0;
    bool mainMenuAsked = false;
    // Open dialog layers, oldest first; the children of this layer, so plain pointers.
    std::vector<engine::Node*> openDialogs;
};

} // namespace game
