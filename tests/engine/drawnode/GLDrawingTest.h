/*
 * Sets up pixel tests that draw through a real GL context without a window, and compares the
 * colours they read back. SetUp builds a chain in which the engine owns the renderer and the
 * renderer is built on the context, so TearDown takes it apart from the engine end.
 */
#pragma once

// Pixel tests: a headless GL context, a GLRenderer and a fresh engine drawing through it. Skips
// (and says why) only when GL cannot start at all on this machine.

#include "tests/engine/drawnode/DrawingTestEngine.h"

#include "engine/render/GLContext.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace engine::testing {

// Each channel is judged alone: with the default tolerance, 128 matches 127 to 129 but not 130.
// The int casts in the message print numbers, since a streamed uint8_t would come out as a
// character.
inline ::testing::AssertionResult colorNear(Color4B actual, Color4B expected, int tolerance = 1) {
    auto off = [&](uint8_t a, uint8_t e) { return std::abs(int(a) - int(e)) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a))
        return ::testing::AssertionFailure() << "got (" << int(actual.r) << ", " << int(actual.g) << ", "
                                             << int(actual.b) << ", " << int(actual.a) << "), expected ("
                                             << int(expected.r) << ", " << int(expected.g) << ", "
                                             << int(expected.b) << ", " << int(expected.a) << ")";
    return ::testing::AssertionSuccess();
}

class GLDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        context_ = GLContext::create("drawing tests", 640, 960, true);
        // The skip leaves SetUp at once and the test body never runs; TearDown still does, with
        // both pointers empty.
        if (!context_) GTEST_SKIP() << "headless OpenGL ES 2.0 cannot start here (SDL offscreen + EGL)";
        auto renderer = std::make_unique<GLRenderer>(*context_);
        ASSERT_TRUE(renderer->isReady());
        engine_ = std::make_unique<DrawingTestEngine>(std::move(renderer));
    }
    void TearDown() override {
        engine_.reset();
        context_.reset();
    }

    // Valid only once SetUp has finished, because engine_ is null before that.
    DrawingTestEngine& t() { return *engine_; }

    // A sprite placed by its bottom-left corner.
    static Ref<Sprite> spriteAt(const Ref<Texture>& texture, float x, float y) {
        Ref<Sprite> s = Sprite::createWithTexture(texture);
        s->setAnchorPoint({0, 0});
        s->setPosition(x, y);
        return s;
    }

    std::unique_ptr<GLContext> context_;
    std::unique_ptr<DrawingTestEngine> engine_;
};

} // namespace engine::testing
