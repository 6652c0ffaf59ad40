#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Size.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {
class Menu;
class MenuItem;
} // namespace engine

namespace game {

// The choice of mermaid: one character at a time on her bench, next and back arrows to page, and a
// tap on the shown character stores her number under "Caharacter" and leaves for the spa's loading
// screen 0.15 s later. The back key does nothing here.
class SelectionScene : public engine::Layer {
public:
    static constexpr int kCharacters = 2;
    static constexpr int kNextTag = 1;
    static constexpr int kBackTag = 2;
    static constexpr float kLeaveDelay = 0.15f;

    static engine::Ref<engine::Scene> scene();
    static engine::Ref<SelectionScene> create();

    void characterClicked(engine::MenuItem* sender);
    void nextClicked();
    void prevClicked();
    void replaceScene();
    void floatAnim(engine::Node* node);

    engine::Menu* getCharacterMenu() const { return characterMenu; }
    engine::Menu* getArrowMenu() const { return arrowMenu; }

private:
    SelectionScene();
    bool init();
    void addCharacters();
    void addArrows();
    // Shows character `shown` (1 or 2) and the arrow that leads to the other one.
    void showCharacter(int shown);

    engine::Size windowSize;
    engine::Menu* characterMenu = nullptr;
    engine::Menu* arrowMenu = nullptr;
};

} // namespace game
