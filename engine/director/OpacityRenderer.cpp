/*
 * Draws a subtree fainter by handing the target renderer recoloured copies of its vertices, using
 * a fixed-point factor where 256 means unchanged.
 */
#include "engine/director/OpacityRenderer.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

OpacityRenderer::OpacityRenderer(Renderer& target, float opacity)
    : target_(target), factor_(unsigned(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 256))) {}

Color4B OpacityRenderer::scaled(Color4B c) const {
    // Adding 128 rounds to nearest: 255 at factor 128 gives (32640 + 128) >> 8 = 128. The factor
    // never passes 256, so the result fits a byte.
    auto s = [&](uint8_t v) { return uint8_t((unsigned(v) * factor_ + 128) >> 8); };
    return {s(c.r), s(c.g), s(c.b), s(c.a)};
}

void OpacityRenderer::drawQuads(const DrawState& state, const QuadVertices* quads, size_t count) {
    // The caller's vertices are const, so a member buffer is recoloured instead, keeping its
    // capacity between draws.
    quads_.assign(quads, quads + count);
    for (QuadVertices& q : quads_)
        for (Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) v->color = scaled(v->color);
    target_.drawQuads(state, quads_.data(), count);
}

void OpacityRenderer::drawTriangles(const DrawState& state, const Vertex* vertices, size_t count) {
    vertices_.assign(vertices, vertices + count);
    for (Vertex& v : vertices_) v.color = scaled(v.color);
    target_.drawTriangles(state, vertices_.data(), count);
}

void drawSceneWithOpacity(Renderer& renderer, Node& node, const AffineTransform& parentToWorld, float opacity) {
    if (opacity <= 0) return;
    if (opacity >= 1) {
        node.visit(renderer, parentToWorld);
        return;
    }
    OpacityRenderer faded(renderer, opacity);
    node.visit(faded, parentToWorld);
}

} // namespace engine
