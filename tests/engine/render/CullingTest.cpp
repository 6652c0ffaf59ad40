// What cannot show is not drawn, the pixels the rest fill are counted, and the cheaper ways of
// drawing (no blending for opaque pictures, nearest filtering at one texel a pixel) give the same
// pixels as the plain ones.

#include "GLTestFixture.h"

#include "engine/render/ShaderProgram.h"
#include "engine/render/StandardShaders.h"

#include <GLES2/gl2.h>

#include <functional>

namespace engine::testing {
namespace {

// Checks what the renderer leaves out, what it counts and which shortcuts it takes. One table
// builds a small scene per case, draws it and reads the quad and pixel counts; the scissor test
// does the same with clips pushed by hand inside a frame. The other two read state back after a
// frame, the GL blend switch and the texture's filter on the GPU, and then sample the captured
// pixels to see that the shortcut did not change the picture.
class CullingTest : public GLTest {};

struct CullCase {
    const char* name;
    std::function<Ref<Node>()> build;
    size_t quads;
    // Area inside the window. The picture is 10 by 10, so at x = -5 it shows 5 * 10 = 50, and at
    // (636, 955) 4 * 5 = 20. Turned by 45 degrees it counts its own area, 100, not the 200 of its
    // bounding box.
    double pixels;
};

TEST_F(CullingTest, WhatCannotShowIsLeftOutAndTheRestCountsItsPixels) {
    Ref<Texture> picture = solid({200, 100, 50, 255}, 10, 10);
    Ref<ShaderProgram> program = ShaderProgram::createWithSources(shaders::kVertex, shaders::kTexturedFragment);
    auto sprite = [&](float x, float y, std::function<void(Sprite&)> change = {}) {
        // x, y and change are copied, because the builder runs after sprite() has returned;
        // picture is taken by reference and outlives the table.
        return [=, &picture] {
            Ref<Node> root = Node::create();
            Ref<Sprite> s = spriteAt(picture, x, y);
            if (change) change(*s);
            root->addChild(s.get());
            return root;
        };
    };
    auto target = [](std::function<void(RenderTexture&)> fill) {
        return [=] {
            Ref<Node> root = Node::create();
            Ref<RenderTexture> canvas = RenderTexture::create(20, 10);
            canvas->setPosition(100, 100);
            if (fill) fill(*canvas);
            root->addChild(canvas.get());
            return root;
        };
    };
    // Opacity 0 may be skipped when the blend then leaves the window as it was. DST_ALPHA with
    // ZERO multiplies what is there by zero, so an empty source still erases it and the quad must
    // go out. A custom program may treat opacity in its own way, so it is drawn too, even though
    // this one is built from the standard sources.
    const CullCase cases[] = {
        {"a picture in the window", sprite(100, 100), 1, 100},
        {"opacity 0 under the standard blend", sprite(100, 100, [](Sprite& s) { s.setOpacity(0); }), 0, 0},
        {"opacity 0, additive", sprite(100, 100, [](Sprite& s) { s.setOpacity(0); s.setBlendFunc(BlendFunc::additive()); }), 0, 0},
        {"opacity 0 under a blend that clears what is under it",
         sprite(100, 100, [](Sprite& s) { s.setOpacity(0); s.setBlendFunc({blend::DST_ALPHA, blend::ZERO}); }), 1, 100},
        {"opacity 0 with a program of its own",
         sprite(100, 100, [&](Sprite& s) { s.setOpacity(0); s.setShaderProgram(program); }), 1, 100},
        {"opacity 1", sprite(100, 100, [](Sprite& s) { s.setOpacity(1); }), 1, 100},
        {"wholly left of the window", sprite(-10, 100), 0, 0},
        {"wholly above the window", sprite(100, float(kHeight)), 0, 0},
        {"half out on the left", sprite(-5, 100), 1, 50},
        {"a corner out at the top right", sprite(float(kWidth) - 4, float(kHeight) - 5), 1, 20},
        {"turned 45 degrees, all inside", sprite(100, 100, [](Sprite& s) { s.setRotation(45); }), 1, 100},
        {"scaled by 3", sprite(100, 100, [](Sprite& s) { s.setScale(3); }), 1, 900},
        {"a new render target", target({}), 0, 0},
        {"a target cleared to transparent", target([](RenderTexture& t) { t.clear(0, 0, 0, 0); }), 0, 0},
        {"a target cleared to a colour", target([](RenderTexture& t) { t.clear(1, 0, 0, 1); }), 1, 200},
        {"a target drawn into",
         target([&](RenderTexture& t) {
             // The dot fills x 0 to 10 of the 20 by 10 canvas. The extra texel makes that 11,
             // while the height is already the canvas's full 10.
             Ref<Sprite> dot = spriteAt(picture, 0, 0);
             t.begin();
             t.drawNode(*dot);
             t.end();
         }),
         1, 110}, // only what was drawn into, a texel wider: 11 by 10
        {"a target drawn into, then cleared",
         target([&](RenderTexture& t) {
             Ref<Sprite> dot = spriteAt(picture, 0, 0);
             t.begin();
             t.drawNode(*dot);
             t.end();
             // Clearing last makes the canvas transparent again, so the area marked by the dot has
             // to be forgotten.
             t.clear(0, 0, 0, 0);
         }),
         0, 0},
    };
    for (const CullCase& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<Node> root = c.build();
        drawFrame(*root);
        FrameStats stats = renderer().stats();
        EXPECT_EQ(stats.quads, c.quads);
        EXPECT_NEAR(stats.pixelsFilled, c.pixels, 0.01);
        EXPECT_EQ(stats.windowPixels, size_t(kWidth) * size_t(kHeight));
    }
}

TEST_F(CullingTest, ScissorsClipTheCountedPixels) {
    Ref<Texture> picture = solid({200, 100, 50, 255}, 10, 10);
    Ref<Sprite> s = spriteAt(picture, 100, 100);
    renderer().beginFrame(Size(kWidth, kHeight), {0, 0, 0, 255});
    // The sprite spans 100 to 110 on both axes, so this leaves 4 of its 10 columns: 4 * 10 = 40
    // pixels.
    renderer().pushScissor(Rect(0, 0, 104, 640));
    s->visit(renderer(), AffineTransform::identity());
    // Ends at y 90, below the sprite's bottom edge at 100.
    renderer().pushScissor(Rect(0, 0, 640, 90));
    s->visit(renderer(), AffineTransform::identity()); // wholly clipped: left out
    renderer().popScissor();
    renderer().popScissor();
    renderer().endFrame();
    EXPECT_EQ(renderer().stats().quads, 1u);
    EXPECT_NEAR(renderer().stats().pixelsFilled, 40, 0.01);
}

// The same scene drawn with and without the shortcuts must give the same pixels.
TEST_F(CullingTest, AnOpaquePictureDrawsUnblendedWithTheSamePixels) {
    Ref<Texture> opaque = twoBands({255, 0, 0, 255}, {0, 0, 255, 255}, 8, 8);
    Ref<Texture> seeThrough = twoBands({255, 0, 0, 255}, {0, 0, 255, 128}, 8, 8);
    EXPECT_TRUE(opaque->isOpaque());
    EXPECT_FALSE(seeThrough->isOpaque());

    struct Case {
        const char* name;
        uint8_t opacity;
        bool unblended;
    } cases[] = {{"full opacity", 255, true}, {"half opacity", 128, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<Sprite> s = spriteAt(opaque, 10, 10);
        s->setScale(2);
        s->setOpacity(c.opacity);
        drawFrame(*s, {0, 255, 0, 255});
        // The blend switch still stands as the frame's one sprite left it; it is read before
        // another GL call can change it.
        EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_FALSE, c.unblended);
        Image frame = renderer().captureFrame();
        // Bottom band (blue) from y 10 to 18, top band (red) from 18 to 26, green around.
        const uint8_t o = c.opacity;
        // The share of the green clear colour that shows through: 127 at opacity 128, so the blue
        // band reads (0, 127, 128). At 255 it is 0 and blending would change nothing.
        const uint8_t rest = uint8_t(255 - o);
        EXPECT_TRUE(colorNear(frame.pixelFromBottom(12, 12), {0, rest, o, 255}));
        EXPECT_TRUE(colorNear(frame.pixelFromBottom(12, 22), {o, rest, 0, 255}));
        EXPECT_TRUE(colorNear(frame.pixelFromBottom(30, 30), {0, 255, 0, 255}));
    }
}

TEST_F(CullingTest, OneTexelAPixelSamplesNearestWithTheSamePixels) {
    // A checker of four texels, each a different colour.
    const uint8_t texels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    Ref<Texture> checker = Texture::createFromStraightRgba("checker", 2, 2, texels);
    struct Case {
        const char* name;
        float x, y, scale;
        Texture::Filter sampled;
    } cases[] = {
        {"whole pixels, scale 1", 20, 30, 1, Texture::Filter::Nearest},
        {"half a pixel off", 20.5f, 30, 1, Texture::Filter::Linear},
        {"scaled by 8", 20, 30, 8, Texture::Filter::Linear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<Sprite> s = spriteAt(checker, c.x, c.y);
        s->setScale(c.scale);
        drawFrame(*s);
        // At scale 1 on whole pixels, pixel centres fall on texel centres, where linear filtering
        // returns the texel itself, so nearest gives the same result. Half a pixel off or scaled
        // by 8, pixels lie between texels and need the mixing.
        EXPECT_EQ(checker->gpuFilter(), c.sampled);
        EXPECT_EQ(checker->filter(), Texture::Filter::Linear) << "the picture's own setting stays";
    }
    // At one texel a pixel the four texels land exactly on four pixels.
    Ref<Sprite> s = spriteAt(checker, 20, 30);
    // The last case, scaled by 8, left the GPU filter linear, so this draw has to switch it back
    // to nearest.
    drawFrame(*s);
    Image frame = renderer().captureFrame();
    // Tolerance 0, since no texel may mix with its neighbour. The array's first row, red and
    // green, is the picture's top and lands at y 31; blue and white land at y 30.
    EXPECT_TRUE(colorNear(frame.pixelFromBottom(20, 31), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(colorNear(frame.pixelFromBottom(21, 31), {0, 255, 0, 255}, 0));
    EXPECT_TRUE(colorNear(frame.pixelFromBottom(20, 30), {0, 0, 255, 255}, 0));
    EXPECT_TRUE(colorNear(frame.pixelFromBottom(21, 30), {255, 255, 255, 255}, 0));
}

} // namespace
} // namespace engine::testing
