#pragma once

#include "engine/core/Vec2.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace app {

class GameSession;

// A random player for soak runs: seeded taps, drags and back presses over the 640 by 960 design
// canvas, with pauses between them, for a given span of game time. It plays as a child would: it
// taps the buttons it sees (dialogs included), drags the small pictures it sees (the tools at their
// homes) onto the middle of the screen where the face is, swipes across the bars, and now and then
// taps or drags anywhere and presses back. When the game quits (the exit dialog), it starts again
// from its first screen, so the run covers its whole time.
class Monkey {
public:
    struct Gesture {
        enum class Kind { Tap, Drag, Back, Rest };
        Kind kind = Kind::Rest;
        engine::Vec2 from, to; // design points
        int frames = 1;        // the drag's length, or the rest's
    };
    // What the player sees on the screen, as centres in design points.
    struct Sight {
        std::vector<engine::Vec2> buttons; // enabled menu items
        std::vector<engine::Vec2> pieces;  // small pictures a finger could pick up
    };

    explicit Monkey(uint32_t seed) : random_(seed) {}
    Gesture next(const Sight& sight = {});
    // The buttons and pieces of the running scene; `designScale` turns window points into design points.
    static Sight look(const engine::Node& scene, float designScale);

    struct Report {
        int exitCode = 0;
        std::string message;
        long frames = 0;
        int gestures = 0;
        int restarts = 0;
        std::vector<std::string> screens; // every screen reached, in the order first reached
    };
    using StartSession = std::function<std::unique_ptr<GameSession>(std::string& error)>;
    using FrameStep = std::function<bool(GameSession&)>;
    // Plays for `seconds` of game time; any error (a session that does not start, an error logged
    // by the engine or the game) makes the exit code non-zero.
    Report play(double seconds, const StartSession& start, const FrameStep& step);

private:
    float uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }
    std::mt19937 random_;
};

} // namespace app
