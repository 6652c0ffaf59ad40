#include "engine/render/GLContext.h"

#include "engine/core/Log.h"
#include "engine/render/ImageSaveQueue.h"

#include <SDL.h>

namespace engine {

std::unique_ptr<GLContext> GLContext::create(const std::string& title, int widthPx, int heightPx,
                                             bool headless) {
    Options options;
    options.headless = headless;
    return create(title, widthPx, heightPx, options);
}

std::unique_ptr<GLContext> GLContext::create(const std::string& title, int widthPx, int heightPx,
                                             const Options& options) {
    // Headless means no window system: SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise
    // (the environment wins over a normal-priority hint). The hint is dropped again once video is up,
    // so a later windowed context picks the desktop's driver.
    bool chooseOffscreen = options.headless && SDL_WasInit(SDL_INIT_VIDEO) == 0;
    if (chooseOffscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (chooseOffscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (started != 0) {
        logWarning(std::string("cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<GLContext> gl(new GLContext());
    gl->headless_ = options.headless;

    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    // Painter's order needs neither: without them the rasteriser has no depth or stencil to keep.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.headless) flags |= SDL_WINDOW_HIDDEN;
    else if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.resizable && !options.headless) flags |= SDL_WINDOW_RESIZABLE;

    gl->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, widthPx,
                                   heightPx, flags);
    if (!gl->window_) {
        logWarning(std::string("cannot create the window: ") + SDL_GetError());
        return nullptr; // the destructor stops the video subsystem
    }
    gl->context_ = SDL_GL_CreateContext(gl->window_);
    if (!gl->context_) {
        logWarning(std::string("cannot create an OpenGL ES 2.0 context: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(gl->window_, static_cast<SDL_GLContext>(gl->context_));
    if (!options.headless) SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    // A window is interactive: a saved picture must not stall its frames. Headless runs replay
    // scripts, so they keep saves synchronous (the default).
    if (!options.headless) ImageSaveQueue::setSynchronous(false);
    return gl;
}

GLContext::~GLContext() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GLContext::swap() { SDL_GL_SwapWindow(window_); }

void GLContext::makeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

void GLContext::drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void GLContext::windowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

} // namespace engine
