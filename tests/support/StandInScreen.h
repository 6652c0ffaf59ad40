#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/ScreenRoutes.h"

#include <string>

namespace game::testing {

// Puts a plain screen under `name` in the table, so flows can be followed to screens these tests
// do not build.
inline void standInFor(ScreenRoutes& routes, const std::string& name) {
    routes.addScreen(name, [name] {
        engine::Ref<engine::Scene> scene = engine::Scene::create();
        engine::Ref<engine::Layer> layer = engine::Layer::create();
        layer->setName(name);
        scene->addChild(layer);
        return scene;
    });
}

} // namespace game::testing
