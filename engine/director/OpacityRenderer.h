#pragma once

#include "engine/core/AffineTransform.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

class Node;

// Passes every draw on to another renderer with all four colour channels scaled by one factor, so
// a whole subtree can be drawn fainter without touching its nodes. Colours are premultiplied, so
// scaling all four channels is exactly "this draw at that opacity".
class OpacityRenderer : public Renderer {
public:
    OpacityRenderer(Renderer& target, float opacity);

    void beginFrame(Size windowSize, Color4B clear) override { target_.beginFrame(windowSize, clear); }
    void drawQuads(const DrawState& state, const QuadVertices* quads, size_t count) override;
    void drawTriangles(const DrawState& state, const Vertex* vertices, size_t count) override;
    void endFrame() override { target_.endFrame(); }
    void releaseTexture(Texture& texture) override { target_.releaseTexture(texture); }
    FrameStats stats() const override { return target_.stats(); }
    // Targets, clipping and read-back pass straight through.
    void beginRenderTarget(RenderTarget& t, std::optional<Color4B> clear) override { target_.beginRenderTarget(t, clear); }
    void endRenderTarget() override { target_.endRenderTarget(); }
    void pushScissor(Rect worldRect) override { target_.pushScissor(worldRect); }
    void popScissor() override { target_.popScissor(); }
    Image readPixels(int x, int y, int w, int h) override { return target_.readPixels(x, y, w, h); }
    void releaseProgram(ShaderProgram& p) override { target_.releaseProgram(p); }
    void releaseRenderTarget(RenderTarget& t) override { target_.releaseRenderTarget(t); }

private:
    Color4B scaled(Color4B c) const;

    Renderer& target_;
    unsigned factor_;  // 0 to 256
    std::vector<QuadVertices> quads_;
    std::vector<Vertex> vertices_;
};

// Visits `node` into `renderer` at `opacity` (0 to 1): nothing at 0, a plain visit at 1.
void drawSceneWithOpacity(Renderer& renderer, Node& node, const AffineTransform& parentToWorld, float opacity);

} // namespace engine
