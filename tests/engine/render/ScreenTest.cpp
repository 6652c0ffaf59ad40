// The window: frame capture, the design-size mapping onto the drawable, and scissor clipping.

#include "GLTestFixture.h"

#include <SDL_image.h>

#include <cstring>

namespace engine::testing {
namespace {

// Draws frames into the window and checks them pixel by pixel, read back either as the captured
// frame or as the whole drawable. The viewport mode chosen before beginFrame decides how design
// points map to pixels, and scissor rectangles and click positions go through the same mapping.
// Scissors form a stack in which each push narrows the one below and each pop restores it; a
// canvas begun in between sets the stack aside until its end.
const Color4B kRed{255, 0, 0, 255};
const Color4B kBlack{0, 0, 0, 255};

class ScreenTest : public GLTest {};

TEST_F(ScreenTest, CapturedFrameAndItsPngHoldWhatWasDrawn) {
    Ref<Node> root = Node::create();
    root->addChild(spriteAt(solid(kRed, 20, 10), 0, 0).get());
    // Ends exactly at (640, 960), the window's top-right corner, so pixel (635, 5) counted from
    // the top falls inside it.
    root->addChild(spriteAt(solid({0, 0, 255, 128}, 10, 10), 630, 950).get());
    drawFrame(*root, {0, 40, 0, 255});
    Image frame = renderer().captureFrame();
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    EXPECT_TRUE(colorNear(frame.pixelFromBottom(0, 0), kRed));
    EXPECT_TRUE(colorNear(frame.pixelFromBottom(19, 9), kRed));
    EXPECT_TRUE(colorNear(frame.pixelFromBottom(20, 9), {0, 40, 0, 255}));
    // With alpha 128 the blue gives 255 * 128 / 255 = 128, and the green beneath keeps 40 * 127 /
    // 255, about 20.
    EXPECT_TRUE(colorNear(frame.pixel(635, 5), {0, 20, 128, 255})) << "half blue over the clear colour";

    std::string path = (writableDir() / "frame.png").string();
    ASSERT_TRUE(frame.savePng(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    // Fixes the byte order to red, green, blue, alpha whatever format the loader chose, so the
    // bytes can be compared directly.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    ASSERT_EQ(rgba->w, kWidth);
    ASSERT_EQ(rgba->h, kHeight);
    bool same = true;
    // Compared row by row because a surface's rows may be padded to its pitch, while the captured
    // rows are packed at four bytes a pixel.
    for (int y = 0; y < kHeight && same; ++y)
        same = std::memcmp(static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                           frame.rgba.data() + size_t(y) * kWidth * 4, size_t(kWidth) * 4) == 0;
    EXPECT_TRUE(same) << "the PNG must hold the captured pixels exactly";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
}

TEST_F(ScreenTest, DesignSizeIsStretchedOrLetterboxedOntoTheDrawable) {
    // A 320x320 design area on the 640x960 drawable.
    Ref<Node> root = Node::create();
    root->addChild(spriteAt(solid(kRed, 320, 320), 0, 0).get());
    Ref<Sprite> corner = spriteAt(solid({0, 255, 0, 255}, 10, 10), 0, 0);
    root->addChild(corner.get());

    renderer().setViewportMode(GLRenderer::ViewportMode::Stretch);
    renderer().beginFrame(Size(320, 320), kBlack);
    root->visit(renderer(), AffineTransform::identity());
    renderer().endFrame();
    // Each axis is scaled on its own: 640 / 320 = 2 across and 960 / 320 = 3 up.
    EXPECT_EQ(renderer().viewportPixels(), Rect(0, 0, 640, 960));
    Image stretched = renderer().readPixels(0, 0, kWidth, kHeight);
    EXPECT_TRUE(colorNear(stretched.pixelFromBottom(639, 959), kRed));
    EXPECT_TRUE(colorNear(stretched.pixelFromBottom(19, 29), {0, 255, 0, 255})) << "10 points are 20x30 pixels";

    renderer().setViewportMode(GLRenderer::ViewportMode::Letterbox);
    // Cleared to blue so that black bars cannot be mistaken for the clear colour.
    renderer().beginFrame(Size(320, 320), {0, 0, 255, 255});
    root->visit(renderer(), AffineTransform::identity());
    renderer().endFrame();
    // Both axes take the smaller scale, 2, giving 640 by 640 pixels; the 320 rows left over are
    // split into bars of 160 below and above.
    EXPECT_EQ(renderer().viewportPixels(), Rect(0, 160, 640, 640));
    Image boxed = renderer().readPixels(0, 0, kWidth, kHeight);
    EXPECT_TRUE(colorNear(boxed.pixelFromBottom(320, 100), kBlack)) << "bars are black";
    EXPECT_TRUE(colorNear(boxed.pixelFromBottom(320, 900), kBlack));
    EXPECT_TRUE(colorNear(boxed.pixelFromBottom(319, 479), kRed));
    // The corner's 10 points are 20 pixels here, starting above the lower bar: columns 0 to 19 and
    // rows 160 to 179.
    EXPECT_TRUE(colorNear(boxed.pixelFromBottom(19, 179), {0, 255, 0, 255}));
    EXPECT_TRUE(colorNear(boxed.pixelFromBottom(20, 180), kRed));
    // captureFrame takes only the viewport, without the bars, whereas readPixels above was given
    // the whole drawable.
    Image frame = renderer().captureFrame();
    EXPECT_EQ(frame.width, 640);
    EXPECT_EQ(frame.height, 640);

    // Clipping is given in design points and follows the mapping.
    renderer().beginFrame(Size(320, 320), kBlack);
    renderer().pushScissor(Rect(10, 10, 20, 20)); // pixels (20, 180) to (60, 220)
    root->visit(renderer(), AffineTransform::identity());
    renderer().popScissor();
    renderer().endFrame();
    Image clipped = renderer().readPixels(0, 0, kWidth, kHeight);
    EXPECT_TRUE(colorNear(clipped.pixelFromBottom(40, 200), kRed));
    // Column 19 is just left of the clip and row 220 just above it, as its upper edges are
    // exclusive.
    EXPECT_TRUE(colorNear(clipped.pixelFromBottom(19, 200), kBlack));
    EXPECT_TRUE(colorNear(clipped.pixelFromBottom(40, 220), kBlack));

    // A click on the drawable (counted from the top) as a design point.
    Vec2 p = renderer().drawablePixelToPoint(Vec2(320, 480));
    EXPECT_FLOAT_EQ(p.x, 160);
    // Row 480 from the top is 960 - 480 = 480 from the bottom; less the bar of 160 and divided by
    // the scale of 2, that is 160.
    EXPECT_FLOAT_EQ(p.y, 160);
    // 960 - 800 = 160, exactly the top of the lower bar and so the design area's bottom edge.
    p = renderer().drawablePixelToPoint(Vec2(0, 800));
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.y, 0);
}

// Draws a full-size red square into an 8x8 canvas between the given scissor pushes.
class ScissorTest : public GLTest {};

TEST_F(ScissorTest, DrawsStayInsideTheIntersectionOfPushedRectangles) {
    Ref<RenderTexture> canvas = RenderTexture::create(8, 8);
    Ref<Sprite> fill = spriteAt(solid(kRed, 8, 8), 0, 0);
    canvas->beginWithClear(0, 0, 0, 0);
    // Pushed after the canvas has begun, so the rectangle is in canvas pixels and clips this
    // target.
    renderer().pushScissor(Rect(2, 2, 4, 4));
    renderer().pushScissor(Rect(4, 0, 8, 8)); // intersected: (4, 2) to (6, 6)
    canvas->drawNode(*fill);
    renderer().popScissor();
    // Shows that one pop restores the outer rectangle, (2, 2) to (6, 6), and not the unclipped
    // state or the inner one.
    canvas->drawNode(*spriteAt(solid({0, 0, 255, 255}, 1, 1), 2, 2)); // inside the outer rectangle only
    renderer().popScissor();
    canvas->drawNode(*spriteAt(solid({0, 255, 0, 255}, 1, 1), 7, 7)); // unclipped again
    canvas->end();
    Image image = canvas->readPixels();
    EXPECT_TRUE(colorNear(image.pixelFromBottom(4, 2), kRed));
    EXPECT_TRUE(colorNear(image.pixelFromBottom(5, 5), kRed));
    // Inside the first rectangle but outside the second; the next two pixels are the reverse, so
    // using either rectangle alone would fail.
    EXPECT_TRUE(colorNear(image.pixelFromBottom(3, 3), {0, 0, 0, 0}));
    EXPECT_TRUE(colorNear(image.pixelFromBottom(6, 5), {0, 0, 0, 0}));
    EXPECT_TRUE(colorNear(image.pixelFromBottom(4, 6), {0, 0, 0, 0}));
    EXPECT_TRUE(colorNear(image.pixelFromBottom(2, 2), {0, 0, 255, 255}));
    EXPECT_TRUE(colorNear(image.pixelFromBottom(7, 7), {0, 255, 0, 255}));
}

TEST_F(ScissorTest, ATargetBegunInsideAClipStartsUnclippedAndTheClipReturnsAfter) {
    Ref<RenderTexture> canvas = RenderTexture::create(8, 8);
    // A design size equal to the drawable makes one point one pixel.
    renderer().beginFrame(Size(kWidth, kHeight), kBlack);
    renderer().pushScissor(Rect(100, 100, 10, 10)); // window points
    // The window's clip starts at (100, 100), beyond the 8 by 8 canvas, so if it still applied
    // here the canvas would stay empty.
    canvas->beginWithClear(0, 0, 0, 0);
    canvas->drawNode(*spriteAt(solid(kRed, 8, 8), 0, 0));
    canvas->end();
    // Covers (50, 50) to (250, 250), far more than the clip, so the black found at columns 99 and
    // 110 proves that the clip is back after the canvas's end.
    spriteAt(solid(kRed, 200, 200), 50, 50)->visit(renderer(), AffineTransform::identity());
    renderer().popScissor();
    renderer().endFrame();
    EXPECT_TRUE(colorNear(canvas->readPixels().pixelFromBottom(0, 0), kRed));
    Image frame = renderer().captureFrame();
    EXPECT_TRUE(colorNear(frame.pixelFromBottom(105, 105), kRed));
    EXPECT_TRUE(colorNear(frame.pixelFromBottom(99, 105), kBlack));
    EXPECT_TRUE(colorNear(frame.pixelFromBottom(110, 105), kBlack));
}

} // namespace
} // namespace engine::testing
