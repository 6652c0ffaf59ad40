/*
 * Passes a scene change on to the director only when no other is under way. Calls that take a
 * scene refuse a null one, then mayChangeScene() decides; true means the director has been asked.
 */
#include "game/shell/SceneFlow.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"

#include <string>

namespace game {

bool SceneFlow::mayChangeScene(const char* what) {
    if (!engine::Engine::current().director().isChangingScene()) return true;
    engine::logInfo(std::string("a screen change is already on its way; ") + what + " is dropped");
    return false;
}

bool SceneFlow::replaceScene(engine::Ref<engine::Scene> next) {
    // Null is tested first, so a missing scene is refused without the log line about a running
    // change.
    if (!next || !mayChangeScene("replace")) return false;
    engine::Engine::current().director().replaceScene(std::move(next));
    return true;
}

bool SceneFlow::replaceAllScenes(engine::Ref<engine::Scene> next) {
    if (!next || !mayChangeScene("replace")) return false;
    engine::Engine::current().director().replaceAllScenes(std::move(next));
    return true;
}

bool SceneFlow::pushScene(engine::Ref<engine::Scene> next) {
    if (!next || !mayChangeScene("push")) return false;
    engine::Engine::current().director().pushScene(std::move(next));
    return true;
}

// With no scene to test, a running change is the one reason for false.
bool SceneFlow::popScene() {
    if (!mayChangeScene("pop")) return false;
    engine::Engine::current().director().popScene();
    return true;
}

} // namespace game
