#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "game/shell/Routes.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace game {

// The game's table of routes: which screen a name builds, and for each way out of a screen which
// screen comes next, how (replace, push, pop), with which transition and which sounds preloaded.
// It is the one place above the screens; the shell and the screens ask it through `Routes`.
class ScreenRoutes final : public Routes {
public:
    using Builder = std::function<engine::Ref<engine::Scene>()>;
    // How the program's --scene starts a screen: on its own, or pushed over the main menu, for a
    // screen that pops itself (the jigsaw) and so needs a scene underneath to return to.
    enum class Start { Alone, OverMainMenu };

    // The game's screens and routes.
    ScreenRoutes();
    ~ScreenRoutes() override;
    ScreenRoutes(const ScreenRoutes&) = delete;
    ScreenRoutes& operator=(const ScreenRoutes&) = delete;

    // The table of the program's whole run: the screens it adds stay across its game sessions.
    static ScreenRoutes& shared();
    // Makes this the table the shell and the screens ask.
    void install() { Routes::install(this); }

    // Gives a screen its builder: one the program or a test adds, or one the table names but the
    // game does not build yet.
    void addScreen(const std::string& name, Builder builder, Start start = Start::Alone);
    // A new scene of that screen, or null (with a log line) for a name without a builder.
    engine::Ref<engine::Scene> build(const std::string& name) const;
    bool has(const std::string& name) const;
    // Alone for an unknown name.
    Start startOf(const std::string& name) const;
    // The screens that can be built, by name.
    std::vector<std::string> names() const;

protected:
    bool leaveScreen(const std::string& from, Way way, int destination) override;
    bool leaveCurrentStage(Way way) override;
    Stage currentStage() const override;
    engine::Ref<engine::Scene> buildScreen(const std::string& name) const override { return build(name); }

private:
    struct Screen {
        Builder builder;
        Start start = Start::Alone;
    };
    std::map<std::string, Screen> screens_;
};

} // namespace game
