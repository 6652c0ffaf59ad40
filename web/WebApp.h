#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace app {
class DesktopWindow;
class GameSession;
} // namespace app

namespace web {

// The game in a browser page: the desktop program's window and session code on SDL's emscripten
// back end, one frame for each of the browser's animation frames. The canvas fills the page and
// the layout follows the page's shape; the mouse and touch are the one finger; Escape and the
// browser's back navigation are the back key; a hidden tab is the game in the background; the
// settings reach IndexedDB after every write; each photo is offered to the player as a file.
//
// The page hands its address's query over as arguments: --seed N and --scene NAME as on the
// desktop's command line, and --frames N, the desktop's virtual clock (1/60 s of game time a frame)
// for N frames, after which the game holds still, so a shot of the canvas is of a known moment.
class WebApp {
public:
    // Starts the game and hands its frames to the browser; false (with a log line) when it cannot.
    static bool start(const std::vector<std::string>& arguments);

    // The browser's back navigation, from the page.
    static void back();

    // For whoever drives the page: {"scene", "time" (game seconds), "frames" drawn, "frameMs" (the
    // time spent in those frames, summed)} as JSON.
    static std::string status();

private:
    WebApp() = default;
    static void frame(void* self);
    // Tells the page the screen shown, when it changed.
    void reportScene();

    std::unique_ptr<app::DesktopWindow> window_;
    std::unique_ptr<app::GameSession> session_;
    std::chrono::steady_clock::time_point lastFrame_;
    bool drawnOnce_ = false;
    std::string reportedScene_;
    std::chrono::steady_clock::time_point started_;
    // The virtual clock's number of frames (0: the browser's own time).
    long virtualFrames_ = 0;
    long framesDrawn_ = 0;
    double frameSeconds_ = 0;
};

} // namespace web
