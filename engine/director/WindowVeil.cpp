/*
 * Covers the given window size with one quad whose four corners share a single premultiplied
 * colour.
 */
#include "engine/director/WindowVeil.h"

#include "engine/render/DrawState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Vertex.h"

#include <algorithm>
#include <cmath>

namespace engine {

void drawWindowVeil(Renderer& renderer, Size windowSize, Color3B color, float opacity) {
    opacity = std::clamp(opacity, 0.0f, 1.0f);
    auto alpha = uint8_t(std::lround(opacity * 255));
    // Tests the rounded alpha, so an opacity of 0.001 draws nothing either.
    if (alpha == 0) return;
    // Integer division rounds down: a channel of 100 at alpha 128 gives 12800 / 255 = 50.
    auto premultiply = [&](uint8_t c) { return uint8_t(unsigned(c) * alpha / 255); };
    Color4B c{premultiply(color.r), premultiply(color.g), premultiply(color.b), alpha};
    float w = windowSize.width, h = windowSize.height;
    QuadVertices quad;
    quad.bl = {0, 0, c, 0, 1};
    quad.br = {w, 0, c, 1, 1};
    quad.tl = {0, h, c, 0, 0};
    quad.tr = {w, h, c, 1, 0};
    renderer.drawQuads(DrawState{}, &quad, 1);
}

} // namespace engine
