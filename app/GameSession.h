#pragma once

#include "engine/audio/MixerSoundEngine.h"
#include "engine/core/Size.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
class Node;
class GLContext;
class GLRenderer;
class Renderer;
} // namespace engine
namespace game {
class AppDelegate;
}

namespace app {

class AutomationLog;
class DesktopHost;
class DesktopMessageBox;
class GrownUpsGate;
class InputRouter;

// One run of the game: a fresh engine with the desktop's back ends (GL renderer on the given
// context, SDL_mixer sound, the desktop host behind the message bridge, the engine-drawn message
// box and the grown-ups' gate before every page the host would open), the automation log hooked to
// them, and the game started on its first screen or a named one.
class GameSession {
public:
    struct Setup {
        engine::Size designSize{640, 960};
        std::string resourceDir;
        std::string writableDir;
        std::string picturesDir;
        std::string docsDir; // the files the links may open
        uint32_t seed = 1;
        uint32_t gateSeed = 1;           // the grown-ups' gate's questions
        std::string scene;               // empty: the game's first screen
        bool headless = true;            // links that pass the gate are logged, never opened
        engine::GLContext* gl = nullptr; // null: nothing is drawn (NullRenderer)
        bool letterbox = true;
        bool sound = true; // false: the recording sound engine, no device
        // How the sound engine opens an audio device (tests stand in for one that goes away).
        engine::MixerSoundEngine::DeviceOpener openAudioDevice = engine::MixerSoundEngine::openDefaultDevice;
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
    GrownUpsGate& gate() { return *gate_; }
    InputRouter& input() { return *input_; }
    // The GL renderer, when drawing.
    engine::GLRenderer* glRenderer() { return glRenderer_; }

    // What is drawn over the scene now, bottom first (the message box, the gate).
    std::vector<engine::Node*> overlays();

    // One frame of dt seconds, with the message box and the gate drawn over the scene. False when nothing was
    // drawn (the animation is stopped, or the game has ended).
    bool frame(float dt);
    bool hasEnded() const;
    // An audio output device went away or came; the game goes on, silent while there is none.
    void audioDeviceRemoved();
    void audioDeviceAdded();
    // The SDL_mixer sound engine, when sound plays through a device.
    engine::MixerSoundEngine* mixer() { return mixer_; }
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return background_; }
    // The current frame as the window shows it (empty without GL).
    engine::Image captureFrame();

    // The screen names --scene knows.
    static std::string knownScenes();
    static bool knowsScene(const std::string& name);

private:
    GameSession() = default;

    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<game::AppDelegate> game_;
    std::unique_ptr<InputRouter> input_;
    std::unique_ptr<GrownUpsGate> gate_;
    DesktopMessageBox* messageBox_ = nullptr; // owned by the engine
    DesktopHost* host_ = nullptr;             // owned by the engine
    engine::GLRenderer* glRenderer_ = nullptr;
    engine::MixerSoundEngine* mixer_ = nullptr; // owned by the engine
    bool background_ = false;

    void drawOverlays(engine::Renderer& renderer);
};

} // namespace app
