#pragma once

#include "engine/core/Rect.h"
#include "engine/render/DrawState.h"
#include "engine/render/Vertex.h"

#include <cstddef>

namespace engine {

// What a submitted draw can show, so the renderers leave out what would change no pixel and count
// the pixels the rest fill. Pure geometry and blend arithmetic: no GL.
class DrawCulling {
public:
    // Whether a fully transparent, premultiplied source (all four channels zero) leaves the target
    // as it was in this state: true for the standard program under a blend whose destination factor
    // keeps the destination when the source is zero. A custom program may ignore the vertex colour
    // or the picture, so it is never assumed to.
    static bool clearSourceKeepsTarget(const DrawState& state);
    // Whether any draw in this state leaves a target that is transparent black everywhere as it
    // is: the source factor is zero there (ZERO, or DST_ALPHA / DST_COLOR of a zero target), and
    // the destination adds nothing, whatever the program.
    static bool keepsClearTarget(const DrawState& state);
    // Whether every vertex's colour is transparent black (opacity 0, premultiplied).
    static bool transparent(const Vertex* vertices, size_t count);
    // Whether every vertex is fully opaque.
    static bool opaque(const Vertex* vertices, size_t count);
    // The area of the quad (a parallelogram or any convex quad) inside `clip`, in its units.
    static float quadAreaInside(const QuadVertices& quad, const Rect& clip);
    // The same for one triangle.
    static float triangleAreaInside(const Vertex& a, const Vertex& b, const Vertex& c, const Rect& clip);
    // Whether the quad lies axis-aligned on whole pixels and shows exactly one texel a pixel, so
    // nearest filtering gives the same picture as linear. `scaleX`/`scaleY` are pixels a point,
    // (offsetX, offsetY) where the target's origin lies in pixels, textures of texelsX by texelsY.
    static bool oneTexelPerPixel(const QuadVertices& quad, float scaleX, float scaleY, float offsetX, float offsetY,
                                 int texelsX, int texelsY);
};

} // namespace engine
