// Dots and the painting technique, read back from real render targets.

#include "tests/engine/drawnode/GLDrawingTest.h"

#include "engine/scene/DrawNode.h"

#include <cmath>

namespace engine::testing {
namespace {

const Color4B kWhite{255, 255, 255, 255};
const Color4B kClear{0, 0, 0, 0};

class DotPixels : public GLDrawingTest {};

// Pixels whose centres lie half a pixel inside the circle are covered, those half a pixel outside are
// not, for small and large dots at a centre off the pixel grid.
TEST_F(DotPixels, DotOfARadiusCoversItsDisc) {
    for (float radius : {1.5f, 4.0f, 10.0f, 37.0f, 120.0f}) {
        SCOPED_TRACE(radius);
        Ref<RenderTexture> canvas = RenderTexture::create(256, 256);
        Ref<DrawNode> brush = DrawNode::create();
        const Vec2 centre{128.3f, 121.6f};
        brush->drawDot(centre, radius, Color4F::white());
        canvas->beginWithClear(0, 0, 0, 0);
        canvas->drawNode(*brush);
        canvas->end();
        Image image = canvas->readPixels();
        int missing = 0, spilled = 0, inside = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                float d = Vec2(float(x) + 0.5f, float(y) + 0.5f).distance(centre);
                Color4B c = image.pixelFromBottom(x, y);
                if (d <= radius - 0.5f) {
                    ++inside;
                    if (!(c == kWhite)) ++missing;
                } else if (d >= radius + 0.5f && !(c == kClear)) {
                    ++spilled;
                }
            }
        }
        EXPECT_GT(inside, 0);
        EXPECT_EQ(missing, 0);
        EXPECT_EQ(spilled, 0);
    }
}

// A picture whose left half is opaque and right half half-transparent, over the whole 64 by 64 canvas.
Ref<Texture> paintPicture() {
    std::vector<uint8_t> rgba(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = rgba.data() + (size_t(y) * 64 + size_t(x)) * 4;
            const uint8_t left[4] = {200, 40, 90, 255}, right[4] = {40, 200, 120, 128};
            std::copy_n(x < 32 ? left : right, 4, p);
        }
    return Texture::createFromStraightRgba("paint", 64, 64, rgba.data());
}

const Color4B kLeftPaint{200, 40, 90, 255};
const Color4B kRightPaint{20, 100, 60, 128}; // premultiplied

// The paint canvas step: clear, every white dot, then the picture with (DST_ALPHA, ZERO).
Image redrawPaintCanvas(RenderTexture& canvas, DrawNode& brush, Sprite& picture) {
    canvas.beginWithClear(0, 0, 0, 0);
    canvas.drawNode(brush);
    canvas.drawNode(picture);
    canvas.end();
    return canvas.readPixels();
}

TEST_F(DotPixels, PictureBlendedOverDotsShowsOnlyUnderTheDots) {
    Ref<RenderTexture> canvas = RenderTexture::create(64, 64);
    Ref<Texture> texture = paintPicture();
    Ref<Sprite> picture = spriteAt(texture.get(), 0, 0);
    picture->setBlendFunc({blend::DST_ALPHA, blend::ZERO});
    Ref<DrawNode> brush = DrawNode::create();
    brush->drawDot({16, 32}, 8, Color4F::white());
    brush->drawDot({48, 32}, 8, Color4F::white());

    Image image = redrawPaintCanvas(*canvas, *brush, *picture);
    EXPECT_TRUE(colorNear(image.pixelFromBottom(16, 32), kLeftPaint));
    EXPECT_TRUE(colorNear(image.pixelFromBottom(20, 26), kLeftPaint));
    EXPECT_TRUE(colorNear(image.pixelFromBottom(48, 32), kRightPaint));
    for (Vec2 outside : {Vec2{2, 2}, Vec2{32, 32}, Vec2{16, 45}, Vec2{60, 60}, Vec2{48, 20}})
        EXPECT_TRUE(colorNear(image.pixelFromBottom(int(outside.x), int(outside.y)), kClear))
            << outside.x << ", " << outside.y;

    // The next move adds a dot and redraws: the old dots keep their paint, the new one shows it too.
    brush->drawDot({16, 10}, 4, Color4F::white());
    image = redrawPaintCanvas(*canvas, *brush, *picture);
    EXPECT_TRUE(colorNear(image.pixelFromBottom(16, 10), kLeftPaint));
    EXPECT_TRUE(colorNear(image.pixelFromBottom(16, 32), kLeftPaint));
    EXPECT_TRUE(colorNear(image.pixelFromBottom(16, 18), kClear));
}

// Painting through a kept coverage target (each dot drawn once, then the picture blended over the
// coverage, on the whole canvas or only in the new dot's square) gives exactly the picture that
// redrawing every dot gives.
TEST_F(DotPixels, KeptCoverageTargetGivesTheSameCanvasAsRedrawingEveryDot) {
    Ref<Texture> texture = paintPicture();
    Ref<Sprite> picture = spriteAt(texture.get(), 0, 0);
    picture->setBlendFunc({blend::DST_ALPHA, blend::ZERO});
    Ref<RenderTexture> full = RenderTexture::create(64, 64);
    Ref<DrawNode> everyDot = DrawNode::create();

    Ref<RenderTexture> coverage = RenderTexture::create(64, 64);
    coverage->clear(0, 0, 0, 0);
    Ref<RenderTexture> incremental = RenderTexture::create(64, 64);
    Ref<DrawNode> newDots = DrawNode::create();
    newDots->setDrawsOnlyNewShapes(true);
    Ref<Sprite> coverageSprite = spriteAt(coverage->texture(), 0, 0);
    coverageSprite->setFlippedY(true); // render targets are kept bottom-up

    Ref<RenderTexture> patched = RenderTexture::create(64, 64);
    patched->clear(0, 0, 0, 0);
    Ref<Sprite> coverageCopy = spriteAt(coverage->texture(), 0, 0);
    coverageCopy->setFlippedY(true);
    coverageCopy->setBlendFunc({blend::ONE, blend::ZERO});
    Renderer& renderer = t().engine().renderer();

    Image expected, got, gotPatched;
    for (int i = 0; i < 12; ++i) {
        Vec2 at{5.0f + 4.7f * float(i), 10.0f + 3.3f * float(i)};
        everyDot->drawDot(at, 5, Color4F::white());
        expected = redrawPaintCanvas(*full, *everyDot, *picture);

        newDots->drawDot(at, 5, Color4F::white());
        coverage->begin();
        coverage->drawNode(*newDots);
        coverage->end();
        incremental->beginWithClear(0, 0, 0, 0);
        incremental->drawNode(*coverageSprite);
        incremental->drawNode(*picture);
        incremental->end();
        got = incremental->readPixels();

        patched->begin();
        renderer.pushScissor(Rect(std::floor(at.x - 5), std::floor(at.y - 5), 11, 11));
        patched->drawNode(*coverageCopy);
        patched->drawNode(*picture);
        renderer.popScissor();
        patched->end();
        gotPatched = patched->readPixels();
    }
    EXPECT_EQ(gotPatched.rgba, expected.rgba);
    ASSERT_EQ(got.rgba.size(), expected.rgba.size());
    EXPECT_EQ(got.rgba, expected.rgba);
}

} // namespace
} // namespace engine::testing
