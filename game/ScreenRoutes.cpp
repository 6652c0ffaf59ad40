#include "game/ScreenRoutes.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/director/TransitionFade.h"
#include "engine/store/KeyValueStore.h"
#include "game/dressup/DressupLayer.h"
#include "game/final/FinalScene.h"
#include "game/makeup/MakeupScene.h"
#include "game/menus/MainMenuScene.h"
#include "game/menus/SelectionScene.h"
#include "game/minigames/JigsawPuzzle.h"
#include "game/minigames/OceanCleanScene.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/SceneFlow.h"
#include "game/shell/Sfx.h"
#include "game/shell/SplashScene.h"
#include "game/shell/StoreKeys.h"
#include "game/spa/SpaScene.h"

#include <span>
#include <string_view>

namespace game {
namespace {

using engine::Ref;
using engine::Scene;
using Start = ScreenRoutes::Start;

constexpr const char* kLoading = "LoadingScene";
// A route that leaves any screen with a dialog helper.
constexpr const char* kAnyScreen = "*";
constexpr int kAnyDestination = -1;
// The destinations the loading screen is given; "any other" also leads to the spa.
constexpr int kToCleanUp = 0;
constexpr int kToSelection = 1;
constexpr int kToSpa = 2;

struct ScreenEntry {
    const char* name;
    ScreenRoutes::Builder builder;
    Start start = Start::Alone;
};

// Every screen of the game by its layer's name. A screen without a builder is not in the game yet:
// the routes to it log a line and the player stays where they are.
const ScreenEntry kScreens[] = {
    {"SplashScene", [] { return SplashScene::scene(); }},
    {kLoading, [] { return LoadingScene::scene(kToCleanUp); }},
    {"MainMenuScene", [] { return MainMenuScene::scene(); }},
    {"SelectionScene", [] { return SelectionScene::scene(); }},
    {"OceanCleanScene", [] { return OceanCleanScene::scene(); }},
    {"SpaScene", [] { return SpaScene::scene(); }},
    // The makeup screen hosts the dress-up and final stages, which it may not include itself.
    {"MakeupScene", [] { return MakeupScene::scene({DressupLayer::create(), FinalScene::create()}); }},
    {"JigsawPuzzle", [] { return JigsawPuzzle::scene(); }, Start::OverMainMenu},
};

// A screen, and for the loading screen its destination: the one it was given where a route leaves
// it (any destination when none is named), the one to give it where a route leads to it.
struct Place {
    const char* screen = nullptr;
    int destination = kAnyDestination;
};

enum class Change { Replace, ReplaceAll, Push, Pop };
enum class Look { Cut, Fade, CrossFade };

struct Transition {
    Look look = Look::Cut;
    float seconds = 0;
};
constexpr Transition kCut{};
constexpr Transition fade(float seconds) { return {Look::Fade, seconds}; }
constexpr Transition crossFade(float seconds) { return {Look::CrossFade, seconds}; }

struct Route {
    Place from;
    Way way;
    Place to; // none where the screen below comes back
    Change change;
    Transition transition;
    // Prepared before the next screen is built.
    std::span<const char* const> preloads = {};
    const char* music = nullptr;
};

const char* const kSelectionSounds[] = {
    "mfx/pimplepop.mp3", "mfx/tweezers.mp3", "mfx/maskapplying.mp3", "Voice overs/Spa/bubbles.mp3",
    "Voice overs/Spa/mask.mp3", "Voice overs/Spa/This Spa Is So Much Fun.mp3", "mfx/shimmer.mp3",
    "mfx/shower.mp3", "mfx/steam.mp3", "mfx/massager.mp3", "mfx/bar.mp3", "mfx/swipe left.mp3",
    "mfx/swipe right.mp3", "mfx/fruits.mp3", "mfx/itempick.mp3"};
const char* const kSpaSounds[] = {
    "mfx/bar.mp3", "mfx/gem.mp3", "mfx/itemapply.mp3", "mfx/swipe left.mp3", "mfx/swipe right.mp3",
    "mfx/earings.mp3", "mfx/undo.mp3", "mfx/camera.mp3", "Voice overs/Spa/blackhead.mp3",
    "Voice overs/Spa/pimples.mp3"};

// The first row that matches is taken.
const Route kRoutes[] = {
    // from                      way           to                           change              transition
    {{"SplashScene"},            Way::Next,    {"MainMenuScene"},           Change::Replace,    fade(1.0f)},
    {{"MainMenuScene"},          Way::Next,    {kLoading, kToCleanUp},      Change::Replace,    fade(0.5f)},
    {{kLoading, kToCleanUp},     Way::Next,    {"OceanCleanScene"},         Change::Replace,    fade(0.5f)},
    {{"OceanCleanScene"},        Way::Next,    {kLoading, kToSelection},    Change::Replace,    fade(0.5f)},
    {{kLoading, kToSelection},   Way::Next,    {"SelectionScene"},          Change::Replace,    fade(0.5f),
     kSelectionSounds},
    {{"SelectionScene"},         Way::Next,    {kLoading, kToSpa},          Change::Replace,    kCut},
    {{kLoading},                 Way::Next,    {"SpaScene"},                Change::Replace,    fade(0.5f),
     kSpaSounds, "mfx/gp.mp3"},
    {{"SpaScene"},               Way::Next,    {"MakeupScene"},             Change::Replace,    fade(1.0f)},
    {{"MakeupScene"},            Way::Next,    {"SpaScene"},                Change::Replace,    fade(1.0f)},
    {{"MakeupScene"},            Way::Puzzle,  {"JigsawPuzzle"},            Change::Push,       fade(0.5f)},
    {{"JigsawPuzzle"},           Way::Back,    {},                          Change::Pop,        kCut},
    {{kAnyScreen},               Way::Home,    {"MainMenuScene"},           Change::ReplaceAll, fade(1.0f)},
    {{kAnyScreen},               Way::Restart, {"MakeupScene"},             Change::ReplaceAll, crossFade(1.0f)},
};

// The values the stored "Scene" takes, and the screen the settings menu's next button leaves in each.
struct StoredStage {
    const char* stored;
    Stage stage;
    const char* screen; // none for the final screen: a layer of the makeup screen, its next stays there
};
const StoredStage kStages[] = {
    {"SpaScene", Stage::Spa, "SpaScene"},
    {"MakeupScene", Stage::Makeup, "MakeupScene"},
    {"FinalScene", Stage::Final, nullptr},
};

const StoredStage* storedStage() {
    std::string stored = engine::Engine::current().store().getString(keys::kScene);
    for (const StoredStage& s : kStages)
        if (stored == s.stored) return &s;
    return nullptr;
}

bool matches(const Place& place, const std::string& screen, int destination) {
    if (place.screen != std::string_view(kAnyScreen) && place.screen != screen) return false;
    return place.destination == kAnyDestination || place.destination == destination;
}

const Route* findRoute(const std::string& from, Way way, int destination) {
    for (const Route& route : kRoutes)
        if (route.way == way && matches(route.from, from, destination)) return &route;
    return nullptr;
}

Ref<Scene> dressed(const Transition& transition, Ref<Scene> scene) {
    switch (transition.look) {
    case Look::Fade: return engine::TransitionFade::create(transition.seconds, scene);
    case Look::CrossFade: return engine::TransitionCrossFade::create(transition.seconds, scene);
    case Look::Cut: break;
    }
    return scene;
}

} // namespace

ScreenRoutes::ScreenRoutes() {
    for (const ScreenEntry& screen : kScreens) screens_[screen.name] = Screen{screen.builder, screen.start};
}

ScreenRoutes::~ScreenRoutes() { Routes::uninstall(this); }

ScreenRoutes& ScreenRoutes::shared() {
    static ScreenRoutes table;
    return table;
}

void ScreenRoutes::addScreen(const std::string& name, Builder builder, Start start) {
    screens_[name] = Screen{std::move(builder), start};
}

Ref<Scene> ScreenRoutes::build(const std::string& name) const {
    auto it = screens_.find(name);
    if (it == screens_.end() || !it->second.builder) {
        engine::logWarning(it == screens_.end() ? "no screen named '" + name + "'"
                                                : "the screen '" + name + "' is not in the game yet");
        return nullptr;
    }
    return it->second.builder();
}

bool ScreenRoutes::has(const std::string& name) const {
    auto it = screens_.find(name);
    return it != screens_.end() && it->second.builder;
}

ScreenRoutes::Start ScreenRoutes::startOf(const std::string& name) const {
    auto it = screens_.find(name);
    return it == screens_.end() ? Start::Alone : it->second.start;
}

std::vector<std::string> ScreenRoutes::names() const {
    std::vector<std::string> out;
    for (const auto& [name, screen] : screens_)
        if (screen.builder) out.push_back(name);
    return out;
}

bool ScreenRoutes::leaveScreen(const std::string& from, Way way, int destination) {
    const Route* route = findRoute(from, way, destination);
    if (!route) return false;
    if (!route->preloads.empty()) Sfx::loadSounds(route->preloads);
    if (route->music) Sfx::playbgmusic(route->music);
    if (route->change == Change::Pop) {
        SceneFlow::popScene();
        return true;
    }
    Ref<Scene> next = route->to.screen == std::string_view(kLoading) ? LoadingScene::scene(route->to.destination)
                                                                     : build(route->to.screen);
    if (!next) return true;
    next = dressed(route->transition, next);
    if (route->change == Change::Push) SceneFlow::pushScene(next);
    else if (route->change == Change::ReplaceAll) SceneFlow::replaceAllScenes(next);
    else SceneFlow::replaceScene(next);
    return true;
}

bool ScreenRoutes::leaveCurrentStage(Way way) {
    const StoredStage* stage = storedStage();
    return stage && stage->screen && leaveScreen(stage->screen, way, kAnyDestination);
}

Stage ScreenRoutes::currentStage() const {
    const StoredStage* stage = storedStage();
    return stage ? stage->stage : Stage::None;
}

} // namespace game
