#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

// The SDL window and its OpenGL ES 2.0 context: 8 bits of red, green, blue and alpha, 24-bit depth,
// 8-bit stencil, no multisampling. Headless, the window is hidden (with SDL's `offscreen` video
// driver there is no window system at all: Mesa's EGL draws into memory). SDL's video subsystem is
// started here and stopped when the last context goes; headless, SDL_VIDEODRIVER defaults to
// "offscreen".
class GLContext {
public:
    struct Options {
        bool headless = false;
        bool fullscreen = false; // desktop fullscreen; the renderer letterboxes the design size
        bool resizable = false;
        bool vsync = true;       // ignored headless
    };

    // Null, with a log line, when SDL or GL cannot start.
    static std::unique_ptr<GLContext> create(const std::string& title, int widthPx, int heightPx,
                                             bool headless);
    static std::unique_ptr<GLContext> create(const std::string& title, int widthPx, int heightPx,
                                             const Options& options);
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    // Shows the frame drawn (the back buffer's content is undefined afterwards).
    void swap();
    // Makes this context current on the calling thread (after another context was used).
    void makeCurrent();

    // The drawable in pixels, and the window in SDL's window coordinates (they differ on high-DPI).
    void drawableSize(int& width, int& height) const;
    void windowSize(int& width, int& height) const;
    SDL_Window* window() const { return window_; }
    bool isHeadless() const { return headless_; }

private:
    GLContext() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr; // SDL_GLContext
    bool headless_ = false;
};

} // namespace engine
