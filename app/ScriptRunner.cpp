/*
 * Plays parsed commands by turning them into input calls followed by frame steps. Time advances
 * only through frames(), which counts finished frames and sets `stopped_` once the session ends or
 * the step callback returns false. The command loop and the longer gestures check for that before
 * they go on. Such a stop is not a failure and leaves the exit code at 0; a script that did not
 * parse gives 2, and a failed shot or dump gives 1.
 */
#include "app/ScriptRunner.h"

#include "app/GameSession.h"
#include "app/InputRouter.h"
#include "app/SceneDump.h"
#include "engine/Engine.h"
#include "engine/director/Director.h"

#include <cmath>
#include <fstream>

namespace app {

ScriptRunner::ScriptRunner(GameSession& session, FrameStep step, std::string outDir, std::string scriptName)
    : session_(session), step_(std::move(step)), outDir_(std::move(outDir)),
      scriptName_(std::move(scriptName)) {
    // An empty folder stays empty, so names resolve against the current directory; adding the
    // slash there would point at the root.
    if (!outDir_.empty() && outDir_.back() != '/') outDir_ += '/';
}

// The size is read on each call, so a resized window is followed. In a window of 1280 by 1920 the
// design point (320, 480) becomes (640, 960).
engine::Vec2 ScriptRunner::toWindow(engine::Vec2 design) const {
    engine::Size window = session_.engine().director().winSize();
    return {design.x * window.width / 640.0f, design.y * window.height / 960.0f};
}

bool ScriptRunner::frames(long count) {
    for (long i = 0; i < count; ++i) {
        // The session is asked first, so no step runs once it has ended. A refused step is not
        // counted.
        if (session_.hasEnded() || !step_()) {
            stopped_ = true;
            return false;
        }
        ++frameCount_;
    }
    // Catches a session that ended during the last frame, and one already ended when `count` is 0.
    if (session_.hasEnded()) stopped_ = true;
    return !stopped_;
}

bool ScriptRunner::shot(const ScriptCommand& c, std::string& error) {
    engine::Image image = session_.captureFrame();
    if (image.empty()) {
        error = "shot: nothing is drawn (no GL)";
        return false;
    }
    std::string path = outDir_ + c.name + ".png";
    if (!image.savePng(path)) {
        error = "shot: cannot write " + path;
        return false;
    }
    return true;
}

bool ScriptRunner::dump(const ScriptCommand& c, std::string& error) {
    std::string path = outDir_ + c.name + ".json";
    std::ofstream out(path, std::ios::trunc);
    nlohmann::ordered_json scene = SceneDump::running(session_.engine());
    nlohmann::ordered_json overlays = nlohmann::ordered_json::array();
    for (engine::Node* overlay : session_.overlays())
        overlays.push_back(SceneDump::node(*overlay));
    // Overlays are not part of the tree that running() returns, so they are added under a key of
    // their own.
    scene["overlays"] = std::move(overlays);
    out << scene.dump(2) << '\n';
    // Closing flushes the buffer, so the test below also sees write errors that appear only then,
    // besides a failed open.
    out.close();
    if (!out) {
        error = "dump: cannot write " + path;
        return false;
    }
    return true;
}

ScriptRunner::Outcome ScriptRunner::run(const Script& script) {
    // `stopped_` and `frameCount_` are not reset here, so a runner serves one script: after a
    // quit, another run would play nothing.
    Outcome outcome;
    if (!script.ok()) {
        outcome.exitCode = 2;
        outcome.message = script.error()->describe(scriptName_);
        return outcome;
    }
    InputRouter& input = session_.input();
    using Kind = ScriptCommand::Kind;
    for (const ScriptCommand& c : script.commands()) {
        if (stopped_ || session_.hasEnded()) break;
        std::string error;
        bool ok = true;
        switch (c.kind) {
        case Kind::Wait:
            // Rounded to the nearest frame: 0.5 s is 30 frames, and 0.008 s (0.48 of a frame) is
            // none.
            frames(std::lround(c.seconds * 60.0));
            break;
        case Kind::Tap:
            input.down(toWindow(c.point));
            // Press and release get a frame each, so the game sees them apart. If it stops in the
            // first, no release is sent.
            if (frames(1)) {
                input.up(toWindow(c.point));
                frames(1);
            }
            break;
        case Kind::Down:
            input.down(toWindow(c.point));
            frames(1);
            break;
        case Kind::Move:
            input.move(toWindow(c.point));
            frames(1);
            break;
        case Kind::Up:
            input.up(toWindow(c.point));
            frames(1);
            break;
        case Kind::Cancel:
            input.cancel(toWindow(c.point));
            frames(1);
            break;
        case Kind::Drag: {
            input.down(toWindow(c.point));
            if (!frames(1)) break;
            // At least one step, so a drag of 0 seconds still moves to its end before the release.
            long steps = std::max(1L, std::lround(c.seconds * 60.0));
            bool going = true;
            for (long i = 1; i <= steps && going; ++i) {
                // Starts above 0 because the press already covered the start, and reaches 1 on the
                // last step. A drag of 0.5 s takes 32 frames: one for the press, 30 moves and one
                // for the release.
                float t = float(i) / float(steps);
                input.move(toWindow(c.point + (c.end - c.point) * t));
                going = frames(1);
            }
            if (going) {
                input.up(toWindow(c.end));
                frames(1);
            }
            break;
        }
        case Kind::Back:
            input.back();
            frames(1);
            break;
        case Kind::Shot:
            ok = shot(c, error);
            break;
        case Kind::Dump:
            ok = dump(c, error);
            break;
        case Kind::Quit:
            // The check at the top of the loop then ends the run before the next command.
            stopped_ = true;
            break;
        }
        if (!ok) {
            outcome.exitCode = 1;
            outcome.message = scriptName_ + ":" + std::to_string(c.line) + ": " + error;
            break;
        }
    }
    outcome.frames = frameCount_;
    return outcome;
}

} // namespace app
