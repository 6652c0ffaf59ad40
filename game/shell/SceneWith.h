#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"

namespace game {

// The scene of one screen: a new scene holding the screen's layer, as each screen's scene() builds
// it. A layer that could not be made gives an empty scene, so the flow still moves on.
inline engine::Ref<engine::Scene> sceneWith(engine::Ref<engine::Node> layer) {
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    if (layer) scene->addChild(layer);
    return scene;
}

} // namespace game
