/*
 * Makes an SDL window with an OpenGL ES context, or a headless one, and serves the loop that runs
 * the game: events in, finished frame out, steady timing. handleEvents() drains SDL's queue into
 * handle(), which deals with window, audio device and application events first and then, if player
 * input is allowed, passes mouse, finger and back key to the session's InputRouter. Mouse and
 * finger share the router's one touch; mouseDown_ and finger_ record which of them holds it.
 * pace() keeps its schedule in nextFrame_, which idle() clears so that a pause does not count as
 * lateness.
 */
#include "app/DesktopWindow.h"

#include "app/GameSession.h"
#include "app/InputRouter.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLRenderer.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace app {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

bool isFullscreenKey(const SDL_Keysym& key) {
    if (key.sym == SDLK_F11) return true;
    return (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT);
}

} // namespace

// The tighter direction sets one scale for both, capped at 1. For 640 x 960 on a usable 1920 x
// 1040 the ratios are 2.76 and 0.9967, which gives 637 x 956.
void DesktopWindow::fitToDisplay(int designW, int designH, int usableW, int usableH, int& w, int& h) {
    double room = 0.92;
    double scale = std::min({1.0, room * usableW / designW, room * usableH / designH});
    // Bounds of zero or less say nothing about the room, and would shrink the window to the 1 x 1
    // minimum below.
    if (usableW <= 0 || usableH <= 0) scale = 1.0;
    w = std::max(1, int(std::floor(designW * scale)));
    h = std::max(1, int(std::floor(designH * scale)));
}

std::unique_ptr<DesktopWindow> DesktopWindow::open(engine::Size design, bool fullscreen, bool headless,
                                                   std::string& error, WindowMemory::State remembered) {
    std::unique_ptr<DesktopWindow> window(new DesktopWindow());
    window->headless_ = headless;
    int w = int(design.width), h = int(design.height);
    if (!headless && remembered.width > 0 && remembered.height > 0) {
        w = remembered.width;
        h = remembered.height;
    }
    if (!headless) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("no display: ") + SDL_GetError();
            return nullptr;
        }
        SDL_Rect usable{};
        // The sizes go in by value, so w and h can be both input and result; when the query fails
        // they stay as they are.
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0) fitToDisplay(w, h, usable.w, usable.h, w, h);
        // Touch screens give finger events of their own; the mouse is not made from them twice.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    }
    engine::GLContext::Options options;
    options.headless = headless;
    options.fullscreen = fullscreen && !headless;
    options.resizable = !headless;
    options.vsync = true;
    window->gl_ = engine::GLContext::create("CoralParlour", w, h, options);
    // The context holds video up from here; letting it go before would start SDL's video twice.
    if (!headless) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Checked after the video start above has been given back, so a failed open leaves SDL's count
    // balanced.
    if (!window->gl_) {
        error = "cannot open an OpenGL ES 2.0 window";
        return nullptr;
    }
    window->fullscreen_ = options.fullscreen;
    window->windowedW_ = w;
    window->windowedH_ = h;
    return window;
}

DesktopWindow::~DesktopWindow() = default;

// Window units can differ from drawable pixels on a high-density display, so the position is
// scaled first: with a 640 wide window on a 1280 wide drawable, x = 100 becomes pixel 200. Without
// a renderer y is just turned over: 100 from the top of a 960 high window is 860.
engine::Vec2 DesktopWindow::windowToPoint(GameSession& session, float x, float y) const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    gl_->windowSize(ww, wh);
    gl_->drawableSize(dw, dh);
    float kx = ww > 0 ? float(dw) / float(ww) : 1, ky = wh > 0 ? float(dh) / float(wh) : 1;
    if (engine::GLRenderer* renderer = session.glRenderer())
        return renderer->drawablePixelToPoint({x * kx, y * ky});
    return {x, float(wh) - y};
}

bool DesktopWindow::handleEvents(GameSession& session, bool input) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event, session, input);
    return !closed_;
}

void DesktopWindow::idle() {
    SDL_WaitEventTimeout(nullptr, 100);
    nextFrame_ = 0;
}

