/*
 * Runs a real Engine in fixed steps and captures what it draws as plain data. Unless a test
 * supplies its own renderer, DrawingTestEngine makes a CapturingRenderer, gives it to the engine
 * and keeps a pointer for the test to read through capturing(). Quads and triangles arrive as
 * copies in the order sent, and each beginFrame throws away the previous frame's record. Tests
 * that need a live scene call runScene() first, then add nodes and step frames.
 */
#pragma once

// A fresh engine in a temporary folder for the dot-drawing, particle and table-view tests: a
// recording renderer for logic tests, stepped on the virtual clock, plus shared helpers.

#include "engine/Engine.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

// Keeps every submission of the current frame, with its state and vertices.
class CapturingRenderer : public Renderer {
public:
    // One draw call: either quads or triangles is filled, and the other stays empty.
    struct Submission {
        DrawState state;
        std::vector<QuadVertices> quads;
        std::vector<Vertex> triangles;
    };

    // Everything starts again here, so after several frames only the last can be checked. Draws
    // made outside a frame are added to whatever is already there.
    void beginFrame(Size, Color4B) override {
        submissions.clear();
        scissors.clear();
        pops = 0;
    }
    void drawQuads(const DrawState& state, const QuadVertices* quads, size_t count) override {
        // The caller's array is copied, so the record does not change if that buffer is reused.
        submissions.push_back({state, std::vector<QuadVertices>(quads, quads + count), {}});
    }
    void drawTriangles(const DrawState& state, const Vertex* vertices, size_t count) override {
        submissions.push_back({state, {}, std::vector<Vertex>(vertices, vertices + count)});
    }
    void endFrame() override {}
    void releaseTexture(Texture&) override {}
    FrameStats stats() const override { return {}; }
    void pushScissor(Rect r) override { scissors.push_back(r); }
    void popScissor() override { ++pops; }

    std::vector<Submission> submissions;
    std::vector<Rect> scissors;
    // Only counted; it equals scissors.size() when every push of the frame was matched by a pop.
    int pops = 0;
};

class DrawingTestEngine {
public:
    // The seed is fixed by default, so runs start from the same one; pass another to vary it.
    explicit DrawingTestEngine(std::unique_ptr<Renderer> renderer = nullptr, uint32_t seed = 1) {
        std::string pattern = (std::filesystem::temp_directory_path() / "coral-drawing-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        std::filesystem::create_directories(dir_ / "res");
        EngineConfig config;
        config.windowSize = {640, 960};
        config.resourceDir = (dir_ / "res").string() + "/";
        config.writableDir = (dir_ / "rw").string() + "/";
        config.seed = seed;
        if (!renderer) {
            auto capturing = std::make_unique<CapturingRenderer>();
            // Saved before ownership moves to the config, and good only while the engine lives.
            capturing_ = capturing.get();
            renderer = std::move(capturing);
        }
        config.renderer = std::move(renderer);
        engine_ = std::make_unique<Engine>(std::move(config));
    }
    ~DrawingTestEngine() {
        // Destroyed before the folder it was given is removed; a failed removal is ignored.
        engine_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    Engine& engine() { return *engine_; }
    // Null when the engine was given another renderer.
    CapturingRenderer* capturing() { return capturing_; }
    EventDispatcher& events() { return engine_->eventDispatcher(); }

    // A running scene to add nodes to.
    Scene* runScene() {
        Ref<Scene> scene = Scene::create();
        engine_->director().runWithScene(scene);
        // One step lets a scene change that waits for the next frame take place before the running
        // scene is asked for. The returned pointer is not owning.
        frames(1);
        return engine_->director().runningScene();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->frame(1.0f / 60.0f);
    }
    // Rounds to the nearest whole frame: 0.125 s is 7.5 steps and runs 8. A plain cast would also
    // lose a frame whenever the product fell just under a whole number.
    void seconds(float s) { frames(int(s * 60.0f + 0.5f)); }

    // Writes a resource file (parent folders made).
    void writeResource(const std::string& relativePath, const std::string& bytes) {
        std::filesystem::path p = dir_ / "res" / relativePath;
        // Opening an ofstream does not create missing folders.
        std::filesystem::create_directories(p.parent_path());
        // Binary mode keeps the bytes as given. The temporary stream closes at the end of the
        // statement, so the file is complete when this returns.
        std::ofstream(p, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<Engine> engine_;
    CapturingRenderer* capturing_ = nullptr;
};

// A picture of one straight colour, made in memory.
inline Ref<Texture> solidTexture(int w, int h, Color4B c, const std::string& name = "solid") {
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = c.r;
        rgba[i + 1] = c.g;
        rgba[i + 2] = c.b;
        rgba[i + 3] = c.a;
    }
    return Texture::createFromStraightRgba(name, w, h, rgba.data());
}

} // namespace engine::testing
