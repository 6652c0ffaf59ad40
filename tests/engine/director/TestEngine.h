/*
 * Drives a real Engine one fixed step at a time and, when a test asks for it, records what was
 * drawn instead of showing it. TestEngine takes the renderer by unique_ptr and moves it into the
 * engine, so a test that wants to read a RecordingRenderer must keep a raw pointer to it before
 * handing it over. Stepping frames makes the engine call the renderer, which files each quad under
 * the latest frame. The texture helpers supply pictures, so drawing tests need no image files.
 */
#pragma once

// A fresh engine in a temporary folder for the director, input and menu tests, stepped on the
// virtual clock, plus the small helpers those tests share.

#include "engine/Engine.h"
#include "engine/audio/SoundEngine.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/MessageBridge.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

// Remembers every frame and every quad drawn, with its colours, for checks of what was shown.
class RecordingRenderer : public Renderer {
public:
    // The texture is a bare pointer that keeps nothing alive: compare it with a texture the test
    // still holds.
    struct Draw {
        Texture* texture;
        QuadVertices quad;
        bool intoTarget;  // drawn into a render target rather than the window
    };
    struct Frame {
        Size windowSize;
        Color4B clear;
        std::vector<Draw> draws;
    };

    // Frames pile up for the whole test and are not cleared here, so frames.back() is the newest
    // one.
    void beginFrame(Size windowSize, Color4B clear) override { frames.push_back({windowSize, clear, {}}); }
    // A batch is split up: one call with three quads gives three Draws sharing a texture. Blend
    // state is not kept.
    void drawQuads(const DrawState& state, const QuadVertices* quads, size_t count) override {
        for (size_t i = 0; i < count; ++i) current().draws.push_back({state.texture, quads[i], targetDepth > 0});
    }
    // A depth rather than a flag, so after begin, begin, end the depth is 1 and quads still count
    // as drawn into a target.
    void beginRenderTarget(RenderTarget&, std::optional<Color4B>) override { ++targetDepth; }
    void endRenderTarget() override { --targetDepth; }
    void drawTriangles(const DrawState&, const Vertex*, size_t) override {}
    void endFrame() override { ++endedFrames; }
    void releaseTexture(Texture&) override {}
    FrameStats stats() const override { return {}; }

    // Drawing before the first beginFrame gets a blank frame, since back() on an empty vector is
    // undefined. The reference dies when a later beginFrame grows the vector.
    Frame& current() {
        if (frames.empty()) frames.push_back({});
        return frames.back();
    }

    std::vector<Frame> frames;
    int endedFrames = 0;
    int targetDepth = 0;
};

class TestEngine {
public:
    explicit TestEngine(std::unique_ptr<Renderer> renderer = nullptr) {
        std::string pattern = (std::filesystem::temp_directory_path() / "coral-director-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, so it needs the string's own
        // writable buffer.
        dir_ = mkdtemp(pattern.data());
        std::filesystem::create_directories(dir_ / "res");
        EngineConfig config;
        config.windowSize = {640, 960};
        config.resourceDir = (dir_ / "res").string() + "/";
        config.writableDir = (dir_ / "rw").string() + "/";
        config.renderer = std::move(renderer);
        engine_ = std::make_unique<Engine>(std::move(config));
    }
    ~TestEngine() {
        // The engine goes first, while its folders still exist. The error_code overload then keeps
        // a failed removal from throwing out of the destructor.
        engine_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    Engine& operator*() { return *engine_; }
    Engine* operator->() { return engine_.get(); }
    Director& director() { return engine_->director(); }
    EventDispatcher& events() { return engine_->eventDispatcher(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->frame(1.0f / 60.0f);
    }
    void tap(Vec2 p) {
        events().touchBegan(p);
        events().touchEnded(p);
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<Engine> engine_;
};

// A plain picture of one colour, made in memory: no files, no GPU.
inline Ref<Texture> solidTexture(int w, int h, Color4B c, const std::string& name = "solid") {
    // Widened before multiplying, so a large picture does not overflow int.
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = c.r;
        rgba[i + 1] = c.g;
        rgba[i + 2] = c.b;
        rgba[i + 3] = c.a;
    }
    return Texture::createFromStraightRgba(name, w, h, rgba.data());
}

inline Ref<Sprite> solidSprite(int w, int h, Color4B c = {}, const std::string& name = "solid") {
    Ref<Texture> texture = solidTexture(w, h, c, name);
    return Sprite::createWithTexture(texture.get());
}

} // namespace engine::testing
