/*
 * Gives the render tests a hidden GL context with an Engine drawing through it, and helpers to
 * make small pictures and compare colours. SetUp starts the context, then the renderer, then the
 * folders, then the engine that takes the renderer over; TearDown undoes this from the engine
 * back. A test makes textures and sprites, draws them with drawFrame and then reads the renderer's
 * stats or the captured frame.
 */
#pragma once

// A headless GL context, a GLRenderer and an Engine drawing through it, with temporary resource and
// writable folders. Tests skip (and say why) only when GL cannot start at all on this machine.

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

inline ::testing::AssertionResult colorNear(Color4B actual, Color4B expected, int tolerance = 1) {
    // The tolerance is inclusive: with 1, a channel of 127 passes for 128 and 126 does not.
    auto off = [&](uint8_t a, uint8_t e) { return std::abs(int(a) - int(e)) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a)) {
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
               << int(actual.a) << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
               << int(expected.b) << ", " << int(expected.a) << ") within " << tolerance;
    }
    return ::testing::AssertionSuccess();
}

class GLTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 960;

    void SetUp() override {
        context_ = GLContext::create("render tests", kWidth, kHeight, true);
        // Leaves SetUp before the engine and folders exist. The test body is skipped but TearDown
        // still runs, so it has to cope with empty members.
        if (!context_) GTEST_SKIP() << "headless OpenGL ES 2.0 cannot start here (SDL offscreen + EGL)";
        auto renderer = std::make_unique<GLRenderer>(*context_);
        ASSERT_TRUE(renderer->isReady()) << "the standard shader programs must build";
        // Taken before the unique_ptr moves into the config; after that the engine owns the
        // renderer and this is a plain view of it.
        renderer_ = renderer.get();

        // The fixture's address in the name keeps apart fixtures that are alive at once in one
        // process.
        root_ = std::filesystem::temp_directory_path() /
                ("coral-render-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(root_ / "resources");
        std::filesystem::create_directories(root_ / "writable");
        EngineConfig config;
        config.windowSize = Size(kWidth, kHeight);
        config.resourceDir = (root_ / "resources").string();
        config.writableDir = (root_ / "writable").string();
        config.renderer = std::move(renderer);
        engine_ = std::make_unique<Engine>(std::move(config));
    }

    void TearDown() override {
        // The renderer was built on *context_, so the engine that holds it goes first, while the
        // context still exists. renderer() must not be used after this.
        engine_.reset();
        context_.reset();
        // Empty when SetUp stopped early. The error code keeps a failed clean-up from throwing out
        // of TearDown.
        if (!root_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(root_, ignored);
        }
    }

    Engine& engine() { return *engine_; }
    GLRenderer& renderer() { return *renderer_; }
    std::filesystem::path writableDir() const { return root_ / "writable"; }

    void writeResource(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete on
        // return.
        std::ofstream(root_ / "resources" / name) << text;
    }

    // A picture of one straight (not premultiplied) colour.
    static Ref<Texture> solid(Color4B straight, int w = 4, int h = 4) {
        std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = straight.r;
            rgba[i + 1] = straight.g;
            rgba[i + 2] = straight.b;
            rgba[i + 3] = straight.a;
        }
        return Texture::createFromStraightRgba("solid", w, h, rgba.data());
    }

    // A picture whose top half is `top` and bottom half `bottom` (rows of files run top to bottom).
    static Ref<Texture> twoBands(Color4B top, Color4B bottom, int w = 8, int h = 8) {
        std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
        for (int y = 0; y < h; ++y) {
            // Integer half: with h = 5, rows 0 and 1 get the top colour and rows 2 to 4 the bottom
            // one.
            Color4B c = y < h / 2 ? top : bottom;
            for (int x = 0; x < w; ++x) {
                uint8_t* p = rgba.data() + (size_t(y) * size_t(w) + size_t(x)) * 4;
                p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
            }
        }
        return Texture::createFromStraightRgba("bands", w, h, rgba.data());
    }

    // A sprite placed by its bottom-left corner.
    static Ref<Sprite> spriteAt(const Ref<Texture>& texture, float x, float y) {
        Ref<Sprite> s = Sprite::createWithTexture(texture);
        // With the anchor in the corner, scaling and turning keep that corner in place: an 8 by 8
        // sprite at 10, scaled by 2, spans 10 to 26.
        s->setAnchorPoint({0, 0});
        s->setPosition(x, y);
        return s;
    }

    // Draws `node` as the whole window frame.
    void drawFrame(Node& node, Color4B clear = {0, 0, 0, 255}) {
        renderer().beginFrame(Size(kWidth, kHeight), clear);
        node.visit(renderer(), AffineTransform::identity());
        renderer().endFrame();
    }

    std::unique_ptr<GLContext> context_;
    GLRenderer* renderer_ = nullptr;
    std::unique_ptr<Engine> engine_;
    std::filesystem::path root_;
};

} // namespace engine::testing
