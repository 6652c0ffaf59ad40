/*
 * Creates an offscreen target's texture up front, and on destruction hands any framebuffer it was
 * given to the current engine's renderer.
 */
#include "engine/render/RenderTarget.h"

#include "engine/Engine.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

// Negative sizes become 0.
RenderTarget::RenderTarget(int widthPx, int heightPx, std::string name)
    : texture_(Texture::createGpuOnly(std::move(name), std::max(widthPx, 0), std::max(heightPx, 0))) {}

RenderTarget::~RenderTarget() {
    if (framebuffer_ != 0) {
        if (Engine* e = Engine::currentOrNull()) e->renderer().releaseRenderTarget(*this);
    }
}

} // namespace engine
