#include "game/shell/SceneFlow.h"

#include "engine/core/Log.h"

namespace game {

std::map<std::string, SceneFlow::Builder>& SceneFlow::table() {
    static std::map<std::string, Builder> screens;
    return screens;
}

void SceneFlow::registerScene(const std::string& name, Builder builder) { table()[name] = std::move(builder); }

engine::Ref<engine::Scene> SceneFlow::build(const std::string& name) {
    auto it = table().find(name);
    if (it == table().end()) {
        engine::logWarning("no screen named '" + name + "'");
        return nullptr;
    }
    return it->second();
}

bool SceneFlow::has(const std::string& name) { return table().count(name) != 0; }

std::vector<std::string> SceneFlow::names() {
    std::vector<std::string> out;
    for (const auto& [name, builder] : table()) out.push_back(name);
    return out;
}

} // namespace game
