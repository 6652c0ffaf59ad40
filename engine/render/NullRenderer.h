#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Draws nothing and counts what it was given: for logic tests that need no GPU.
class NullRenderer : public Renderer {
public:
    void beginFrame(Size, Color4B) override { stats_ = {}; }
    void drawQuads(const DrawState& state, const QuadVertices*, size_t count) override {
        if (!(state == last_) || stats_.drawCalls == 0) ++stats_.drawCalls;
        last_ = state;
        stats_.quads += count;
    }
    void drawTriangles(const DrawState& state, const Vertex*, size_t count) override {
        if (!(state == last_) || stats_.drawCalls == 0) ++stats_.drawCalls;
        last_ = state;
        stats_.triangles += count / 3;
    }
    void endFrame() override {}
    void releaseTexture(Texture&) override {}
    FrameStats stats() const override { return stats_; }

private:
    FrameStats stats_;
    DrawState last_;
};

} // namespace engine