void DesktopWindow::toggleFullscreen() {
    if (headless_) return;
    bool on = !fullscreen_;
    if (SDL_SetWindowFullscreen(gl_->window(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        engine::logWarning(std::string("window: cannot switch full screen: ") + SDL_GetError());
        return;
    }
    fullscreen_ = on;
}

// Cases that return in the first switch work whether or not input is allowed; the rest go on to
// the second. A key press that is not the full-screen key takes that way.
void DesktopWindow::handle(const SDL_Event& event, GameSession& session, bool input) {
    InputRouter& router = session.input();
    switch (event.type) {
    case SDL_QUIT:
        closed_ = true;
        return;
    case SDL_AUDIODEVICEREMOVED:
        if (!event.adevice.iscapture) session.audioDeviceRemoved();
        return;
    case SDL_AUDIODEVICEADDED:
        if (!event.adevice.iscapture) session.audioDeviceAdded();
        return;
    case SDL_KEYDOWN:
        // The window's own keys work whoever plays: the player, a script or the random player.
        if (!event.key.repeat && isFullscreenKey(event.key.keysym)) {
            toggleFullscreen();
            return;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        session.enterBackground();
        return;
    case SDL_APP_DIDENTERFOREGROUND:
        session.enterForeground();
        return;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            // A finger held when the window goes away never lifts here.
            if (router.isTouching()) router.cancel({});
            // With the press forgotten, a motion or release that still arrives for it is ignored
            // instead of reaching the router after the cancel.
            mouseDown_ = false;
            finger_ = -1;
            session.enterBackground();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Full-screen sizes are passed over, so state() keeps reporting the size the window
            // had before the switch.
            if (!headless_ && !(SDL_GetWindowFlags(gl_->window()) & SDL_WINDOW_FULLSCREEN)) {
                windowedW_ = event.window.data1;
                windowedH_ = event.window.data2;
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            if (!(SDL_GetWindowFlags(gl_->window()) & SDL_WINDOW_MINIMIZED)) session.enterForeground();
            break;
        default:
            break;
        }
        return;
    default:
        break;
    }
    if (!input) return;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
        // mouseDown_ stays false here, so a click made while a finger holds the touch has its
        // motion and release ignored too.
        if (router.isTouching()) return;
        mouseDown_ = true;
        router.down(windowToPoint(session, float(event.button.x), float(event.button.y)));
        return;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
        router.move(windowToPoint(session, float(event.motion.x), float(event.motion.y)));
        return;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_)
            return;
        mouseDown_ = false;
        router.up(windowToPoint(session, float(event.button.x), float(event.button.y)));
        return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        int ww = 0, wh = 0;
        gl_->windowSize(ww, wh);
        // SDL gives finger positions as fractions of the window: 0.5 across a 640 wide window is
        // 320 before conversion.
        engine::Vec2 p = windowToPoint(session, event.tfinger.x * float(ww), event.tfinger.y * float(wh));
        int64_t id = int64_t(event.tfinger.fingerId);
        if (event.type == SDL_FINGERDOWN) {
            if (finger_ >= 0 || router.isTouching()) return;
            finger_ = id;
            router.down(p);
        } else if (id == finger_) {
            if (event.type == SDL_FINGERMOTION) {
                router.move(p);
            } else {
                finger_ = -1;
                router.up(p);
            }
        }
        return;
    }
    case SDL_KEYDOWN:
        if (!event.key.repeat && isBackKey(event.key.keysym.sym)) router.back();
        return;
    default:
        return;
    }
}

void DesktopWindow::present() {
    if (headless_) {
        // Nothing to show, but the frame must be finished: Mesa's software rasteriser otherwise
        // keeps queueing frames and their buffers.
        glFlush();
        return;
    }
    gl_->swap();
}

void DesktopWindow::pace() {
    // Vsync usually paces the swap; on a faster display (or none) this keeps to 60 a second.
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t frame = uint64_t(double(frequency) * kFrameSeconds);
    uint64_t now = SDL_GetPerformanceCounter();
    // Up to six frames behind, about 100 ms, the loop catches up by not waiting; beyond that the
    // schedule restarts from now instead of racing through the backlog.
    if (nextFrame_ == 0 || now > nextFrame_ + frame * 6) nextFrame_ = now;
    nextFrame_ += frame;
    if (nextFrame_ > now) {
        uint64_t waitMs = (nextFrame_ - now) * 1000 / frequency;
        // SDL_Delay can oversleep, so it is asked for 1 ms less and the loop below spins out the
        // remainder: with 10 ms left it sleeps 9.
        if (waitMs > 1) SDL_Delay(Uint32(waitMs - 1));
        while (SDL_GetPerformanceCounter() < nextFrame_) {
        }
    }
}

} // namespace app
