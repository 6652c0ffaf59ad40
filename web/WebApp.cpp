#include "web/WebApp.h"

#include "app/CommandLine.h"
#include "app/DesktopHost.h"
#include "app/DesktopWindow.h"
#include "app/GameSession.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/render/GLContext.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "web/BrowserPhotos.h"
#include "web/BrowserStorage.h"
#include "web/PageLayout.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <regex>

namespace web {
namespace {

// A frame never stands for more than this much game time: after a stall (a slow phone, the tab
// coming back) the game goes on from where it was instead of leaping ahead.
constexpr float kLongestFrame = 1.0f / 15.0f;
constexpr float kVirtualFrame = 1.0f / 60.0f;
constexpr long kMostVirtualFrames = 10'000'000;

WebApp* running = nullptr;

// The desktop's options the page may pass, with --frames N taken out first (into `frames`). Bad
// arguments are logged in one line and the game starts as if none were given.
app::AppOptions readArguments(std::vector<std::string> arguments, long& frames) {
    frames = 0;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] != "--frames") continue;
        std::string count = i + 1 < arguments.size() ? arguments[i + 1] : std::string();
        static const std::regex digits("^[0-9]{1,8}$");
        if (std::regex_match(count, digits) && std::stol(count) > 0 && std::stol(count) <= kMostVirtualFrames)
            frames = std::stol(count);
        else
            engine::logWarning("web: --frames wants a number of frames from 1 to 10000000, not '" + count + "'");
        arguments.erase(arguments.begin() + long(i), arguments.begin() + long(std::min(i + 2, arguments.size())));
        break;
    }
    app::CommandLine::Result parsed = app::CommandLine::parse(arguments);
    if (parsed.exit) {
        std::string reason = parsed.output.substr(0, parsed.output.find('\n'));
        engine::logWarning("web: the page's options are ignored: " + reason);
        return {};
    }
    return parsed.options;
}

} // namespace

bool WebApp::start(const std::vector<std::string>& arguments) {
    // The app lives as long as the page: the browser calls its frames after main() returns.
    static WebApp* app = new WebApp();
    running = app;
    app->started_ = std::chrono::steady_clock::now();
    app::AppOptions options = readArguments(arguments, app->virtualFrames_);

    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    int pageW = std::max(1, int(cssW)), pageH = std::max(1, int(cssH));

    app::GameSession::Setup setup;
    setup.designSize = PageLayout::designSize(pageW, pageH);
    setup.resourceDir = "/resources/";
    setup.writableDir = BrowserStorage::kFolder;
    setup.picturesDir = BrowserPhotos::kFolder;
    // Links that pass the grown-ups' gate open in a new tab.
    setup.headless = false;
    setup.gateSeed = options.seedGiven ? options.seed
                                       : uint32_t(std::chrono::steady_clock::now().time_since_epoch().count());
    setup.seed = setup.gateSeed;
    setup.scene = options.scene;
    if (!setup.scene.empty() && !app::GameSession::knowsScene(setup.scene)) {
        // A page address naming no screen still plays the game.
        engine::logWarning("web: no screen named '" + setup.scene + "' (known screens: " +
                           app::GameSession::knownScenes() + "); starting from the first screen");
        setup.scene.clear();
    }

    std::string error;
    app::WindowMemory::State page{pageW, pageH, false};
    app->window_ = app::DesktopWindow::open(setup.designSize, false, false, error, page);
    if (!app->window_) {
        engine::logWarning("web: " + error);
        return false;
    }
    // The canvas is the page's size, not the design size made to fit the screen.
    SDL_SetWindowSize(app->window_->gl().window(), pageW, pageH);
    setup.gl = &app->window_->gl();
    setup.letterbox = true;

    app->session_ = app::GameSession::start(setup, error);
    if (!app->session_) {
        engine::logWarning("web: " + error);
        return false;
    }
    app->session_->engine().store().setWriteObserver([] { BrowserStorage::save(); });
    app->session_->host().setPhotoObserver([](const std::string& photo) { BrowserPhotos::offer(photo); });
    emscripten_set_visibilitychange_callback(
        app, false, [](int, const EmscriptenVisibilityChangeEvent* event, void* self) -> EM_BOOL {
            // SDL sees the tab hide (and sends the game to the background with the finger lifted);
            // coming back is only told here.
            auto* shown = static_cast<WebApp*>(self);
            if (event->hidden) shown->session_->enterBackground();
            else shown->session_->enterForeground();
            shown->lastFrame_ = std::chrono::steady_clock::now();
            return false;
        });
    app->lastFrame_ = std::chrono::steady_clock::now();
    // 0: at the browser's own pace (its animation frames), which also stop in a hidden tab.
    emscripten_set_main_loop_arg(&WebApp::frame, app, 0, false);
    return true;
}

void WebApp::back() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_AC_BACK;
    event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&event);
}

void WebApp::frame(void* self) {
    auto* app = static_cast<WebApp*>(self);
    app::GameSession& session = *app->session_;
    app->window_->handleEvents(session, true);
    auto now = std::chrono::steady_clock::now();
    float dt = std::min(std::chrono::duration<float>(now - app->lastFrame_).count(), kLongestFrame);
    app->lastFrame_ = now;
    if (session.isInBackground()) return;
    if (session.hasEnded()) {
        emscripten_cancel_main_loop();
        return;
    }
    if (app->virtualFrames_ > 0) {
        // The last picture stays on the canvas.
        if (session.engine().director().frameCount() >= uint64_t(app->virtualFrames_)) return;
        dt = kVirtualFrame;
    }
    if (session.frame(dt)) {
        app->reportScene();
        app->window_->present();
        app->framesDrawn_ += 1;
        app->frameSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - now).count();
        if (!app->drawnOnce_) {
            app->drawnOnce_ = true;
            auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - app->started_);
            engine::logInfo("first frame drawn " + std::to_string(ms.count()) + " ms after start");
            EM_ASM({ if (Module.coralFirstFrame) Module.coralFirstFrame(); });
        }
    }
}

} // namespace web

namespace web {

std::string WebApp::status() {
    if (!running || !running->session_) return "{}";
    engine::Engine& engine = running->session_->engine();
    engine::Scene* scene = engine.director().runningScene();
    // Screen names are class names: nothing in them needs escaping.
    char text[256];
    std::snprintf(text, sizeof text, R"({"scene": "%s", "time": %.4f, "frames": %ld, "frameMs": %.3f})",
                  scene ? scene->screenName().c_str() : "", engine.director().totalTime(), running->framesDrawn_,
                  running->frameSeconds_ * 1000.0);
    return text;
}

void WebApp::reportScene() {
    engine::Scene* scene = session_->engine().director().runningScene();
    std::string name = scene ? scene->screenName() : std::string();
    if (name == reportedScene_) return;
    reportedScene_ = name;
    // The page shows it to whoever drives it (a browser test waits for the title screen).
    EM_ASM({ if (Module.coralScene) Module.coralScene(UTF8ToString($0)); }, name.c_str());
}

} // namespace web
