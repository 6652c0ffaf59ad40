#pragma once

#include <cstddef>

namespace engine {

// Counted per frame by the renderer.
struct FrameStats {
    size_t drawCalls = 0;
    size_t quads = 0;
    size_t triangles = 0;
    size_t textureBytes = 0; // bytes of every texture resident on the GPU at the end of the frame
};

} // namespace engine
