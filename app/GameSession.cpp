/*
 * Puts together one run of the game and takes it apart again. start() fills an engine
 * configuration with the renderer, sound, message bridge and message box, hands their ownership to
 * the engine and keeps plain pointers to those it needs later. The callbacks hold the log by
 * pointer, so an open log must outlive the session. After that frame() advances the engine and
 * draws the message box and the gate over the scene, while the background and audio calls pass on
 * what the window reports.
 */
#include "app/GameSession.h"

#include "app/AppTestScene.h"
#include "app/AutomationLog.h"
#include "app/DesktopHost.h"
#include "app/DesktopMessageBox.h"
#include "app/GrownUpsGate.h"
#include "app/InputRouter.h"
#include "app/LoggingMessageBridge.h"
#include "app/LoggingSoundEngine.h"
#include "app/UrlOpener.h"
#include "engine/Engine.h"
#include "engine/audio/MixerSoundEngine.h"
#include "engine/audio/RecordingSoundEngine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/render/GLRenderer.h"
#include "engine/scene/Scene.h"
#include "game/ScreenRoutes.h"
#include "game/shell/AppDelegate.h"

namespace app {
namespace {

double gameTime() {
    engine::Engine* engine = engine::Engine::currentOrNull();
    return engine ? engine->director().totalTime() : 0.0;
}

// The game's table of routes, with the program's own test screen added.
game::ScreenRoutes& routes() {
    game::ScreenRoutes& table = game::ScreenRoutes::shared();
    // The table is shared by the whole process and outlives a session, so the test screen is added
    // once and found on later calls.
    if (!table.has(AppTestScene::kName)) table.addScreen(AppTestScene::kName, [] { return AppTestScene::scene(); });
    return table;
}

} // namespace

std::string GameSession::knownScenes() {
    std::string names;
    for (const std::string& name : routes().names())
        names += (names.empty() ? "" : ", ") + name;
    return names;
}

bool GameSession::knowsScene(const std::string& name) {
    return routes().has(name);
}

// The order matters for failure as well: each return of null comes after the engine, box and gate
// exist, because dropping the half-started session runs the destructor, which uses all three
// without a check.
std::unique_ptr<GameSession> GameSession::start(const Setup& setup, std::string& error) {
    std::unique_ptr<GameSession> session(new GameSession());
    AutomationLog* log = setup.log && setup.log->isOpen() ? setup.log : nullptr;

    engine::EngineConfig config;
    config.windowSize = setup.designSize;
    config.resourceDir = setup.resourceDir;
    config.writableDir = setup.writableDir;
    config.seed = setup.seed;

    if (setup.gl) {
        auto renderer = std::make_unique<engine::GLRenderer>(*setup.gl);
        renderer->setViewportMode(setup.letterbox ? engine::GLRenderer::ViewportMode::Letterbox
                                                  : engine::GLRenderer::ViewportMode::Stretch);
        // Taken before the move below, as the engine owns the renderer from then on; without a GL
        // context it stays null.
        session->glRenderer_ = renderer.get();
        config.renderer = std::move(renderer);
    }

    std::unique_ptr<engine::SoundEngine> sound;
    if (setup.sound) {
        auto mixer = engine::MixerSoundEngine::open(engine::SoundEngine::engineResources(),
                                                    setup.openAudioDevice);
        // Stays null when no device could be opened, in which case `sound` is null too and the
        // recording engine below takes over.
        session->mixer_ = mixer.get();
        sound = std::move(mixer);
    }
    // Without an audio device (or with sound off) nothing plays, but a missing file is still named, once.
    if (!sound) sound = std::make_unique<engine::RecordingSoundEngine>(engine::SoundEngine::engineResources());
    config.sound =
        std::make_unique<LoggingSoundEngine>(std::move(sound), [log](const engine::SoundCall& call) {
            if (log) log->sound(gameTime(), call);
        });

    // Every page asks the grown-ups' gate first; headless, what would open is only logged.
    session->gate_ = std::make_unique<GrownUpsGate>(setup.gateSeed, setup.designSize);
    // The host's callback below keeps this pointer. It stays valid because the destructor resets
    // the engine, and the host with it, while gate_ still exists.
    GrownUpsGate* gate = session->gate_.get();
    gate->setObserver([log](const std::string& title, const std::string& text) {
        if (log) log->alert(gameTime(), title, text);
    });
    const bool headless = setup.headless;
    gate->setOpener([log, headless](const std::string& url) {
        if (log) log->link(gameTime(), url);
        if (headless)
            engine::logInfo("links: would open " + url);
        else
            UrlOpener::open(url);
    });

    // The links file is read before the engine exists, through a file reader of its own.
    engine::FileUtils files(setup.resourceDir, setup.writableDir);
    // The host is given the gate's ask() as its way to open pages, so a link goes from the host to
    // the gate and from there to the opener set above.
    auto host = std::make_unique<DesktopHost>(
        files.writablePath(), PhotoGallery(setup.picturesDir), DesktopHost::readLinks(files),
        [gate](const std::string& url) { gate->ask(url); }, setup.docsDir);
    session->host_ = host.get();
    config.bridge = std::make_unique<LoggingMessageBridge>(
        std::move(host), [log](const std::string& method, const engine::MessageArgs& args) {
            if (log) log->message(gameTime(), method, args);
        });

    auto box = std::make_unique<DesktopMessageBox>();
    box->setObserver([log](const std::string& title, const std::string& text) {
        if (log) log->alert(gameTime(), title, text);
    });
    session->messageBox_ = box.get();
    config.messageBox = std::move(box);

    session->engine_ = std::make_unique<engine::Engine>(std::move(config));
    engine::Engine& engine = *session->engine_;
    // Set before the first screen runs, so that screen is logged too.
    engine.director().setSceneObserver([log](engine::Scene* scene, const std::string& transition) {
        if (log) log->scene(gameTime(), scene ? scene->screenName() : std::string(), transition);
    });
    session->input_ = std::make_unique<InputRouter>(engine, session->messageBox_, gate);

    game::ScreenRoutes& screens = routes();
    screens.install();
    session->game_ = std::make_unique<game::AppDelegate>();
    // A named screen skips applicationDidFinishLaunching(), but game_ exists either way because
    // the background calls use it.
    if (setup.scene.empty()) {
        if (!session->game_->applicationDidFinishLaunching()) {
            error = "the game did not start";
            return nullptr;
        }
    } else {
        if (!screens.has(setup.scene)) {
            error = "no screen named '" + setup.scene + "'; known screens: " + knownScenes();
            return nullptr;
        }
        engine::Ref<engine::Scene> scene = screens.build(setup.scene);
        if (!scene) {
            error = "the screen '" + setup.scene + "' could not be built";
            return nullptr;
        }
        if (screens.startOf(setup.scene) == game::ScreenRoutes::Start::OverMainMenu) {
            // A screen that pops itself returns to the title screen instead of ending the game.
            engine::Ref<engine::Scene> below = screens.build("MainMenuScene");
            if (!below) {
                error = "the main menu, under '" + setup.scene + "', could not be built";
                return nullptr;
            }
            engine.director().runWithScene(below);
            engine.director().pushScene(scene);
        } else {
            engine.director().runWithScene(scene);
        }
    }
    return session;
}

GameSession::~GameSession() {
    // The game's objects go before the engine they use.
    input_.reset();
    game_.reset();
    // The engine owns the box, but destroys it after it stops being the current engine; its
    // pictures, and the gate's, must go while the renderer can still free them.
    messageBox_->clear();
    gate_->clear();
    engine_.reset();
}

// An unchanged frame count means the scene was not redrawn, and drawing the overlays then would
// lay them over an old picture a second time.
bool GameSession::frame(float dt) {
    engine::Director& director = engine_->director();
    uint64_t before = director.frameCount();
    engine_->frame(dt);
    if (director.frameCount() == before) return false;
    drawOverlays(engine_->renderer());
    return true;
}

void GameSession::drawOverlays(engine::Renderer& renderer) {
    engine::Size window = engine_->director().winSize();
    // The box goes first and the gate on top, the same order overlays() returns.
    messageBox_->draw(renderer, window);
    gate_->draw(renderer, window);
}

std::vector<engine::Node*> GameSession::overlays() {
    engine::Size window = engine_->director().winSize();
    std::vector<engine::Node*> shown;
    for (engine::Node* node : {messageBox_->overlay(window), gate_->overlay(window)}) {
        if (node) shown.push_back(node);
    }
    return shown;
}

bool GameSession::hasEnded() const {
    return engine_->director().hasEnded();
}

void GameSession::audioDeviceRemoved() {
    // mixer_ is set in start() alone: a session begun with sound off or without a device ignores
    // later device events and stays silent.
    if (mixer_) mixer_->deviceRemoved();
}

void GameSession::audioDeviceAdded() {
    if (mixer_) mixer_->deviceAdded();
}

void GameSession::enterBackground() {
    // Losing focus and being minimised can both be reported for one departure; the flag lets the
    // game hear of it once, and enterForeground() does the same for the return.
    if (background_) return;
    background_ = true;
    game_->applicationDidEnterBackground();
}

void GameSession::enterForeground() {
    if (!background_) return;
    background_ = false;
    game_->applicationWillEnterForeground();
}

engine::Image GameSession::captureFrame() {
    if (!glRenderer_) return {};
    // Drawn again, without advancing time, so the picture is the current frame even where the
    // window's buffer was already shown (its content is undefined after a swap).
    engine::Director& director = engine_->director();
    director.drawScene(*glRenderer_);
    // The overlays are drawn again as well, since the scene pass has just painted over them.
    drawOverlays(*glRenderer_);
    return glRenderer_->captureFrame();
}

} // namespace app
