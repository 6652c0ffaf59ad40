#include "game/shell/SceneFlow.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"

namespace game {

std::map<std::string, SceneFlow::Entry>& SceneFlow::table() {
    static std::map<std::string, Entry> screens;
    return screens;
}

void SceneFlow::registerScene(const std::string& name, Builder builder, Start start) {
    table()[name] = Entry{std::move(builder), start};
}

engine::Ref<engine::Scene> SceneFlow::build(const std::string& name) {
    auto it = table().find(name);
    if (it == table().end()) {
        engine::logWarning("no screen named '" + name + "'");
        return nullptr;
    }
    return it->second.builder();
}

bool SceneFlow::has(const std::string& name) { return table().count(name) != 0; }

SceneFlow::Start SceneFlow::startOf(const std::string& name) {
    auto it = table().find(name);
    return it == table().end() ? Start::Alone : it->second.start;
}

std::vector<std::string> SceneFlow::names() {
    std::vector<std::string> out;
    for (const auto& [name, entry] : table()) out.push_back(name);
    return out;
}

bool SceneFlow::mayChangeScene(const char* what) {
    if (!engine::Engine::current().director().isChangingScene()) return true;
    engine::logInfo(std::string("a screen change is already on its way; ") + what + " is dropped");
    return false;
}

bool SceneFlow::replaceScene(engine::Ref<engine::Scene> next) {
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

bool SceneFlow::popScene() {
    if (!mayChangeScene("pop")) return false;
    engine::Engine::current().director().popScene();
    return true;
}

} // namespace game
