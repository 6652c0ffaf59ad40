#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace game {

// The base of the spa and makeup screens: each builds the scene it lives in through createScene().
class GameLayer : public engine::Layer {
public:
    // A new empty scene; the screens that derive from this override it.
    virtual engine::Ref<engine::Scene> createScene();

protected:
    GameLayer() = default;
};

} // namespace game
