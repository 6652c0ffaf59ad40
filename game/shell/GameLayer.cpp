/*
 * Supplies an empty default scene that does not contain the layer itself.
 */
#include "game/shell/GameLayer.h"

namespace game {

engine::Ref<engine::Scene> GameLayer::createScene() { return engine::Scene::create(); }

} // namespace game
