#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/shell/SceneFlow.h"

#include <string>

namespace game::testing {

// Registers a plain screen under `name` unless the game already has one, so flows can be followed
// to screens these tests do not build.
inline void standInFor(const std::string& name) {
    if (SceneFlow::has(name)) return;
    SceneFlow::registerScene(name, [name] {
        engine::Ref<engine::Scene> scene = engine::Scene::create();
        engine::Ref<engine::Layer> layer = engine::Layer::create();
        layer->setName(name);
        scene->addChild(layer);
        return scene;
    });
}

} // namespace game::testing
