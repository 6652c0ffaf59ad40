#pragma once

#include "app/WindowMemory.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

#include <cstdint>
#include <memory>
#include <string>

union SDL_Event;

namespace engine {
class GLContext;
}

namespace app {

class GameSession;

// The program's window "CoralParlour" and its OpenGL ES context, or a hidden offscreen surface when
// headless. The game lays out for the design size in points; a window that would not fit the
// display is made smaller with the same shape and the frame is drawn scaled down into it; fullscreen
// letterboxes; F11 and Alt+Enter switch between the two. It turns SDL's events into the game's: the
// left mouse button and touch-screen fingers as the one finger, Escape, Backspace and the phone's
// back key as the back key, losing focus or being minimised as going to the background, and back,
// and an audio device going or coming to the sound engine.
class DesktopWindow {
public:
    // Null with the reason in `error` when no window or context can be made. A remembered window
    // size (width 0: none) is used in place of the design size, made smaller when the display has
    // no room for it.
    static std::unique_ptr<DesktopWindow> open(engine::Size design, bool fullscreen, bool headless,
                                               std::string& error, WindowMemory::State remembered = {});
    ~DesktopWindow();

    engine::GLContext& gl() { return *gl_; }
    bool isHeadless() const { return headless_; }

    // The window size in pixels for a design size on a display's usable area: the same shape, as
    // large as fits in 92 % of the area, never larger than the design size.
    static void fitToDisplay(int designW, int designH, int usableW, int usableH, int& w, int& h);

    // Handles the waiting events; `input` false ignores the player's touches and keys (a script or
    // the random player drives the game). False when the window was closed.
    bool handleEvents(GameSession& session, bool input);
    // Shows the frame (headless there is nothing to show).
    void present();
    // Waits for the next frame's time: 60 frames a second.
    void pace();
    // Waits a little for events while the game is in the background.
    void idle();

    // Full screen (letterboxed) or a window; headless there is nothing to switch.
    void toggleFullscreen();
    bool isFullscreen() const { return fullscreen_; }
    // The size the window has when not full screen, and whether it is now: what the next run opens.
    WindowMemory::State state() const { return {windowedW_, windowedH_, fullscreen_}; }

private:
    DesktopWindow() = default;
    void handle(const SDL_Event& event, GameSession& session, bool input);
    engine::Vec2 windowToPoint(GameSession& session, float x, float y) const;

    std::unique_ptr<engine::GLContext> gl_;
    bool headless_ = false;
    bool closed_ = false;
    bool fullscreen_ = false;
    int windowedW_ = 0, windowedH_ = 0;
    bool mouseDown_ = false;
    int64_t finger_ = -1; // the touch-screen finger that is the game's one finger
    uint64_t nextFrame_ = 0;
};

} // namespace app
