// Painting and rubbing a spa item, read back as pixels.

#include "tests/game/spa/SpaItemFixture.h"

#include "engine/scene/DrawNode.h"

#include <filesystem>

namespace game::testing {
namespace {

using engine::testing::colorNear;

constexpr Color4B kClear{0, 0, 0, 0};

TEST_F(SpaItemTest, NeverPaintedMaskableItemShowsNothingAndRubbingKeepsItEmpty) {
    Ref<SpaItem> item = maskable();
    ASSERT_TRUE(item->paintCanvas());
    EXPECT_TRUE(isEmpty(item->baseCanvas()));
    EXPECT_TRUE(isEmpty(item->paintCanvas()));
    EXPECT_TRUE(colorNear(onScreen(32, 32), {0, 0, 0, 255}, 0)) << "the screen's own clear colour shows";

    item->eraseMask(screenAt(32, 32));
    EXPECT_TRUE(isEmpty(item->baseCanvas()));
    EXPECT_TRUE(isEmpty(item->paintCanvas()));
}

TEST_F(SpaItemTest, ADotShowsThePictureUnderItAndNothingElse) {
    Ref<SpaItem> item = maskable(kOpaquePicture, 6);
    item->applyMask(screenAt(20, 30));

    RenderTexture* paint = item->paintCanvas();
    EXPECT_TRUE(colorNear(at(paint, 20, 30), pictureAt(kOpaquePicture, 20, 30), 0));
    EXPECT_TRUE(colorNear(at(paint, 24, 30), pictureAt(kOpaquePicture, 24, 30), 0));
    EXPECT_TRUE(colorNear(at(paint, 28, 30), kClear, 0)) << "8 points off a dot of radius 6";
    EXPECT_TRUE(colorNear(at(paint, 20, 40), kClear, 0));
    EXPECT_TRUE(isEmpty(item->baseCanvas())) << "the layer is not committed while painting";
    EXPECT_TRUE(colorNear(onScreen(20, 30), pictureAt(kOpaquePicture, 20, 30), 0));
}

struct OffsetCase {
    Vec2 offset;
    Vec2 dotCentre;  // canvas pixel where the dot lands for a touch over pixel (30, 30)
};

class SpaItemOffsetTest : public SpaItemTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(SpaItemOffsetTest, TheDotAndTheStampMoveByMinusXPlusYOfTheOffset) {
    const OffsetCase& c = GetParam();
    Ref<SpaItem> item = maskable(kOpaquePicture, 3, c.offset);
    item->applyMask(screenAt(30, 30));
    RenderTexture* paint = item->paintCanvas();
    const int x = int(c.dotCentre.x), y = int(c.dotCentre.y);
    EXPECT_TRUE(colorNear(at(paint, x, y), pictureAt(kOpaquePicture, x, y), 0));
    EXPECT_TRUE(colorNear(at(paint, x + 5, y), kClear, 0));
    EXPECT_TRUE(colorNear(at(paint, x - 5, y), kClear, 0));
    EXPECT_TRUE(colorNear(at(paint, x, y + 5), kClear, 0));
    EXPECT_TRUE(colorNear(at(paint, x, y - 5), kClear, 0));

