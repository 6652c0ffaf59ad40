/*
 * Forwards static calls to the installed table, or answers false, Stage::None or a null scene when
 * there is none.
 */
#include "game/shell/Routes.h"

#include "engine/core/Log.h"

namespace game {
namespace {
Routes* installed = nullptr;

// Returns false so that callers can log and answer in one expression.
bool noTable(const std::string& what) {
    engine::logWarning("no table of routes is installed; " + what + " goes nowhere");
    return false;
}
} // namespace

void Routes::install(Routes* routes) { installed = routes; }

void Routes::uninstall(const Routes* routes) {
    // A table that goes after another was installed leaves the newer one in place.
    if (installed == routes) installed = nullptr;
}

bool Routes::leave(const std::string& from, Way way, int destination) {
    return installed ? installed->leaveScreen(from, way, destination) : noTable("leaving " + from);
}

bool Routes::leaveStage(Way way) { return installed ? installed->leaveCurrentStage(way) : noTable("the next button"); }

Stage Routes::stage() { return installed ? installed->currentStage() : Stage::None; }

engine::Ref<engine::Scene> Routes::screen(const std::string& name) {
    if (installed) return installed->buildScreen(name);
    noTable("the screen " + name);
    return nullptr;
}

} // namespace game
