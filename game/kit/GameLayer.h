#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace game {

class DialogHelper;
class SettingsButton;
class SettingsOwner;

// The base of the play screens (the spa, the makeup screen): the parts every one of them has, each
// added by one building step the screen calls from its own init, and the way touches reach it.
//
//     saveAsCurrentScreen("SpaScene");  addBanner();  addDialogs();  addSettingsMenu(10);
//     listenToTouches();                // the four touch handlers below, in the layer's points
//
// Touches are refused until the screen enables them (enableTouch), as after its entry slide;
// a touch that began while they were enabled keeps reaching the handlers to its end.
class GameLayer : public engine::Layer {
public:
    static constexpr int kDialogZ = 30;

    // A new empty scene; the screens that derive from this give their own.
    virtual engine::Ref<engine::Scene> createScene();

    DialogHelper* dialogs() const { return dialogs_; }
    SettingsButton* settings() const { return settings_; }

    bool isTouchEnabled() const { return touchEnabled_; }
    void enableTouch() { touchEnabled_ = true; }
    void disableTouch() { touchEnabled_ = false; }

    // Runs enteredFirstTime the first time the screen is entered and enteredAgain after that (when
    // a scene pushed over it is popped).
    void onEnterTransitionDidFinish() final;

protected:
    GameLayer() = default;

    // --- Building steps.
    // Saves the text setting "Scene", the screen a new start of the game comes back to.
    void saveAsCurrentScreen(const char* name);
    // The strip over the banner advertisement.
    void addBanner();
    // The dialog layer, at z 30 with tag 777, with the back key.
    void addDialogs();
    // The settings menu at z `z`, with the screen's dialogs and, for the screen that has the final
    // stage, its owner; its button is added at once. After addDialogs.
    void addSettingsMenu(int z, SettingsOwner* owner = nullptr);
    // One listener that does not swallow touches, at the layer's scene-graph priority.
    void listenToTouches();

    // --- The four touch handlers, the finger in the layer's points. A refused touch (false from
    // touchBegan) sends no more.
    virtual bool touchBegan(engine::Vec2 finger);
    virtual void touchMoved(engine::Vec2 finger);
    virtual void touchEnded(engine::Vec2 finger);
    virtual void touchCancelled(engine::Vec2 finger);

    virtual void enteredFirstTime() {}
    virtual void enteredAgain() {}

private:
    DialogHelper* dialogs_ = nullptr;
    SettingsButton* settings_ = nullptr;
    engine::Ref<engine::EventListenerTouchOneByOne> touchListener_;
    bool touchEnabled_ = false;
    bool enteredBefore_ = false;
};

} // namespace game
