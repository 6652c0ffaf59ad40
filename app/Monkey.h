#pragma once

#include "engine/core/Vec2.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Node;
}

namespace app {

class GameSession;

// A random player for soak runs: seeded taps, drags and back presses over the 640 by 960 design
// canvas, with pauses between them, for a given span of game time. It plays as a child who gets
// through would: it first plays with what a screen shows (taps and drags the small pictures it
// sees, mostly ones it has not touched lately, the tools at their homes onto the middle of the
// screen where the face is; swipes the bars, mostly on to the next page) and presses the buttons it
// sees more once it has been on a screen a while; what the screen asks for it mostly does (picks
// the rubbish still in the sea, double-taps a message board away, carries a jigsaw piece to the
// place its shape fits); a menu it opened it soon closes again; a dialog it mostly answers
// with no (or closes it) and only rarely with yes, so it seldom leaves the game or its screen that
// way; now and then it taps or drags anywhere and presses back. When the game quits (the exit
// dialog), it starts again from its first screen, so the run covers its whole time.
class Monkey {
public:
    struct Gesture {
        enum class Kind { Tap, DoubleTap, Drag, Back, Rest };
        Kind kind = Kind::Rest;
        engine::Vec2 from, to; // design points
        int frames = 1;        // the drag's length, or the rest's
    };
    // What the player sees on the screen, as centres in design points.
    struct Sight {
        std::vector<engine::Vec2> buttons; // enabled menu items
        // The buttons that close a dialog without doing what it asks ("no", "close").
        std::vector<engine::Vec2> waysOut;
        std::vector<engine::Vec2> confirms; // the buttons that do what a dialog asks ("yes")
        std::vector<engine::Vec2> pieces;   // small pictures a finger could pick up
        // What the screen asks to be touched now: the ocean's pipe once its tap can be turned,
        // else the rubbish still in the sea.
        std::vector<engine::Vec2> wanted;
        // Message boards a double-tap sends away.
        std::vector<engine::Vec2> boards;
        // The buttons that close a drop-down menu left open (the settings button while its menu
        // shows, the menu's buttons lying over what is under them).
        std::vector<engine::Vec2> closers;
        // Pieces and the places they fit, as the jigsaw's board shows them: from, to.
        std::vector<std::pair<engine::Vec2, engine::Vec2>> fits;
    };

    // Seconds on a screen before its buttons are pressed as often as anything else.
    static constexpr double kPlayBeforeButtons = 15;

    explicit Monkey(uint32_t seed) : random_(seed) {}
    Gesture next(const Sight& sight = {}, double secondsOnScreen = 0);
    // The buttons and pieces of the running scene (or of a box drawn over it); `designScale` turns
    // window points into design points.
    static Sight look(const engine::Node& scene, float designScale);
    // Where the player is: the screen's name, followed by "/" and the name of the stage it shows
    // when the screen hosts stages (a shown child of the screen's layer named "...Stage").
    static std::string placeOf(const engine::Node& scene, const std::string& screenName);

    struct Report {
        int exitCode = 0;
        std::string message;
        long frames = 0;
        int gestures = 0;
        int restarts = 0;
        // Every screen (and stage) reached, in the order first reached, with the game time then.
        std::vector<std::string> screens;
        std::vector<double> reachedAt;
        // "SplashScene at 0.0 s, MainMenuScene at 5.5 s, ..."
        std::string screensReached() const;
    };
    using StartSession = std::function<std::unique_ptr<GameSession>(std::string& error)>;
    using FrameStep = std::function<bool(GameSession&)>;
    // Plays for `seconds` of game time; any error (a session that does not start, an error logged
    // by the engine or the game) makes the exit code non-zero.
    Report play(double seconds, const StartSession& start, const FrameStep& step);

private:
    float uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }
    engine::Vec2 pickAny(const std::vector<engine::Vec2>& points);
    // One of the points, mostly one far from everything touched lately (a child tries what it has
    // not tried yet), and remembers it.
    engine::Vec2 pickNew(const std::vector<engine::Vec2>& points);
    // The button pressed in a dialog.
    engine::Vec2 answer(const Sight& sight);

    std::mt19937 random_;
    std::deque<engine::Vec2> touched_;
};

} // namespace app
