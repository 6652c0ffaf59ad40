#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace game {

// The screens by name ("MainMenuScene" → how to build it). The game's start-up fills it; the shell's
// dialogs and settings menu ask it for the screens they lead to instead of including them, and the
// program's --scene option starts from it.
class SceneFlow {
public:
    using Builder = std::function<engine::Ref<engine::Scene>()>;
    // How the program's --scene starts a screen: on its own, or pushed over the main menu, for a
    // screen that pops itself (the jigsaw) and so needs a scene underneath to return to.
    enum class Start { Alone, OverMainMenu };

    static void registerScene(const std::string& name, Builder builder, Start start = Start::Alone);
    // A new scene of that screen, or null (with a log line) for an unknown name.
    static engine::Ref<engine::Scene> build(const std::string& name);
    static bool has(const std::string& name);
    // Alone for an unknown name.
    static Start startOf(const std::string& name);
    static std::vector<std::string> names();

    // Changes of screen. A screen leaves once: a change asked for while another is waiting or its
    // transition plays (the leaving screen's timers still run during its fade) is dropped with a
    // log line, so two changes never queue up behind each other. False when dropped.
    static bool replaceScene(engine::Ref<engine::Scene> next);
    static bool replaceAllScenes(engine::Ref<engine::Scene> next);
    static bool pushScene(engine::Ref<engine::Scene> next);
    static bool popScene();

private:
    static bool mayChangeScene(const char* what);
    struct Entry {
        Builder builder;
        Start start = Start::Alone;
    };
    static std::map<std::string, Entry>& table();
};

} // namespace game
