#include "game/shell/SceneFlow.h"

#include "engine/core/Log.h"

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

} // namespace game
