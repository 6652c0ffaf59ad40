// What the transitions put on screen, read back from a headless GL window.

#include "tests/engine/director/TestEngine.h"

#include "engine/director/TransitionCrossFade.h"
#include "engine/director/TransitionFade.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

constexpr int kW = 64, kH = 96;

::testing::AssertionResult near(Color4B got, Color4B want, int tolerance = 3) {
    auto off = [&](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) > tolerance; };
    if (!off(got.r, want.r) && !off(got.g, want.g) && !off(got.b, want.b)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b)
                                         << "), want (" << int(want.r) << ", " << int(want.g) << ", "
                                         << int(want.b) << ")";
}

// Holds a GL context, a renderer that draws with it and an engine that owns the renderer, built in
// that order and torn down in reverse. GoogleTest calls TearDown even when SetUp skips or fails,
// so each member must be fit for teardown while still empty.
class TransitionPixels : public ::testing::Test {
protected:
    void SetUp() override {
        context_ = GLContext::create("transition tests", kW, kH, true);
        if (!context_) GTEST_SKIP() << "headless OpenGL ES 2.0 cannot start here";
        auto renderer = std::make_unique<GLRenderer>(*context_);
        ASSERT_TRUE(renderer->isReady());
        // Taken before the move below; the pointer is good only until the engine is destroyed.
        renderer_ = renderer.get();
        std::string pattern = (std::filesystem::temp_directory_path() / "coral-transition-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        EngineConfig config;
        config.windowSize = {kW, kH};
        config.resourceDir = dir_.string() + "/";
        config.writableDir = (dir_ / "rw").string() + "/";
        config.renderer = std::move(renderer);
        engine_ = std::make_unique<Engine>(std::move(config));
    }
    void TearDown() override {
        // The renderer inside the engine was built on *context_, so the engine has to go before
        // the context.
        engine_.reset();
        context_.reset();
        // Still empty if SetUp returned before making the folder.
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    // A scene filled with one colour; `overlay` adds a half-opaque red picture over its left half.
    static Ref<Scene> filled(Color4B color, bool overlay = false) {
        Ref<Scene> scene = Scene::create();
        Ref<Sprite> fill = solidSprite(kW, kH, color);
        fill->setPosition(kW / 2.0f, kH / 2.0f);
        scene->addChild(fill.get());
        if (overlay) {
            Ref<Sprite> red = solidSprite(kW / 2, kH, {255, 0, 0, 255});
            // With its bottom left corner as anchor and no position set, the picture covers x from
            // 0 to 31.
            red->setAnchorPoint({0, 0});
            // 128 of 255 is about a half, so red over blue comes out near (128, 0, 127).
            red->setOpacity(128);
            scene->addChild(red.get());
        }
        return scene;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->frame(1.0f / 60.0f);
    }
    Image screen() { return renderer_->captureFrame(); }

    std::unique_ptr<GLContext> context_;
    GLRenderer* renderer_ = nullptr;
    std::filesystem::path dir_;
    std::unique_ptr<Engine> engine_;
};

// The first frame brings the transition in at its start, and each 15 after it are a quarter of the
// one second. The old scene fades out over the first half and the new one fades in over the
// second, so at 0.25 red is at 255 * 0.5, about 128, and at 0.75 blue is the same.
TEST_F(TransitionPixels, FadeDarkensTheOldSceneThenBrightensTheNew) {
    engine_->director().runWithScene(filled({255, 0, 0, 255}));
    engine_->director().replaceScene(TransitionFade::create(1.0f, filled({0, 0, 255, 255})));
    frames(1 + 15);
    EXPECT_TRUE(near(screen().pixelFromBottom(10, 10), {128, 0, 0, 255})) << "a quarter in: red at half";
    frames(15);
    EXPECT_TRUE(near(screen().pixelFromBottom(10, 10), {0, 0, 0, 255})) << "half way: black";
    frames(15);
    EXPECT_TRUE(near(screen().pixelFromBottom(10, 10), {0, 0, 128, 255})) << "three quarters: blue at half";
    frames(15);
    EXPECT_TRUE(near(screen().pixelFromBottom(10, 10), {0, 0, 255, 255}));
}

TEST_F(TransitionPixels, CrossFadeBlendsTheNewSceneAsOnePicture) {
    engine_->director().runWithScene(filled({0, 255, 0, 255}));
    engine_->director().replaceScene(TransitionCrossFade::create(1.0f, filled({0, 0, 255, 255}, true)));
    frames(1 + 30);
    Image half = screen();
    // Right: half green, half blue. Left: the new scene's own mix (red half over blue) at half over
    // green; fading each of its pictures separately would let green show through the red.
    EXPECT_TRUE(near(half.pixelFromBottom(kW - 5, 10), {0, 127, 128, 255}));
    // The new scene's left is (128, 0, 127); half of that plus half of (0, 255, 0) is about (64,
    // 127, 64). Blue faded to a half and then red to a quarter would give about (64, 95, 96), well
    // outside the tolerance.
    EXPECT_TRUE(near(half.pixelFromBottom(5, 10), {64, 127, 64, 255}));
    frames(30);
    // After 60 steps the transition is over, so the next picture is the new scene drawn without
    // it.
    EXPECT_FALSE(engine_->director().isInTransition());
    Image done = screen();
    EXPECT_TRUE(near(done.pixelFromBottom(kW - 5, 10), {0, 0, 255, 255}));
    EXPECT_TRUE(near(done.pixelFromBottom(5, 10), {128, 0, 127, 255}));
}

// Both scenes are black but for a white strip along the top of the new one, so the strip alone
// shows which way up it was drawn. Anchored by its top left corner at y = 96, it covers rows 86 to
// 95. Half way, row 93 must be half white and row 3 black; an upside-down picture would swap the
// two.
TEST_F(TransitionPixels, CrossFadeKeepsTheNewSceneTheRightWayUp) {
    Ref<Scene> incoming = filled({0, 0, 0, 255});
    Ref<Sprite> topStrip = solidSprite(kW, 10, {255, 255, 255, 255});
    topStrip->setAnchorPoint({0, 1});
    topStrip->setPosition(0, kH);
    incoming->addChild(topStrip.get());
    engine_->director().runWithScene(filled({0, 0, 0, 255}));
    engine_->director().replaceScene(TransitionCrossFade::create(1.0f, incoming));
    frames(1 + 30);
    Image half = screen();
    EXPECT_TRUE(near(half.pixelFromBottom(5, kH - 3), {128, 128, 128, 255}));
    EXPECT_TRUE(near(half.pixelFromBottom(5, 3), {0, 0, 0, 255}));
}

} // namespace
} // namespace engine::testing
