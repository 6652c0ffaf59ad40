#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"

#include <string>

namespace game {

// The ways out of a screen. Where each leads, from which screen, is the game's table of routes.
enum class Way {
    Next,    // the screen is done: its time is up, play, a finished clean-up, a chosen mermaid, next
    Home,    // yes in the main-menu dialog
    Restart, // yes in the restart dialog
    Puzzle,  // the jigsaw is opened over the screen
    Back,    // the screen is left for the one below it
};

// The part of the makeover the player is in, as the stored "Scene" says.
enum class Stage { None, Spa, Makeup, Final };

// What the shell and the screens need from the table of routes, without including any screen: the
// table lives above the screens and installs itself here at start-up.
class Routes {
public:
    // Takes the way out of the screen `from` (its layer's name); the loading screen adds the
    // destination it was given. True when the table has that route: the change is on its way, or
    // was dropped with a log line (its screen is not in the game yet, or another change is already
    // on its way). False, and nothing happens, when the screen has no such way out.
    static bool leave(const std::string& from, Way way, int destination = 0);
    // The same from the screen the stored "Scene" names: the settings menu's next button.
    static bool leaveStage(Way way);
    static Stage stage();
    // A new scene of the screen of that name, built as the table builds it (with whatever the table
    // gives it); null, with a log line, for a name the table cannot build or without a table.
    static engine::Ref<engine::Scene> screen(const std::string& name);

    // The table the calls above ask. Not owned: a table takes itself away when it goes.
    static void install(Routes* routes);
    static void uninstall(const Routes* routes);

    virtual ~Routes() = default;

protected:
    virtual bool leaveScreen(const std::string& from, Way way, int destination) = 0;
    virtual bool leaveCurrentStage(Way way) = 0;
    virtual Stage currentStage() const = 0;
    virtual engine::Ref<engine::Scene> buildScreen(const std::string& name) const = 0;
};

} // namespace game