    // The stamp follows the same rule: it lands on the dot, which the rub committed first.
    item->eraseMask(screenAt(30, 30));
    EXPECT_LT(at(item->baseCanvas(), x, y).a, 70);
}

INSTANTIATE_TEST_SUITE_P(Offsets, SpaItemOffsetTest,
                         ::testing::Values(OffsetCase{{0, 0}, {30, 30}}, OffsetCase{{10, 20}, {20, 50}},
                                           OffsetCase{{-12, -9}, {42, 21}}));

// The face is scaled to the screen; dots, their radius and the offset are in the canvas's own
// points, the finger in the screen's. The canvas has a pixel for each of the screen's: two a point.
TEST_F(SpaItemTest, OnAScaledFaceTheCanvasHasTheScreensPixelsAndTheDotLandsUnderTheFinger) {
    face_->setScale(2);
    Ref<SpaItem> item = maskable(kOpaquePicture, 4, {3, 5});
    RenderTexture* paint = item->paintCanvas();
    EXPECT_EQ(paint->target().width(), 2 * kSide);
    EXPECT_EQ(item->baseCanvas()->target().height(), 2 * kSide);
    EXPECT_EQ(paint->contentSize().width, kSide) << "the box stays in points";
    EXPECT_EQ(paint->boundingBox().origin.x, 0);

    // The dot's centre lands at canvas point (20.5, 30.5): pixel (41, 61), a radius of 8 pixels.
    item->applyMask({kFace.x + 2 * 23.5f, kFace.y + 2 * 25.5f});
    EXPECT_EQ(at(paint, 41, 61).a, 255);
    EXPECT_EQ(at(paint, 46, 61).a, 255);
    EXPECT_EQ(at(paint, 50, 61).a, 0) << "9.5 pixels off a dot of radius 8";
    EXPECT_EQ(at(paint, 41, 71).a, 0);
    drawFrame(*scene_);
    const Image screen = renderer().captureFrame();
    EXPECT_TRUE(colorNear(screen.pixelFromBottom(int(kFace.x) + 41, int(kFace.y) + 61),
                          pictureAt(kOpaquePicture, 20, 30), 3))
        << "the picture magnified with linear filtering, so neighbouring texels blend in";
    // Over the black screen a canvas pixel shows as its premultiplied colour, rim pixels included.
    for (int x : {44, 48, 49, 50}) {
        SCOPED_TRACE(x);
        const Color4B canvas = at(paint, x, 61);
        EXPECT_TRUE(colorNear(screen.pixelFromBottom(int(kFace.x) + x, int(kFace.y) + 61),
                              {canvas.r, canvas.g, canvas.b, 255}, 1))
            << "the screen shows the canvas pixel for pixel";
    }
}

TEST_F(SpaItemTest, PaintRubAndPaintAgainLayersTheNewPaintAboveTheRubbedResult) {
    Ref<SpaItem> item = maskable(kOpaquePicture, 10);
    const Color4B picture = pictureAt(kOpaquePicture, 32, 32);
    item->applyMask(screenAt(32, 32));

    // Rubbing commits the layer into the base canvas, then the stamp's opaque centre keeps
    // 1 − 190/255 of it.
    item->eraseMask(screenAt(32, 32));
    EXPECT_TRUE(isEmpty(item->paintCanvas()));
    const Color4B rubbed = at(item->baseCanvas(), 32, 32);
    EXPECT_TRUE(colorNear(rubbed, {uint8_t(picture.r * 65 / 255), uint8_t(picture.g * 65 / 255),
                                   uint8_t(picture.b * 65 / 255), 65}, 2));
    EXPECT_NEAR(at(item->baseCanvas(), 38, 32).a, 65, 2) << "still inside the stamp's opaque core";
    EXPECT_EQ(at(item->baseCanvas(), 32, 50).a, 0) << "never painted";

    // Painting again starts a layer of its own: the rubbed base stays, the new dot covers it.
    item->applyMask(screenAt(32, 32));
    EXPECT_TRUE(colorNear(at(item->baseCanvas(), 32, 32), rubbed, 0));
    EXPECT_TRUE(colorNear(at(item->paintCanvas(), 32, 32), picture, 0));
    EXPECT_TRUE(colorNear(onScreen(32, 32), picture, 0));
}

TEST_F(SpaItemTest, OneStampLeavesAboutAQuarterOfARemovablePictureUnderItsCentre) {
    Ref<SpaItem> item = removable();
    EXPECT_EQ(item->paintCanvas(), nullptr);
    EXPECT_TRUE(colorNear(at(item->baseCanvas(), 32, 32), pictureAt(kOpaquePicture, 32, 32), 0))
        << "the whole picture shows from the start";
    EXPECT_TRUE(colorNear(onScreen(5, 60), pictureAt(kOpaquePicture, 5, 60), 0));

    item->eraseMask(screenAt(32, 32));
    EXPECT_NEAR(at(item->baseCanvas(), 32, 32).a, 65, 2);
    EXPECT_EQ(at(item->baseCanvas(), 32, 12).a, 255) << "beyond the stamp's 16-point reach";

    // Stamps accumulate: the centre keeps (65/255)^n of its coverage.
    item->eraseMask(screenAt(32, 32));
    EXPECT_NEAR(at(item->baseCanvas(), 32, 32).a, 17, 2);
    for (int i = 0; i < 4; ++i) item->eraseMask(screenAt(32, 32));
    EXPECT_EQ(at(item->baseCanvas(), 32, 32).a, 0);
    EXPECT_FALSE(item->isPainted());
}

// The game's own stamp, when the resource tree is built: hard in the middle, wearing the paint off
// ever more gently towards its rim.
TEST_F(SpaItemTest, TheGameStampRubsHardInTheMiddleAndGentlyAtItsRim) {
    const std::filesystem::path built = std::filesystem::path(CORAL_TEST_RESOURCE_DIR) / "mask_circle.png";
    if (!std::filesystem::exists(built)) GTEST_SKIP() << "the resource tree is not built (CORAL_BUILD_CONTENT=OFF)";
    std::filesystem::copy_file(built, root_ / "resources" / "mask_circle.png");
    engine().textureCache().removeTextureForKey("mask_circle.png");

    Ref<SpaItem> item = removable();
    item->eraseMask(screenAt(0, 0));
    const Image rubbed = item->baseCanvas()->readPixels();
    EXPECT_NEAR(rubbed.pixelFromBottom(0, 0).a, 65, 2);
    EXPECT_NEAR(rubbed.pixelFromBottom(20, 0).a, 65, 2) << "inside the opaque middle";
    EXPECT_GT(rubbed.pixelFromBottom(63, 0).a, 200) << "near the rim";
    int previous = 0;
    for (int x = 0; x < kSide; ++x) {
        const int a = rubbed.pixelFromBottom(x, 0).a;
        EXPECT_GE(a, previous) << "at " << x;
        previous = a;
    }
    EXPECT_GT(rubbed.pixelFromBottom(44, 0).a, 90);
    EXPECT_LT(rubbed.pixelFromBottom(44, 0).a, 200) << "part way out, part rubbed";
}

// Painted as the item paints (the new dot only) and as the whole layer is redrawn on every move,
// the canvases must agree to the last bit, through commits, rubbing, a fade step and a change of
// painting in the middle of a layer.
TEST_F(SpaItemTest, PaintingNewDotsOnlyGivesThePixelsOfTheWholeLayerRedraw) {
    using Painting = SpaItem::Painting;
    for (const char* file : {kOpaquePicture, kSoftPicture}) {
        SCOPED_TRACE(file);
        Ref<SpaItem> plain = maskable(file, 5, {0, 0}, Painting::WholeLayer);
        Ref<SpaItem> ours = maskable(file, 5);
        Ref<SpaItem> switchedIn = maskable(file, 5, {0, 0}, Painting::WholeLayer);
        Ref<SpaItem> switchedOut = maskable(file, 5);
        const std::vector<SpaItem*> items{plain.get(), ours.get(), switchedIn.get(), switchedOut.get()};
        auto each = [&](auto&& step) {
            for (SpaItem* item : items) step(*item);
        };
        auto expectSame = [&](const char* when) {
            SCOPED_TRACE(when);
            const Image expected = plain->paintCanvas()->readPixels();
            const Image expectedBase = plain->baseCanvas()->readPixels();
            EXPECT_FALSE(isEmpty(plain->paintCanvas()));
            for (SpaItem* item : {ours.get(), switchedIn.get(), switchedOut.get()}) {
                const Image got = item->paintCanvas()->readPixels();
                ASSERT_EQ(got.rgba.size(), expected.rgba.size());
                size_t differing = 0;
                for (size_t i = 0; i < got.rgba.size(); ++i) differing += got.rgba[i] != expected.rgba[i];
                EXPECT_EQ(differing, 0u) << "paint canvas bytes that differ, painting " << int(item->painting());
                EXPECT_TRUE(item->baseCanvas()->readPixels().rgba == expectedBase.rgba);
                EXPECT_EQ(item->layerDotCount(), plain->layerDotCount());
            }
        };

        // A wandering stroke that crosses itself and runs off the canvas's edges.
        auto stroke = [&](int from, int count) {
            for (int i = from; i < from + count; ++i) {
                float t = float(i) * 0.21f;
                Vec2 p = screenAt(32 + 38 * std::sin(t * 0.7f) + 0.37f * float(i % 3),
                                  32 + 30 * std::cos(t * 1.3f) - 0.29f * float(i % 5));
                each([&](SpaItem& item) { item.applyMask(p); });
            }
        };
        stroke(0, 1);
        expectSame("after one dot");
        stroke(1, 150);
        expectSame("after a long stroke");
        switchedIn->setPainting(Painting::NewDotsOnly);
        switchedOut->setPainting(Painting::WholeLayer);
        stroke(151, 60);
        expectSame("after changing the painting in the middle of a layer");
        each([&](SpaItem& item) { item.eraseMask(screenAt(20, 20)); });
        stroke(211, 80);
        expectSame("after a rub and a new layer");
        each([&](SpaItem& item) { item.removeMask(); });
        stroke(291, 40);
        expectSame("after a fade step, with the picture at a lower opacity");
        EXPECT_EQ(ours->brush()->triangleCount(), 0u) << "every dot went into the coverage";
        EXPECT_GT(plain->brush()->triangleCount(), 0u);
    }
}

TEST_F(SpaItemTest, ToolsThatDoNotFitTheItemPaintNothing) {
    Ref<SpaItem> item = removable();
    const Image before = item->baseCanvas()->readPixels();
    item->applyMask(screenAt(32, 32));
    item->resetMaskSprite();
    item->removeMask();
    EXPECT_TRUE(item->baseCanvas()->readPixels().rgba == before.rgba);
    EXPECT_FALSE(item->isPainted());

    // A plain item has no canvas: painting, rubbing and fading it draw nothing and break nothing.
    Ref<SpaItem> plain = SpaItem::createSpaItem(kOpaquePicture);
    face_->addChild(plain.get());
    plain->applyMask(screenAt(10, 10));
    plain->eraseMask(screenAt(10, 10));
    plain->removeMask();
    plain->removeRemovableMask();
    plain->fadeOutMask();
    frames(3);
    EXPECT_EQ(plain->baseCanvas(), nullptr);
    EXPECT_EQ(plain->texture()->pixelWidth(), kSide);
}

} // namespace
} // namespace game::testing
