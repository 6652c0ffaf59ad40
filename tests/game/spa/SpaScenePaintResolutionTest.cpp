// The spa on a 1080 by 1920 window, read back as pixels: the face is enlarged 1.84 times, and its
// painted canvases have as many pixels as they cover on screen. A fast straight stroke of the
// sponge leaves no hole, and its edges fade out over a pixel or two instead of stepping.

#include "tests/game/spa/SpaSceneFixture.h"

#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"

#include <cmath>
#include <optional>

namespace game::testing {
namespace {

using engine::Image;
using engine::RenderTexture;

class SpaPaintResolutionTest : public SpaSceneTest {
protected:
    SpaPaintResolutionTest() : SpaSceneTest(GameHarness::Options().withGl().withWindow({kWindow.width, kWindow.height})) {}
    static constexpr engine::Size kWindow{1080, 1920};

    // The harness touches at design points; the fixture's points here are window points.
    static Vec2 design(Vec2 window) { return {window.x * 640 / kWindow.width, window.y * 960 / kWindow.height}; }
    void windowDown(Vec2 p) { down(design(p)); }
    void windowMove(Vec2 p) { move(design(p)); }
    void windowUp(Vec2 p) { up(design(p)); }

    // The foam's picture alone, at the paint canvas's resolution: where it is clear, the paint
    // canvas is clear whatever was painted.
    void readBack(SpaItem& foam) {
        RenderTexture* paint = foam.paintCanvas();
        painted = paint->readPixels();
        Ref<RenderTexture> probe = RenderTexture::create(int(paint->contentSize().width),
                                                         int(paint->contentSize().height), paint->pixelsPerPoint());
        Ref<Sprite> picture = Sprite::create(foam.getImgName());
        picture->setAnchorPoint({0, 0});
        probe->beginWithClear(0, 0, 0, 0);
        probe->drawNode(*picture);
        probe->end();
        whole = probe->readPixels();
    }
    // The share of a canvas pixel that the layer's dots cover (the picture under the dots only),
    // where the picture is solid enough to tell.
    std::optional<float> coverage(int x, int y) const {
        const int under = whole.pixelFromBottom(x, y).a;
        if (under < 128) return std::nullopt;
        return float(painted.pixelFromBottom(x, y).a) / float(under);
    }
    // The canvas pixel under a face point.
    engine::Vec2 pixelOf(SpaItem& foam, Vec2 facePoint) const {
        RenderTexture* paint = foam.paintCanvas();
        return paint->convertToNodeSpace(faceOnScreen(facePoint)) * paint->pixelsPerPoint();
    }
    // From (x, y) outwards by (dx, dy): the pixels passed while the coverage falls from whole to
    // none, and how far from (x, y) the fall ends. Pixels where the picture is too faint are skipped.
    struct Rim {
        int between = 0;  // pixels neither wholly covered nor clear
        int end = -1;     // the first clear pixel's distance
    };
    Rim rimFrom(int x, int y, int dx, int dy) const {
        Rim rim;
        for (int step = 0; step < 200; ++step) {
            const std::optional<float> c = coverage(x + dx * step, y + dy * step);
            if (!c) continue;
            if (*c <= 0.01f) {
                rim.end = step;
                return rim;
            }
            if (*c < 0.97f) ++rim.between;
        }
        return rim;
    }

    Image painted, whole;
};

TEST_F(SpaPaintResolutionTest, AFastStraightStrokeLeavesNoHoleAndItsEdgesAreSmooth) {
    if (!h.glRenderer()) GTEST_SKIP() << "no headless GL here";
    SpaItem* foam = item("Bubbles");
    ASSERT_NE(foam, nullptr);
    RenderTexture* paint = foam->paintCanvas();
    const float scale = face()->scale();
    ASSERT_NEAR(scale, (1080.0f / 640 + 1920.0f / 960) / 2, 1e-4) << "the face is scaled by the average factor";
    EXPECT_FLOAT_EQ(paint->pixelsPerPoint(), scale);
    EXPECT_EQ(paint->target().width(), int(std::ceil(paint->contentSize().width * scale)));
    EXPECT_EQ(paint->contentSize().width, foam->baseCanvas()->contentSize().width);

    // Beside the face at the stroke's height, then across the cheeks 72 face points (133 pixels) a
    // move: a quick swipe, with gaps wider than the sponge's dots.
    const float row = 150;
    const Vec2 sponge = onScreen(tool(SpaTool::kBubbles));
    windowDown(sponge);
    windowMove({sponge.x, sponge.y + 400});
    for (float x = -60; x <= 300; x += 72) windowMove(faceOnScreen({x, row}));
    windowUp(faceOnScreen({300, row}));
    readBack(*foam);
    const float radius = 26 * scale;  // the foam's "Mask Size", in pixels
    const Vec2 from = pixelOf(*foam, {12, row}), to = pixelOf(*foam, {300, row});
    const int y = int(from.y);
    int checked = 0, holes = 0;
    for (int dy : {-int(radius * 0.8f), 0, int(radius * 0.8f)}) {
        for (int x = int(from.x); x <= int(to.x); ++x) {
            const std::optional<float> c = coverage(x, y + dy);
            if (!c) continue;
            ++checked;
            holes += *c < 0.99f;
        }
    }
    EXPECT_GT(checked, 900) << "the foam is solid over most of the stroke";
    EXPECT_EQ(holes, 0) << "pixels along the stroke that it does not wholly cover";

    // Its sides and its round end: the coverage falls to nothing about a radius out, through
    // pixels of partial coverage, within a few pixels.
    const int middle = int((from.x + to.x) / 2);
    struct Side {
        const char* name;
        int x, dx, dy;
    };
    for (const Side& side : {Side{"above", middle, 0, 1}, Side{"below", middle, 0, -1}, Side{"end", int(to.x), 1, 0}}) {
        SCOPED_TRACE(side.name);
        const Rim rim = rimFrom(side.x, y, side.dx, side.dy);
        EXPECT_NEAR(float(rim.end), radius, 3) << "the edge lies a radius out";
        EXPECT_GE(rim.between, 1) << "anti-aliased: pixels of partial coverage at the edge";
        EXPECT_LE(rim.between, 4) << "and crisp";
    }
}

} // namespace
} // namespace game::testing
