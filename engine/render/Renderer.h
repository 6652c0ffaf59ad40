#pragma once

#include "engine/core/Color4B.h"
#include "engine/core/Rect.h"
#include "engine/core/Size.h"
#include "engine/render/DrawState.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Image.h"
#include "engine/render/Vertex.h"

#include <cstddef>
#include <optional>

namespace engine {

class RenderTarget;
class ShaderProgram;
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

    // --- Render targets. Until the matching end, draws go into `target`, in its own points (one a
    // pixel, origin at its bottom-left corner). Targets nest; ending one returns to the one before,
    // or to the window. They may be begun outside a frame (a touch handler painting a canvas).
    // `clear` replaces the target's content first (the values as given, premultiplied by the caller).
    virtual void beginRenderTarget(RenderTarget&, std::optional<Color4B> clear) { (void)clear; }
    virtual void endRenderTarget() {}

    // --- Clipping. Draws until the matching pop keep inside `worldRect` (points of the current
    // target); nested rectangles intersect. Each render target starts unclipped.
    virtual void pushScissor(Rect worldRect) { (void)worldRect; }
    virtual void popScissor() {}

    // The current target's pixels from (x, y) (bottom-left, in its pixels) of w by h, after every
    // pending draw. The null renderer gives transparent black of that size.
    virtual Image readPixels(int /*x*/, int /*y*/, int w, int h) {
        Image image;
        image.width = w > 0 ? w : 0;
        image.height = h > 0 ? h : 0;
        image.rgba.assign(size_t(image.width) * size_t(image.height) * 4, 0);
        return image;
    }

    // Free the GPU side of a program or a target that is going away.
    virtual void releaseProgram(ShaderProgram&) {}
    virtual void releaseRenderTarget(RenderTarget&) {}
};

} // namespace engine
