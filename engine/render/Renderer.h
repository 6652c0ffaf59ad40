#pragma once

#include "engine/core/Color4B.h"
#include "engine/core/Size.h"
#include "engine/render/DrawState.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Vertex.h"

#include <cstddef>

namespace engine {

class Texture;

// What the scene graph draws into. Nodes submit in painter's order during a visit; the renderer may
// batch consecutive submissions with equal states. Coordinates are world points of the current
// target (the window, or a render target while one is begun).
class Renderer {
public:
    virtual ~Renderer() = default;

    // Starts a frame for a window of this size in points, cleared to `clear`.
    virtual void beginFrame(Size windowSize, Color4B clear) = 0;
    virtual void drawQuads(const DrawState& state, const QuadVertices* quads, size_t count) = 0;
    // Plain triangles, three vertices each (dots, particles of other shapes).
    virtual void drawTriangles(const DrawState& state, const Vertex* vertices, size_t count) = 0;
    // Sends everything batched so far and presents nothing; the host swaps buffers.
    virtual void endFrame() = 0;

    // Frees the GPU copy of a texture that is going away.
    virtual void releaseTexture(Texture& texture) = 0;

    virtual FrameStats stats() const = 0;
};

} // namespace engine
