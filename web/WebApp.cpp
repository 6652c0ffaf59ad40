#include "web/WebApp.h"

#include "app/DesktopWindow.h"
#include "app/GameSession.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/render/GLContext.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "web/BrowserStorage.h"
#include "web/PageLayout.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

namespace web {
namespace {

// A frame never stands for more than this much game time: after a stall (a slow phone, the tab
// coming back) the game goes on from where it was instead of leaping ahead.
constexpr float kLongestFrame = 1.0f / 15.0f;

} // namespace

bool WebApp::start() {
    // The app lives as long as the page: the browser calls its frames after main() returns.
    static WebApp* app = new WebApp();
    app->started_ = std::chrono::steady_clock::now();

    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    int pageW = std::max(1, int(cssW)), pageH = std::max(1, int(cssH));

    app::GameSession::Setup setup;
    setup.designSize = PageLayout::designSize(pageW, pageH);
    setup.resourceDir = "/resources/";
    setup.writableDir = BrowserStorage::kFolder;
    // Links that pass the grown-ups' gate open in a new tab.
    setup.headless = false;
    setup.gateSeed = uint32_t(std::chrono::steady_clock::now().time_since_epoch().count());
    setup.seed = setup.gateSeed;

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
    if (session.frame(dt)) {
        app->reportScene();
        app->window_->present();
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

void WebApp::reportScene() {
    engine::Scene* scene = session_->engine().director().runningScene();
    std::string name = scene ? scene->screenName() : std::string();
    if (name == reportedScene_) return;
    reportedScene_ = name;
    // The page shows it to whoever drives it (a browser test waits for the title screen).
    EM_ASM({ if (Module.coralScene) Module.coralScene(UTF8ToString($0)); }, name.c_str());
}

} // namespace web
