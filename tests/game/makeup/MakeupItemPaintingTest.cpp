// Painting a maskable item, rubbing it and a removable one, read back as pixels.

#include "tests/game/makeup/MakeupFixture.h"

#include "engine/scene/DrawNode.h"
#include "game/makeup/MakeupErasers.h"

#include <cmath>

namespace game::testing {
namespace {

using engine::testing::colorNear;

// What a canvas pixel reads as when nothing was drawn on it or everything was rubbed away: alpha
// is 0 as well as the colour.
constexpr Color4B kClear{0, 0, 0, 0};

// The lipstick fixture paints dots of radius 5, moved from the finger by its mask offset (2, 3)
// and its holding offset (10, 20): 12 points left of and 23 above the finger.
constexpr Vec2 kDotFromFinger{-12, 23};

TEST_F(MakeupTest, AMaskableItemShowsNothingUntilPaintedThenTheVariantUnderTheDotMovedByBothOffsets) {
    MakeupItemList list = load("maskable.plist");
    ASSERT_EQ(list.items().size(), 1u);
    MakeupItem& lipstick = *list.items()[0];
    ASSERT_EQ(lipstick.kind(), MakeupItem::Kind::Maskable);
    ASSERT_TRUE(lipstick.getRTexture());
    EXPECT_TRUE(isEmpty(lipstick.getRTexture()));
    EXPECT_TRUE(isEmpty(lipstick.baseCanvas()));
    EXPECT_TRUE(colorNear(onScreen(screenAt(30, 30)), {0, 0, 0, 255}, 0)) << "the screen's clear colour shows";

    const Vec2 finger = screenAt(42, 7);
    lipstick.applyMask(finger);
    // The finger is over canvas pixel (42, 7), so the dot centres on (42 - 12, 7 + 23) = (30, 30).
    // A pixel 3 away lies inside the radius of 5, while the four pixels 7 away lie outside it and
    // have to stay clear.
    const int x = 42 + int(kDotFromFinger.x), y = 7 + int(kDotFromFinger.y);
    engine::RenderTexture* paint = lipstick.getRTexture();
    EXPECT_TRUE(colorNear(at(paint, x, y), pictureAt("lip/1.png", x, y), 0));
    EXPECT_TRUE(colorNear(at(paint, x + 3, y), pictureAt("lip/1.png", x + 3, y), 0));
    for (Vec2 off : {Vec2(7, 0), Vec2(-7, 0), Vec2(0, 7), Vec2(0, -7)}) {
        EXPECT_TRUE(colorNear(at(paint, x + int(off.x), y + int(off.y)), kClear, 0)) << off.x << ", " << off.y;
    }
    EXPECT_TRUE(colorNear(at(paint, 42, 7), kClear, 0)) << "nothing under the finger itself";
    // Two canvases share the work: getRTexture() holds the paint of the current variant,
    // baseCanvas() what has been committed. A stroke alone touches just the first.
    EXPECT_TRUE(isEmpty(lipstick.baseCanvas())) << "nothing is committed while painting";

    // The applier sits under the finger moved by the holding offset, in its page's points.
    EXPECT_EQ(lipstick.getApplier()->position(), Vec2(finger.x - 10, finger.y + 20));
}

TEST_F(MakeupTest, ANewVariantKeepsTheOldLayerAndAnEraserRubsEveryLayerAway) {
    MakeupItemList list = load("maskable.plist");
    MakeupItem& lipstick = *list.items()[0];
    // Takes both offsets off again, so that the dot lands on (x, y). For (20, 20) the finger is at
    // (32, -3), below the canvas: what counts is where the dot falls, not where the finger is.
    auto paintAt = [&](int x, int y) { lipstick.applyMask(screenAt(float(x) - kDotFromFinger.x, float(y) - kDotFromFinger.y)); };

    paintAt(20, 20);
    // A change of variant commits first: the paint goes into the base canvas and the layer is
    // emptied. The dot at (20, 20) therefore keeps the pixels of lip/1.png while new dots take
    // those of lip/2.png.
    lipstick.applySubItem(2, true);
    EXPECT_TRUE(colorNear(at(lipstick.baseCanvas(), 20, 20), pictureAt("lip/1.png", 20, 20), 0))
        << "the first variant's paint is committed";
    EXPECT_TRUE(isEmpty(lipstick.getRTexture()));
    paintAt(44, 44);
    EXPECT_TRUE(colorNear(at(lipstick.getRTexture(), 44, 44), pictureAt("lip/2.png", 44, 44), 0));
    EXPECT_EQ(lipstick.getApplier()->texturePath(), "thumbs/lipApplier/2.png") << "the applier follows the variant";

    MakeupErasers erasers;
    erasers.adddMakeupErasers(pages_, "erasers.plist");
    ASSERT_EQ(erasers.erasers().size(), 3u);
    MakeupEraser* eraser = erasers.erasers()[0];
    // Chooses the items this eraser rubs and readies them, which commits their open layers. It has
    // to come before eraseMakeup(), which is given a point only and no item.
    erasers.getItemsToBeErased(eraser, list.items());
    ASSERT_EQ(erasers.eraseList().size(), 1u);
    EXPECT_TRUE(isEmpty(lipstick.getRTexture())) << "picking the eraser committed the current layer";
    // The pictures under lip/ are translucent. Alpha here is 90 + 44 + 44 = 178, so paint that was
    // blended twice or lost some alpha on its way to the base canvas would show.
    EXPECT_EQ(at(lipstick.baseCanvas(), 44, 44).a, pictureAt("lip/2.png", 44, 44).a);

    for (int y = 0; y < kSide; y += 8) {
        for (int x = 0; x < kSide; x += 8) erasers.eraseMakeup(screenAt(float(x), float(y)));
    }
    EXPECT_TRUE(isEmpty(lipstick.baseCanvas())) << "both variants' paint is rubbed away";
    EXPECT_TRUE(isEmpty(lipstick.getRTexture()));
    EXPECT_TRUE(colorNear(onScreen(screenAt(20, 20)), {0, 0, 0, 255}, 0));
}

TEST_F(MakeupTest, PaintingAfterRubbingStartsANewBrushSoTheErasersDotsDoNotBecomePaint) {
    MakeupItemList list = load("maskable.plist");
    MakeupItem& lipstick = *list.items()[0];
    // Puts the item into its erasing state with nothing painted yet, so the two rubs below can
    // leave no trace in the pixels, only in the brush.
    lipstick.eraseSelected();
    ASSERT_TRUE(lipstick.isErasing());
    lipstick.eraseMakeup(screenAt(10, 10), 6);
    lipstick.eraseMakeup(screenAt(50, 50), 6);
    // Painting ends the erasing state by itself, with no call in between. If the brush were kept,
    // the places at (10, 10) and (50, 50) would come up as paint along with the new dot at (32,
    // 32).
    lipstick.applyMask(screenAt(32 - kDotFromFinger.x, 32 - kDotFromFinger.y));
    EXPECT_FALSE(lipstick.isErasing());
    EXPECT_EQ(at(lipstick.getRTexture(), 10, 10).a, 0) << "where the eraser went";
    EXPECT_EQ(at(lipstick.getRTexture(), 50, 50).a, 0);
    EXPECT_TRUE(colorNear(at(lipstick.getRTexture(), 32, 32), pictureAt("lip/1.png", 32, 32), 0));
}

// Rubbing with the brush still laid for painting would draw white dots into the base canvas; a
// rub readies the item the way picking an eraser does, so it commits and then rubs.
TEST_F(MakeupTest, RubbingWithoutPickingAnEraserFirstStillOnlyRubs) {
    MakeupItemList list = load("maskable.plist");
    MakeupItem& lipstick = *list.items()[0];
    lipstick.applyMask(screenAt(20 - kDotFromFinger.x, 20 - kDotFromFinger.y));
    // No eraseSelected() comes before this. The rub has to commit the painted dot of radius 5
    // first and then take a hole of radius 3 out of the same place.
    lipstick.eraseMakeup(screenAt(20, 20), 3);
    // With the stroke ended, the next rub starts a new one, and that has to rub too instead of
    // going back to painting.
    lipstick.endStroke();
    lipstick.eraseMakeup(screenAt(50, 50), 3);
    EXPECT_TRUE(isEmpty(lipstick.getRTexture()));
    EXPECT_EQ(at(lipstick.baseCanvas(), 20, 20).a, 0) << "rubbed";
    // Pixel (24, 20) is 4 from the centre, inside the painted radius of 5 and outside the rubbed
    // 3, so it shows the committed paint untouched.
    EXPECT_TRUE(colorNear(at(lipstick.baseCanvas(), 24, 20), pictureAt("lip/1.png", 24, 20), 0)) << "committed";
    EXPECT_EQ(at(lipstick.baseCanvas(), 50, 50).a, 0) << "no white dot where nothing was painted";
}

TEST_F(MakeupTest, ARemovableItemIsRubbedAwayAndBroughtBackWhole) {
    MakeupItemList list = load("removable.plist");
    MakeupItem& paint = *list.items()[0];
    ASSERT_EQ(paint.kind(), MakeupItem::Kind::Removable);
    // A removable item has no paint layer. Its picture is in the base canvas from the start, and
    // rubbing takes pixels straight out of it.
    EXPECT_EQ(paint.getRTexture(), nullptr);
    EXPECT_TRUE(colorNear(at(paint.baseCanvas(), 30, 30), pictureAt("paint/1.png", 30, 30), 0));
    EXPECT_TRUE(colorNear(onScreen(screenAt(30, 30)), pictureAt("paint/1.png", 30, 30), 0));

    // Its own applier rubs with dots of radius 0, which reach nothing.
    paint.eraseMakeup(screenAt(30, 30), 0);
    EXPECT_EQ(at(paint.baseCanvas(), 30, 30).a, 255);
    // Dots 8 points apart whose soft rims begin 11 points out.
    for (int y = 0; y < kSide; y += 8) {
        // The pixel farthest from any dot is the corner (63, 63), 7 across and 7 up from the last
        // dot at (56, 56), which is about 9.9 away. That is less than 11, so no pixel is left with
        // only a soft rub.
        for (int x = 0; x < kSide; x += 8) paint.eraseMakeup(screenAt(float(x), float(y)), 12);
    }
    EXPECT_TRUE(isEmpty(paint.baseCanvas()));

    engine::RenderTexture* rubbed = paint.baseCanvas();
    // Taken before the reset, since the old canvas has left the tree afterwards. The new canvas
    // has to hang in this same node.
    engine::Node* face = rubbed->parent();
    paint.resetRemovableItem(2);
    EXPECT_NE(paint.baseCanvas(), rubbed);
    EXPECT_EQ(paint.baseCanvas()->parent(), face);
    EXPECT_EQ(std::count_if(face->children().begin(), face->children().end(),
                            [](const Ref<engine::Node>& n) { return std::string(n->typeName()) == "RenderTexture"; }),
              1) << "the rubbed canvas left the parent";
    // Steps of 9 run from 0 to 63, so the sample takes in the edges and corners of the new canvas.
    for (int y = 0; y < kSide; y += 9) {
        for (int x = 0; x < kSide; x += 9) {
            ASSERT_TRUE(colorNear(at(paint.baseCanvas(), x, y), pictureAt("paint/2.png", x, y), 0)) << x << ", " << y;
        }
    }
    EXPECT_TRUE(paint.brush() && paint.brush()->triangleCount() == 0) << "a fresh rubbing brush";
}

// Drawn as the item draws (each move's new dot once) and the plain way (the whole brush every
// move), the canvases agree to the last bit through painting, variants, picking an eraser, rubbing
// and painting again.
TEST_F(MakeupTest, DrawingEachNewDotOnceGivesThePixelsOfTheWholeBrushRedraw) {
    MakeupItemList ours = load("maskable.plist");
    MakeupItemList plain = load("maskable.plist");
    // Set before the first dot. From here on both items get the same calls, so the way of drawing
    // is the one thing that differs between them.
    plain.items()[0]->setPainting(PaintLayer::Painting::WholeLayer);
    std::vector<MakeupItem*> items{ours.items()[0].get(), plain.items()[0].get()};
    auto each = [&](auto&& step) {
        for (MakeupItem* item : items) step(*item);
    };
    auto expectSame = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(items[0]->getRTexture()->readPixels().rgba == items[1]->getRTexture()->readPixels().rgba);
        EXPECT_TRUE(items[0]->baseCanvas()->readPixels().rgba == items[1]->baseCanvas()->readPixels().rgba);
        // Two blank canvases would agree as well, so something has to be there to compare. One
        // filled canvas of the pair is enough, because the base canvas is still empty after the
        // first stroke.
        EXPECT_FALSE(isEmpty(items[1]->baseCanvas()) && isEmpty(items[1]->getRTexture()));
    };
    // The index runs on from stroke to stroke (0, 120, 200, 290), so each stroke covers a new part
    // of the curve. The finger's x swings between -4 and about 68.6, past both sides of the
    // canvas, and the shifts of 0.31 put dots at uneven places within a pixel.
    auto stroke = [&](int from, int count, auto&& move) {
        for (int i = from; i < from + count; ++i) {
            const float t = float(i) * 0.23f;
            move(screenAt(32 + 36 * std::sin(t * 0.7f) + 0.31f * float(i % 3), 32 + 30 * std::cos(t * 1.3f)));
        }
    };
    stroke(0, 120, [&](Vec2 p) { each([&](MakeupItem& item) { item.applyMask(p); }); });
    expectSame("after a long stroke");
    each([](MakeupItem& item) { item.applySubItem(3, true); });
    stroke(120, 80, [&](Vec2 p) { each([&](MakeupItem& item) { item.applyMask(p); }); });
    expectSame("after a second variant");
    each([](MakeupItem& item) { item.eraseSelected(); });
    stroke(200, 90, [&](Vec2 p) { each([&](MakeupItem& item) { item.eraseMakeup(p, 4); }); });
    expectSame("after rubbing");
    stroke(290, 60, [&](Vec2 p) { each([&](MakeupItem& item) { item.applyMask(p); }); });
    expectSame("after painting again");
    // An item that draws each dot once can drop it from the brush straight away. The plain way has
    // to keep the triangles, as it needs them all for the next redraw, so its count stays above
    // zero.
    EXPECT_EQ(items[0]->brush()->triangleCount(), 0u) << "every dot has been drawn";
    EXPECT_GT(items[1]->brush()->triangleCount(), 0u);
}

} // namespace
} // namespace game::testing
