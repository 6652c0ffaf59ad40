#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <string>

namespace engine {

// An offscreen surface the renderer can draw into: a GPU-only texture of a size in pixels (one
// pixel a point) and the renderer's framebuffer for it. The texture's rows are bottom-up, as GL
// keeps them: a sprite of it shows the target upside down unless flipped vertically.
class RenderTarget {
public:
    RenderTarget(int widthPx, int heightPx, std::string name = "render target");
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int width() const { return texture_->pixelWidth(); }
    int height() const { return texture_->pixelHeight(); }
    Texture* texture() const { return texture_.get(); }

    // The renderer's framebuffer (0 until first begun).
    uint32_t gpuHandle() const { return framebuffer_; }
    void setGpuHandle(uint32_t h) { framebuffer_ = h; }

private:
    Ref<Texture> texture_;
    uint32_t framebuffer_ = 0;
};

} // namespace engine
