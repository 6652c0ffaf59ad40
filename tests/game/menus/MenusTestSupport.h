#pragma once

// Shared pieces of the menu screens' tests: the harness, the screen layers by class, and the
// pictures a menu item shows.

#include "engine/director/Director.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GameHarness.h"

#include <string>
#include <vector>

namespace game::testing {

// The screen layer of class T in the running scene (the incoming one during a transition).
template <class T> T* screenLayer(test::GameHarness& h) {
    for (engine::Node* n : h.findAll([](const engine::Node& node) { return dynamic_cast<const T*>(&node) != nullptr; }))
        return static_cast<T*>(n);
    return nullptr;
}

inline std::string pictureOf(const engine::Node* image) {
    auto* sprite = dynamic_cast<const engine::Sprite*>(image);
    return sprite ? sprite->texturePath() : std::string();
}

// The normal and pressed pictures of a menu item.
inline std::pair<std::string, std::string> picturesOf(const engine::Node* node) {
    auto* item = dynamic_cast<const engine::MenuItemSprite*>(node);
    if (!item) return {};
    return {pictureOf(item->normalImage()), pictureOf(item->pressedImage())};
}

// Every change of the running scene, as the director reports it.
struct SceneChange {
    std::string screen;
    std::string transition;
};

inline void recordSceneChanges(test::GameHarness& h, std::vector<SceneChange>& into) {
    h.director().setSceneObserver([&into](engine::Scene* scene, const std::string& transition) {
        into.push_back({scene ? scene->screenName() : std::string(), transition});
    });
}

} // namespace game::testing
