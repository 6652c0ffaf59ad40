/*
 * Sizes a new scene to the director's window when an engine exists, and finds the name its screen
 * goes by.
 */
#include "engine/scene/Scene.h"

#include "engine/Engine.h"
#include "engine/director/Director.h"

namespace engine {

Scene::Scene() {
    setIgnoreAnchor(true);
    setAnchorPoint({0.5f, 0.5f});
    if (Engine* e = Engine::currentOrNull()) setContentSize(e->director().winSize());
}

Ref<Scene> Scene::create() { return Ref<Scene>(new Scene()); }

std::string Scene::screenName() const {
    // Unnamed children are skipped, so the first non-empty name wins.
    for (const Ref<Node>& child : children()) {
        if (!child->name().empty()) return child->name();
    }
    return name();
}

} // namespace engine
