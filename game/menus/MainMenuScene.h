#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {
class EventListenerTouchOneByOne;
class Layer;
class MenuItem;
class Sprite;
class Touch;
} // namespace engine

namespace game {

class DialogHelper;

// The title screen: the mermaid in her sea with the menu music, play, music and sound switches,
// rate, more games and privacy buttons, bubbles to pop, and grass swaying under a shader. Back asks
// to exit; after a round of play the menu asks once per visit for a rating or a like.
class MainMenuScene : public engine::Layer {
public:
    static constexpr float kRatePromptDelay = 0.5f;
    static constexpr float kLaughInterval = 15.0f;
    static constexpr int kPlayTag = 1;
    static constexpr int kMusicTag = 1;
    static constexpr int kSoundTag = 2;
    // Every third prompt after play asks for a like instead of a rating.
    static constexpr int kLikeEvery = 3;
    static constexpr const char* kGrassShader = "MainMenuScene/CSEGrass.fsh";
    static constexpr const char* kTimeUniform = "u_time";

    static engine::Ref<engine::Scene> scene();
    static engine::Ref<MainMenuScene> create();

    void initScreen();

    void playButtonClicked();
    void musicButtonClicked(engine::MenuItem* sender);
    void soundButtonClicked(engine::MenuItem* sender);
    void rateUsButtonClicked();
    void moreAppsButtonClicked();
    void privacyPolicyClicked();
    void setMusicButtonSprite(engine::MenuItem* item);
    void setSoundButtonSprite(engine::MenuItem* item);

    void showRateUsDialog();
    void playLaughSound();
    void floatAnim(engine::Node* node);

    // One bubble rising from below the screen; the next follows 0.7 to 1.6 s later.
    void addBubble();
    // Pops the front-most bubble under a window point; false when there is none.
    bool popBubbleAt(engine::Vec2 worldPoint);

    void update(float dt) override;
    // Leaving for good takes every child away first, so all their actions and the update stop.
    void cleanup() override;

    // Seconds the grass has swayed over all visits of this run: its phase carries on across visits.
    static float grassTime() { return totalTime; }

    DialogHelper* getDialogHelper() const { return dialogHelper; }
    engine::Sprite* getMermaid() const { return mermaid; }
    engine::Sprite* getPlants() const { return plants; }
    engine::Layer* getBubbleLayer() const { return bubbleLayer; }

private:
    MainMenuScene();
    bool init();
    void addButtons();
    void addGrassShader();
    bool onTouchBegan(const engine::Touch& touch);

    static float totalTime;

    engine::Sprite* background = nullptr;
    engine::Sprite* mermaid = nullptr;
    engine::Sprite* plants = nullptr;
    DialogHelper* dialogHelper = nullptr;
    engine::Layer* bubbleLayer = nullptr;
    engine::Ref<engine::EventListenerTouchOneByOne> touchListener;
};

} // namespace game
