#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Size.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <vector>

namespace engine {
class EventListenerTouchOneByOne;
class MenuItem;
class Sprite;
class Touch;
} // namespace engine

namespace game {

class DialogHelper;
class SettingsButton;

// The first screen of play: a mermaid asks for help, the player turns off the sewerage pipe's tap
// and then picks the eight pieces of garbage out of the sea, and the game moves on to the character
// selection. The whole screen is one scripted chain of timed steps, each started by the one before
// it as a delayed call on some node, so leaving the screen ends every pending step.
class OceanCleanScene : public engine::Layer {
public:
    static constexpr int kGarbageCount = 8;
    static constexpr int kGarbageTag = 3;
    static constexpr int kGlowTag = 1;
    static constexpr int kMessageBarTag = 4;
    static constexpr int kDialogZ = 30;
    static constexpr int kSettingsZ = 21;
    // Two taps on a message bar within this window dismiss it.
    static constexpr float kDoubleTapWindow = 0.25f;
    static constexpr float kMessageStay = 10.0f;
    static constexpr float kLeaveAfterMessage2 = 12.0f;
    static constexpr float kLeaveAfterDismissal = 2.0f;
    static constexpr float kHintDelay = 2.0f;
    static constexpr float kPraiseAfterLastPick = 1.0f;

    static engine::Ref<engine::Scene> scene();
    static engine::Ref<OceanCleanScene> create();
    ~OceanCleanScene() override;

    // The scripted sequence, in the order it runs.
    void initScreen();
    void addSeweragePipe();
    void addGarbage();
    void showPopup(int n);
    void playPopupMsgSound();
    void skipHelp();
    void showHelp(int kind);
    void corkClicked();
    void enableTouch();
    void removeGarbage(engine::Sprite* piece);
    void showGarbageHelp(int n);
    void doneRemovingGarbage();
    void floatAnim(engine::Node* node);
    void skipButtonClicked();
    void replaceScene();
    void loadSounds();

    // What tests and the dump look at.
    engine::MenuItem* getCorkButton() const { return corkButton; }
    engine::Sprite* getDrainage() const { return drainage; }
    engine::Sprite* getDirt() const { return dirt; }
    engine::Sprite* getHand() const { return hand; }
    engine::MenuItem* getFullScreenButton() const { return fullScreenButton; }
    engine::MenuItem* getSkipButton() const { return skipButton; }
    const std::vector<engine::Ref<engine::Sprite>>& getGarbageList() const { return garbageList; }
    bool isPicking() const { return picking; }
    int getPickedCount() const { return pickedCount; }
    int getPopupNumber() const { return popupNumber; }
    DialogHelper* getDialogHelper() const { return dialogHelper; }
    SettingsButton* getSettingsButton() const { return settingsButton; }

private:
    OceanCleanScene();
    bool init();
    bool onTouchBegan(const engine::Touch& touch);
    // One of the two praise pictures, with its turning rays and voice; `next` runs as it leaves.
    void showPraise(const char* picture, engine::Vec2 raysAt, const char* voice, float stay,
                    std::function<void()> next);

    engine::Size windowSize;
    engine::MenuItem* corkButton = nullptr;
    engine::Sprite* drainage = nullptr;
    engine::Sprite* dirt = nullptr;
    engine::Sprite* hand = nullptr;
    // The pieces still in the sea, in the order they were made; one reference each.
    std::vector<engine::Ref<engine::Sprite>> garbageList;
    bool picking = false;
    int pickedCount = 0;
    int helpCount = 0;
    int popupNumber = 0;
    engine::MenuItem* fullScreenButton = nullptr;
    engine::MenuItem* skipButton = nullptr;
    int tapCount = 0;
    unsigned messageSound = 0;
    DialogHelper* dialogHelper = nullptr;
    SettingsButton* settingsButton = nullptr;
    engine::Ref<engine::EventListenerTouchOneByOne> touchListener;
    // Set by the first replaceScene, so the timers of message bar 2 and a dismissal (or the skip
    // button during the fade) cannot start a second scene change.
    bool leaving = false;
};

} // namespace game
