#include "app/DesktopApp.h"

#include "app/AutomationLog.h"
#include "app/DesktopWindow.h"
#include "app/Folders.h"
#include "app/GameSession.h"
#include "app/Monkey.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/render/ImageSaveQueue.h"

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>

namespace app {
namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

int fail(int code, const std::string& message) {
    std::fprintf(stderr, "coral-parlour: %s\n", message.c_str());
    return code;
}

// Resident memory in MiB, from the kernel's account of this process.
double residentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

} // namespace

int DesktopApp::run(const AppOptions& options, std::chrono::steady_clock::time_point started) {
    Folders::dropInvalidXdgVariables();
    if (options.headless) {
        // No window system and no sound card: Mesa draws into memory, SDL's dummy device plays.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }

    GameSession::Setup setup;
    setup.headless = options.headless;
    setup.seed = options.seed;
    // A seeded or scripted run asks the gate's questions again in the same order; a child playing
    // meets new ones each time the program starts, so a watched answer cannot be learnt by heart.
    const bool replays = options.seedGiven || !options.scriptFile.empty() || options.monkeySeconds;
    setup.gateSeed = replays ? options.seed : std::random_device{}();
    setup.scene = options.scene;
    if (options.width) setup.designSize = {float(*options.width), float(*options.height)};

    setup.resourceDir = options.resourceDir.empty() ? Folders::defaultResourceDir()
                                                    : Folders::withSeparator(options.resourceDir);
    if (setup.resourceDir.empty()) {
        engine::logWarning(
            "no resource folder found (built or installed); pictures and sounds will be missing. "
            "Give one with --resources DIR");
    } else
        engine::logInfo("resources: " + setup.resourceDir);
    setup.writableDir =
        options.dataDir.empty() ? Folders::defaultWritableDir() : Folders::withSeparator(options.dataDir);
    if (setup.writableDir.empty())
        return fail(1, "no writable folder (no home); give one with --data-dir DIR");
    setup.picturesDir = Folders::picturesDir();
    setup.docsDir = Folders::defaultDocsDir();

    Script script;
    if (!options.scriptFile.empty()) {
        script = Script::load(options.scriptFile);
        if (!script.ok()) return fail(2, script.error()->describe(options.scriptFile));
        if (script.writesFiles() && options.outDir.empty()) {
            return fail(2, options.scriptFile +
                               ": the script writes shots or dumps; give the folder with --out DIR");
        }
    }
    AutomationLog log;
    if (!options.outDir.empty()) {
        std::string error;
        if (!log.open(options.outDir, error)) return fail(1, error);
    }
    setup.log = &log;

    // A window opens as the last one closed: its size (unless --size asks for another layout) and
    // full screen. Headless runs neither read nor write it.
    WindowMemory memory(options.headless ? std::string() : setup.writableDir);
    WindowMemory::State remembered = memory.load();
    if (options.width) remembered.width = remembered.height = 0;
    std::string error;
    std::unique_ptr<DesktopWindow> window = DesktopWindow::open(
        setup.designSize, options.fullscreen || remembered.fullscreen, options.headless, error, remembered);
    if (!window) {
        if (!options.headless) {
            return fail(
                1,
                error +
                    "\nWithout a display, run it headless: coral-parlour --headless --script FILE --out DIR");
        }
        return fail(1, error);
    }
    setup.gl = &window->gl();
    setup.letterbox = true;

    // A window always plays in real time; headless, a script or the random player runs as fast as
    // it can, and the plain game keeps to the clock.
    const bool realTime = !options.headless || (options.scriptFile.empty() && !options.monkeySeconds);
    bool reported = false;
    auto step = [&](GameSession& session, bool input) -> bool {
        if (!window->handleEvents(session, input)) return false;
        // In the background the game stands still, and so does a script or the random player.
        while (session.isInBackground()) {
            window->idle();
            if (!window->handleEvents(session, input)) return false;
        }
        if (session.frame(kFrameSeconds)) {
            window->present();
            if (realTime) window->pace();
            if (!reported) {
                reported = true;
                auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now() - started);
                engine::logInfo("first frame drawn " + std::to_string(ms.count()) + " ms after start; " +
                                std::to_string(int(residentMiB() + 0.5)) + " MiB resident");
            }
        } else if (realTime) {
            window->pace();
        }
        return true;
    };

    int exitCode = 0;
    if (options.monkeySeconds) {
        Monkey monkey(options.seed);
        Monkey::Report report = monkey.play(
            *options.monkeySeconds, [&](std::string& why) { return GameSession::start(setup, why); },
            [&](GameSession& session) { return step(session, false); });
        std::printf("monkey: %d gestures over %.1f s of game time, %d restart(s); screens: %s\n", report.gestures,
                    double(report.frames) / 60.0, report.restarts, report.screensReached().c_str());
        if (report.exitCode != 0) exitCode = fail(report.exitCode, "monkey: " + report.message);
    } else {
        std::unique_ptr<GameSession> session = GameSession::start(setup, error);
        if (!session) return fail(2, error);
        if (!options.scriptFile.empty()) {
            // Headless scripts run as fast as they can; in a window they play in real time.
            ScriptRunner runner(
                *session, [&] { return step(*session, false); }, log.folder(), options.scriptFile);
            ScriptRunner::Outcome outcome = runner.run(script);
            if (outcome.exitCode != 0) exitCode = fail(outcome.exitCode, outcome.message);
        } else {
            while (!session->hasEnded() && step(*session, true)) {
            }
        }
    }
    engine::ImageSaveQueue::waitUntilIdle();
    if (!options.headless) memory.save(window->state());
    return exitCode;
}

} // namespace app
