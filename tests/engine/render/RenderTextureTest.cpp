// Render targets: where drawn nodes land, which way up their pictures show, and how a screen point
// maps into a canvas.

#include "GLTestFixture.h"

#include "engine/director/Director.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/StandardShaders.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <utility>

namespace engine::testing {
namespace {

// Paints small pictures of known colours into a canvas between begin or beginWithClear and end,
// then checks single pixels of what readPixels returns. Where the canvas itself is on show, it is
// drawn into the window as a node and the captured frame is checked instead. Expected positions
// are mostly counted from the bottom-left, as node positions are, so an upside-down or shifted
// picture fails. Later tests also watch the renderer's counts of filled pixels and texture bytes,
// which show work and memory that the pixels alone would not.
const Color4B kRed{255, 0, 0, 255};
const Color4B kBlue{0, 0, 255, 255};
const Color4B kClear{0, 0, 0, 0};

class RenderTextureTest : public GLTest {};

TEST_F(RenderTextureTest, NodeWithoutParentAtOriginLandsAtBottomLeft) {
    // Width and height differ, so swapping them anywhere on the way to the read-back image fails
    // the size checks.
    Ref<RenderTexture> canvas = RenderTexture::create(16, 8);
    Ref<Sprite> square = spriteAt(solid(kRed, 2, 2), 0, 0);
    canvas->beginWithClear(0, 0, 0, 0);
    canvas->drawNode(*square);
    canvas->end();
    Image image = canvas->readPixels();
    ASSERT_EQ(image.width, 16);
    ASSERT_EQ(image.height, 8);
    EXPECT_TRUE(colorNear(image.pixelFromBottom(0, 0), kRed));
    EXPECT_TRUE(colorNear(image.pixelFromBottom(1, 1), kRed));
    // The 2 by 2 square covers pixels 0 and 1 each way, so (2, 2) is the first pixel diagonally
    // outside it.
    EXPECT_TRUE(colorNear(image.pixelFromBottom(2, 2), kClear));
    EXPECT_TRUE(colorNear(image.pixel(0, 0), kClear)); // top-left
}

TEST_F(RenderTextureTest, DrawsWithTheNodesOwnTransformIgnoringItsParent) {
    Ref<RenderTexture> canvas = RenderTexture::create(32, 32);
    Ref<Node> parent = Node::create();
    parent->setPosition(100, 100);
    // Had the parent counted, the square would start at (100 + 3 * 10, 100 + 3 * 20) = (130, 160),
    // outside the 32 by 32 canvas, and nothing red would be found.
    parent->setScale(3);
    Ref<Sprite> square = spriteAt(solid(kRed, 4, 4), 10, 20);
    square->setScale(2); // covers (10, 20) to (18, 28)
    parent->addChild(square.get());
    canvas->beginWithClear(0, 0, 0, 0);
    canvas->drawNode(*square);
    canvas->end();
    Image image = canvas->readPixels();
    EXPECT_TRUE(colorNear(image.pixelFromBottom(10, 20), kRed));
    // The right and top edges are exclusive: 10 + 4 * 2 = 18, so 17 is the last covered column,
    // and likewise 27 the last row.
    EXPECT_TRUE(colorNear(image.pixelFromBottom(17, 27), kRed));
    EXPECT_TRUE(colorNear(image.pixelFromBottom(18, 28), kClear));
    EXPECT_TRUE(colorNear(image.pixelFromBottom(9, 19), kClear));
}

TEST_F(RenderTextureTest, BeginWithoutClearKeepsEarlierContentAndClearReplacesIt) {
    Ref<RenderTexture> canvas = RenderTexture::create(8, 8);
    EXPECT_TRUE(colorNear(canvas->readPixels().pixel(4, 4), kClear)) << "a new canvas is transparent";
    canvas->begin();
    canvas->drawNode(*spriteAt(solid(kRed, 4, 8), 0, 0));
    canvas->end();
    canvas->begin();
    // Blue fills columns 4 to 7 and leaves the red ones alone, so red at (1, 1) afterwards can
    // only be content kept from the first begin.
    canvas->drawNode(*spriteAt(solid(kBlue, 4, 8), 4, 0));
    canvas->end();
    Image both = canvas->readPixels();
    EXPECT_TRUE(colorNear(both.pixelFromBottom(1, 1), kRed));
    EXPECT_TRUE(colorNear(both.pixelFromBottom(6, 1), kBlue));
    // Called outside any begin and end pair: clear works on its own and replaces both bands.
    canvas->clear(0, 1, 0, 1);
    EXPECT_TRUE(colorNear(canvas->readPixels().pixelFromBottom(1, 1), {0, 255, 0, 255}));
}

// A canvas shows only the rectangle drawn into since it was cleared (linearly filtered, enlarged,
// flipped as its own sprite is): the pixels are those of its whole box, which a program of the
// sprite's own (the standard one's sources) still draws.
TEST_F(RenderTextureTest, ACanvasDrawsOnlyWhatWasDrawnIntoItWithTheSamePixels) {
    Ref<RenderTexture> canvas = RenderTexture::create(64, 48);
    // The fractional position and scale put texel edges between window pixels, so a cropped
    // rectangle with slightly wrong texture coordinates would show up as differing pixels.
    canvas->setPosition(100.3f, 200.6f);
    canvas->setScale(2.5f);
    Ref<ShaderProgram> standard = ShaderProgram::createWithSources(shaders::kVertex, shaders::kTexturedFragment);
    ASSERT_TRUE(standard);
    // Draws the canvas as one frame and gives the picture with the pixels filled for it. A null
    // program puts the sprite back on the standard one, so the two ways can alternate on the same
    // canvas.
    auto frameOf = [&](bool wholeBox) {
        canvas->sprite()->setShaderProgram(wholeBox ? standard.get() : nullptr);
        drawFrame(*canvas);
        return std::make_pair(renderer().captureFrame(), renderer().stats().pixelsFilled);
    };
    struct Step {
        const char* name;
        std::function<void()> paint;
        double pixels; // filled by the canvas, in window pixels
    };
    // The returned function runs after this call has ended, so the picture and position are
    // captured by value; the canvas outlives the steps and is captured by reference.
    auto paint = [&](Ref<Texture> dot, float x, float y) {
        return [&canvas, dot, x, y] {
            canvas->begin();
            canvas->drawNode(*spriteAt(dot, x, y));
            canvas->end();
        };
    };
    // The steps run in order on one canvas and build on each other. The second dot's texels, (39,
    // 29) to (43, 33) with their margin, join the first dot's to span (19, 9) to (43, 33): 24 by
    // 24 texels, or 3600 window pixels at scale 2.5. A clear to a visible colour makes the whole
    // canvas count as drawn, and a transparent one makes it empty again.
    const Step steps[] = {
        {"cleared", [&] { canvas->clear(0, 0, 0, 0); }, 0},
        // (19, 9) to (26, 15): a texel around the 4 by 4 dot, rounded out.
        {"a dot", paint(twoBands(kRed, kBlue, 4, 4), 20.5f, 10), 7 * 2.5 * 6 * 2.5},
        {"a second dot further on", paint(solid(kBlue, 2, 2), 40, 30), (43 - 19) * 2.5 * (33 - 9) * 2.5},
        {"cleared to a colour", [&] { canvas->clear(0, 0.5f, 0, 0.5f); }, 64 * 2.5 * 48 * 2.5},
        {"cleared again", [&] { canvas->clear(0, 0, 0, 0); }, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.paint();
        auto [shown, filled] = frameOf(false);
        auto [whole, wholeFilled] = frameOf(true);
        EXPECT_NEAR(filled, step.pixels, 1.0);
        // The comparison draw fills the whole box, 160 by 120 = 19200 pixels, at every step, even
        // when the canvas is empty.
        EXPECT_NEAR(wholeFilled, 64 * 2.5 * 48 * 2.5, 1.0);
        // Counts mismatches over the whole window, not just the canvas, so anything drawn outside
        // the box is caught too; a difference of 1 is allowed for rounding.
        int differing = 0;
        for (int y = 0; y < shown.height; ++y)
            for (int x = 0; x < shown.width; ++x) differing += !colorNear(shown.pixel(x, y), whole.pixel(x, y), 1);
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(RenderTextureTest, TargetsNestAndReturnToTheOuterOne) {
    Ref<RenderTexture> outer = RenderTexture::create(8, 8);
    Ref<RenderTexture> inner = RenderTexture::create(8, 8);
    outer->beginWithClear(0, 0, 0, 0);
    outer->drawNode(*spriteAt(solid(kRed, 2, 2), 0, 0));
    inner->beginWithClear(0, 0, 0, 0);
    inner->drawNode(*spriteAt(solid(kBlue, 2, 2), 0, 0));
    inner->end();
    // Drawn after the inner end without another begin on the outer canvas. If end did not bring
    // the outer target back, this square would be missing from the outer image at (5, 5), and
    // would spoil the clear pixel there if it went to the inner one.
    outer->drawNode(*spriteAt(solid(kRed, 2, 2), 4, 4));
    outer->end();
    Image o = outer->readPixels();
    Image i = inner->readPixels();
    EXPECT_TRUE(colorNear(o.pixelFromBottom(0, 0), kRed));
    EXPECT_TRUE(colorNear(o.pixelFromBottom(5, 5), kRed));
    EXPECT_TRUE(colorNear(i.pixelFromBottom(0, 0), kBlue));
    EXPECT_TRUE(colorNear(i.pixelFromBottom(5, 5), kClear));
}

// A canvas holding a picture whose top half is red: which half shows on top, by how it is shown.
TEST_F(RenderTextureTest, OwnSpriteShowsTheRightWayUpAPlainSpriteOfItsTextureUpsideDown) {
    Ref<RenderTexture> canvas = RenderTexture::create(8, 8);
    canvas->beginWithClear(0, 0, 0, 0);
    canvas->drawNode(*spriteAt(twoBands(kRed, kBlue), 0, 0));
    canvas->end();
    Image inTarget = canvas->readPixels();
    // pixel counts rows from the top, so row 1 is in the upper half and row 6 in the lower.
    EXPECT_TRUE(colorNear(inTarget.pixel(4, 1), kRed)) << "the target holds the picture the right way up";
    EXPECT_TRUE(colorNear(inTarget.pixel(4, 6), kBlue));

    Ref<Node> scene = Node::create();
    canvas->setPosition(104, 104); // centred: covers (100, 100) to (108, 108)
    scene->addChild(canvas.get());
    // Placed by its bottom-left corner, unlike the canvas, so that all three pictures cover rows
    // 100 to 107 and can be checked at the same heights.
    Ref<Sprite> plain = spriteAt(canvas->texture(), 200, 100);
    scene->addChild(plain.get());
    Ref<Sprite> flipped = spriteAt(canvas->texture(), 300, 100);
    flipped->setFlippedY(true);
    scene->addChild(flipped.get());
    drawFrame(*scene);
    Image frame = renderer().captureFrame();

    struct Shown {
        const char* how;
        int left;
        Color4B top, bottom;
    };
    const Shown shown[] = {{"the canvas's own sprite", 100, kRed, kBlue},
                           {"a plain sprite of its texture", 200, kBlue, kRed},
                           {"a vertically flipped sprite of its texture", 300, kRed, kBlue}};
    for (const Shown& s : shown) {
        SCOPED_TRACE(s.how);
        // Rows 106 and 101 lie well inside the upper and lower halves, which meet at 104, so
        // filtering at the seam cannot affect the result.
        EXPECT_TRUE(colorNear(frame.pixelFromBottom(s.left + 4, 106), s.top));
        EXPECT_TRUE(colorNear(frame.pixelFromBottom(s.left + 4, 101), s.bottom));
    }
}

TEST_F(RenderTextureTest, ScreenPointInTheSpritesCoordinatesIsThePointInTheTargetsPixels) {
    Ref<RenderTexture> canvas = RenderTexture::create(100, 50);
    Ref<Node> scene = Node::create();
    Ref<Node> holder = Node::create();
    holder->setPosition(20, 30);
    scene->addChild(holder.get());
    canvas->setPosition(300, 400); // in the holder: centred on (320, 430) on screen
    holder->addChild(canvas.get());

    Vec2 screen(280, 425);
    // The sprite's origin is the canvas's bottom-left corner, (320 - 50, 430 - 25) = (270, 405) on
    // screen, which makes the point (280 - 270, 425 - 405) = (10, 20). No frame has been drawn
    // yet, so the conversion has to work from the node tree alone.
    Vec2 q = canvas->sprite()->convertToNodeSpace(screen);
    EXPECT_FLOAT_EQ(q.x, 10);
    EXPECT_FLOAT_EQ(q.y, 20);

    // Paint the target's pixel q and find it at the screen point.
    canvas->beginWithClear(0, 0, 0, 0);
    canvas->drawNode(*spriteAt(solid(kRed, 1, 1), q.x, q.y));
    canvas->end();
    drawFrame(*scene);
    Image frame = renderer().captureFrame();
    EXPECT_TRUE(colorNear(frame.pixelFromBottom(280, 425), kRed));
    // The neighbours to the right and above are clear in the canvas and show the window's black,
    // which pins the match to one exact pixel.
    EXPECT_TRUE(colorNear(frame.pixelFromBottom(281, 425), {0, 0, 0, 255}));
    EXPECT_TRUE(colorNear(frame.pixelFromBottom(280, 426), {0, 0, 0, 255}));
}

TEST_F(RenderTextureTest, RunningSceneDrawnIntoATargetMatchesTheScreen) {
    Ref<Scene> scene = Scene::create();
    // An opaque backdrop over the whole window hides whatever the screen and the canvas were
    // cleared to, so only the drawing is compared.
    scene->addChild(spriteAt(solid({10, 60, 120, 255}, kWidth, kHeight), 0, 0).get());
    scene->addChild(spriteAt(twoBands(kRed, {255, 255, 0, 128}, 64, 64), 30, 700).get());
    Ref<Sprite> turned = spriteAt(solid({0, 255, 0, 200}, 40, 20), 300, 300);
    turned->setRotation(30);
    scene->addChild(turned.get());
    engine().director().runWithScene(scene);
    engine().frame(1.0f / 60);
    Image screen = renderer().captureFrame();

    Ref<RenderTexture> shot = RenderTexture::create(kWidth, kHeight);
    shot->drawRunningScene();
    Image target = shot->readPixels();
    ASSERT_EQ(target.rgba.size(), screen.rgba.size());
    // No tolerance here: blending, rotation, rounding and row order must all agree between the two
    // targets.
    EXPECT_TRUE(target.rgba == screen.rgba) << "the target should hold exactly the screen's pixels";
}

// A canvas takes GPU memory only while it holds something: made or emptied, it gives its texture
// back, and the next draw makes it again, transparent but for what that draw puts there.
TEST_F(RenderTextureTest, ACanvasHoldingNothingGivesItsTextureBackAndTakesItAgainOnTheNextDraw) {
    auto bytes = [&] { return renderer().stats().textureBytes; };
    Ref<Sprite> red = spriteAt(solid(kRed, 2, 2), 1, 1);
    // The red picture already exists but is not counted yet: its 16 bytes appear only with the
    // first draw, as the sum after that draw shows.
    const size_t before = bytes();
    // Four bytes a texel, 512 in all.
    const size_t canvasBytes = 16 * 8 * 4;
    Ref<RenderTexture> canvas = RenderTexture::create(16, 8);
    canvas->clear(0, 0, 0, 0);
    EXPECT_EQ(bytes(), before) << "made and cleared: nothing on the GPU";

    auto draw = [&](Sprite& node, bool clearFirst) {
        if (clearFirst) canvas->beginWithClear(0, 0, 0, 0);
        else canvas->begin();
        canvas->drawNode(node);
        canvas->end();
    };
    // The square covers (1, 1) to (2, 2). The two clear pixels, one just past it and one in the
    // far corner, would expose old content in a texture that was made again.
    auto expectRedSquareOnly = [&](const char* when) {
        SCOPED_TRACE(when);
        const Image image = canvas->readPixels();
        EXPECT_TRUE(colorNear(image.pixelFromBottom(1, 1), kRed));
        EXPECT_TRUE(colorNear(image.pixelFromBottom(2, 2), kRed));
        EXPECT_TRUE(colorNear(image.pixelFromBottom(3, 3), kClear));
        EXPECT_TRUE(colorNear(image.pixelFromBottom(15, 7), kClear));
    };
    draw(*red, false);
    const size_t redBytes = bytes();
    EXPECT_EQ(redBytes, before + canvasBytes + 2 * 2 * 4) << "the canvas and the red picture";
    expectRedSquareOnly("the first draw");

    canvas->clear(0, 0, 0, 0);
    EXPECT_EQ(bytes(), redBytes - canvasBytes) << "emptied by a clear";
    // Reading an emptied canvas still gives a full image of transparent pixels.
    EXPECT_TRUE(colorNear(canvas->readPixels().pixelFromBottom(1, 1), kClear));

    // Drawn under (DST_ALPHA, ZERO) into a canvas holding nothing, the picture leaves nothing.
    red->setBlendFunc({blend::DST_ALPHA, blend::ZERO});
    // The source is multiplied by the canvas's alpha, 0 after the clear, and the canvas by 0, so
    // every pixel ends as 0 even though a draw took place.
    draw(*red, true);
    EXPECT_EQ(bytes(), redBytes - canvasBytes) << "a draw that leaves the canvas empty";
    EXPECT_TRUE(colorNear(canvas->readPixels().pixelFromBottom(1, 1), kClear));

    red->setBlendFunc(BlendFunc::premultiplied());
    // Begins without a clear, so the texture made anew has to start out transparent by itself.
    draw(*red, false);
    EXPECT_EQ(bytes(), redBytes);
    expectRedSquareOnly("painted again after being emptied");
    draw(*red, true);
    expectRedSquareOnly("cleared and painted in one go");
    // Drops the only reference; the lambdas hold the canvas by reference and do not keep it alive.
    // The red picture's 16 bytes remain, since its sprite still lives.
    canvas = nullptr;
    EXPECT_EQ(bytes(), redBytes - canvasBytes);
}

TEST_F(RenderTextureTest, ZeroSizedCanvasDrawsAndKeepsNothing) {
    Ref<RenderTexture> canvas = RenderTexture::create(0, 0);
    // A size of zero gives a usable canvas whose calls do nothing, while a negative size gives
    // null.
    ASSERT_TRUE(canvas);
    canvas->beginWithClear(1, 1, 1, 1);
    canvas->drawNode(*spriteAt(solid(kRed), 0, 0));
    canvas->end();
    EXPECT_TRUE(canvas->readPixels().empty());
    EXPECT_FALSE(RenderTexture::create(-1, 4));
}

} // namespace
} // namespace engine::testing
