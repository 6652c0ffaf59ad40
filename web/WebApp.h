#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace app {
class DesktopWindow;
class GameSession;
} // namespace app

namespace web {

// The game in a browser page: the desktop program's window and session code on SDL's emscripten
// back end, one frame for each of the browser's animation frames. The canvas fills the page and
// the layout follows the page's shape; the mouse and touch are the one finger; Escape and the
// browser's back navigation are the back key; a hidden tab is the game in the background; the
// settings reach IndexedDB after every write.
class WebApp {
public:
    // Starts the game and hands its frames to the browser; false (with a log line) when it cannot.
    static bool start();

    // The browser's back navigation, from the page.
    static void back();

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
};

} // namespace web
