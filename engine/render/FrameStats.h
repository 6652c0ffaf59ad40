#pragma once

#include <cstddef>

namespace engine {

// Counted per frame by the renderer.
struct FrameStats {
    size_t drawCalls = 0;
    size_t quads = 0;
    size_t triangles = 0;
    // Pixels the drawn quads and triangles cover, each clipped to its target (the window or a
    // render target) and scissor: overdraw is pixelsFilled / windowPixels.
    double pixelsFilled = 0;
    size_t windowPixels = 0; // the design area of the drawable, in its pixels
    size_t textureBytes = 0; // bytes of every texture resident on the GPU at the end of the frame
};

} // namespace engine
