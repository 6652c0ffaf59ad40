#pragma once

#include "app/Script.h"

#include <functional>
#include <string>

namespace app {

class GameSession;

// Plays a script against a running game. Each touch or key command is followed by one frame, so
// what it causes has happened before the next command; `wait` runs round(S × 60) frames; a `drag`
// moves once a frame. `shot` and `dump` write into the output folder without advancing time.
class ScriptRunner {
public:
    // Runs one frame (and, in a window, shows it and keeps to the clock); false when the program
    // must stop (the window was closed).
    using FrameStep = std::function<bool()>;

    struct Outcome {
        int exitCode = 0;
        std::string message; // for standard error when the run failed
        int frames = 0;
    };

    ScriptRunner(GameSession& session, FrameStep step, std::string outDir, std::string scriptName);
    Outcome run(const Script& script);

    // A design point (640 by 960, origin bottom left) in the game's window points.
    engine::Vec2 toWindow(engine::Vec2 design) const;

private:
    bool frames(long count);
    bool shot(const ScriptCommand& c, std::string& error);
    bool dump(const ScriptCommand& c, std::string& error);

    GameSession& session_;
    FrameStep step_;
    std::string outDir_;
    std::string scriptName_;
    int frameCount_ = 0;
    bool stopped_ = false;
};

} // namespace app
