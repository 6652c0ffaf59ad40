#pragma once

#include "engine/core/Size.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Engine;
class GLContext;
class GLRenderer;
} // namespace engine
namespace game {
class AppDelegate;
}

namespace app {

class AutomationLog;
class DesktopHost;
class DesktopMessageBox;
class InputRouter;

// One run of the game: a fresh engine with the desktop's back ends (GL renderer on the given
// context, SDL_mixer sound, the desktop host behind the message bridge, the engine-drawn message
// box), the automation log hooked to them, and the game started on its first screen or a named one.
class GameSession {
public:
    struct Setup {
        engine::Size designSize{640, 960};
        std::string resourceDir;
        std::string writableDir;
        std::string picturesDir;
        uint32_t seed = 1;
        std::string scene;               // empty: the game's first screen
        bool headless = true;            // links are logged, never opened
        engine::GLContext* gl = nullptr; // null: nothing is drawn (NullRenderer)
        bool letterbox = true;
        bool sound = true; // false: the recording sound engine, no device
        AutomationLog* log = nullptr;
    };

    // The running session, or null with the reason in `error` (an unknown screen name).
    static std::unique_ptr<GameSession> start(const Setup& setup, std::string& error);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    engine::Engine& engine() { return *engine_; }
    DesktopMessageBox& messageBox() { return *messageBox_; }
    DesktopHost& host() { return *host_; }
    InputRouter& input() { return *input_; }
    // The GL renderer, when drawing.
    engine::GLRenderer* glRenderer() { return glRenderer_; }

    // One frame of dt seconds, with the message box drawn over the scene. False when nothing was
    // drawn (the animation is stopped, or the game has ended).
    bool frame(float dt);
    bool hasEnded() const;
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return background_; }
    // The current frame as the window shows it (empty without GL).
    engine::Image captureFrame();

    // The screen names --scene knows.
    static std::string knownScenes();

private:
    GameSession() = default;

    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<game::AppDelegate> game_;
    std::unique_ptr<InputRouter> input_;
    DesktopMessageBox* messageBox_ = nullptr; // owned by the engine
    DesktopHost* host_ = nullptr;             // owned by the engine
    engine::GLRenderer* glRenderer_ = nullptr;
    bool background_ = false;
};

} // namespace app
