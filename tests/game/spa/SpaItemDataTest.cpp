// Spa items built from entries of the spa data file, bad entries and missing pictures included.

#include "tests/game/spa/SpaItemFixture.h"

#include "engine/files/Value.h"

namespace game::testing {
namespace {

using engine::Value;
using engine::ValueMap;

// A maskable entry is built end to end here: createFromData must copy the attributes, hang the
// item on the face it is given, and create both canvases as further children of that same face.
TEST_F(SpaItemTest, AMaskableEntryGivesAnEmptyItemAndTwoCanvasesInTheFace) {
    const ValueMap entry{{"Name", Value("Mud mask")},     {"Item Code", Value(101)},
                         {"Image", Value(kOpaquePicture)}, {"Position", Value("{20,30}")},
                         {"ZOrder", Value(4)},             {"Tag", Value(1)},
                         {"Page Number", Value(1)},        {"Maskable", Value(true)},
                         {"Removable", Value(false)},      {"Mask Image Position Offset", Value("{10,20}")},
                         {"Mask Size", Value(7)}};
    Ref<SpaItem> item = SpaItem::createFromData(entry, face_.get());
    ASSERT_TRUE(item);
    EXPECT_EQ(item->getName(), "Mud mask");
    EXPECT_EQ(item->getItemCode(), 101);
    EXPECT_EQ(item->getImgName(), kOpaquePicture);
    EXPECT_EQ(item->getPageNum(), 1);
    EXPECT_TRUE(item->getMaskable());
    EXPECT_FALSE(item->getRemovable());
    // With a texture of its own the item would show the whole picture at once, before a single dot
    // is painted.
    EXPECT_EQ(item->texture(), nullptr) << "a maskable item shows its picture only through its canvases";
    EXPECT_EQ(item->parent(), face_.get());
    EXPECT_EQ(item->tag(), 1);
    EXPECT_EQ(item->localZOrder(), 4);
    EXPECT_EQ(item->maskTag(), 1);

    RenderTexture* base = item->baseCanvas();
    RenderTexture* paint = item->paintCanvas();
    ASSERT_TRUE(base && paint);
    for (RenderTexture* canvas : {base, paint}) {
        EXPECT_EQ(canvas->parent(), face_.get());
        EXPECT_EQ(canvas->localZOrder(), 4);
        EXPECT_EQ(canvas->position(), Vec2(20, 30));
        // The target takes its size from the 64 by 64 picture, one pixel a point because the face
        // is not scaled.
        EXPECT_EQ(canvas->target().width(), kSide);
        EXPECT_EQ(canvas->target().height(), kSide);
        EXPECT_EQ(canvas->sprite()->blendFunc(), engine::BlendFunc::premultiplied());
    }
    // Both canvases have z-order 4, so only their place among the face's children decides which
    // draws on top. The list is sorted first so that the indices below are the drawing order.
    face_->sortChildren();
    const auto& children = face_->children();
    auto indexOf = [&](engine::Node* n) {
        return std::find_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == n; }) -
               children.begin();
    };
    EXPECT_LT(indexOf(base), indexOf(paint)) << "the paint canvas draws above the base canvas";

    // Size and offset came from the entry: a dot of radius 7 lands 10 left of and 20 above the
    // finger. The canvas is centred on (20, 30), so its pixel (x, y) is face point (x − 12, y − 2).
    item->applyMask({kFace.x - 12 + 40.5f, kFace.y - 2 + 20.5f});
    // The touch is over canvas point (40.5, 20.5). The offset {10,20} is subtracted in x and added
    // in y, giving (30.5, 40.5), the centre of pixel (30, 40).
    EXPECT_EQ(at(paint, 30, 40).a, 255);
    // 8 points above the dot's centre is outside radius 7, while the next check, 6 points below,
    // is inside. Together they pin the size read from "Mask Size".
    EXPECT_EQ(at(paint, 30, 48).a, 0);
    EXPECT_EQ(at(paint, 30, 34).a, 255);
}

TEST_F(SpaItemTest, MissingAndMistypedKeysReadAsTheirDefaults) {
    // An empty map stands for an entry with no keys at all: creation still succeeds, and each
    // attribute checked below falls back to an empty string, zero or false.
    Ref<SpaItem> empty = SpaItem::createFromData(ValueMap{}, face_.get());
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->getName(), "");
    EXPECT_EQ(empty->getItemCode(), 0);
    EXPECT_EQ(empty->getImgName(), "");
    EXPECT_EQ(empty->getPageNum(), 0);
    EXPECT_FALSE(empty->getMaskable());
    EXPECT_FALSE(empty->getRemovable());
    EXPECT_EQ(empty->position(), Vec2(0, 0));
    EXPECT_EQ(empty->tag(), 0);
    EXPECT_EQ(empty->baseCanvas(), nullptr) << "neither flag: a plain item";
    EXPECT_EQ(empty->texture(), nullptr);

    // Text where numbers are expected reads by the data files' rules; a point that is not {x,y}
    // is (0, 0).
    const ValueMap odd{{"Item Code", Value("104")}, {"Page Number", Value(2.9)}, {"Removable", Value("true")},
                       {"Maskable", Value("0")},    {"Position", Value("20, 30")}, {"Image", Value(kOpaquePicture)}};
    // Expected readings: "104" becomes 104, 2.9 is cut to 2 rather than rounded to 3, "true" is
    // true and "0" is false. "20, 30" lacks its braces, so the position stays (0, 0).
    Ref<SpaItem> item = SpaItem::createFromData(odd, face_.get());
    EXPECT_EQ(item->getItemCode(), 104);
    EXPECT_EQ(item->getPageNum(), 2);
    EXPECT_TRUE(item->getRemovable());
    EXPECT_FALSE(item->getMaskable());
    EXPECT_EQ(item->position(), Vec2(0, 0));
    // Removable was read as true and Maskable as false, so the item gets a base canvas showing the
    // picture but no paint canvas, which only the maskable kind has.
    ASSERT_TRUE(item->baseCanvas());
    EXPECT_EQ(item->paintCanvas(), nullptr);
}

TEST_F(SpaItemTest, AMissingPictureGivesAnEmptyItemThatTakesEveryCall) {
    for (bool maskableKind : {true, false}) {
        SCOPED_TRACE(maskableKind ? "maskable" : "removable");
        const ValueMap entry{{"Image", Value("SpaScene/no such picture.png")},
                             {maskableKind ? "Maskable" : "Removable", Value(true)},
                             {"Mask Size", Value(12)}};
        Ref<SpaItem> item = SpaItem::createFromData(entry, face_.get());
        // The canvas object exists even without a picture, so callers need not check for null;
        // only its target is 0 wide.
        ASSERT_TRUE(item && item->baseCanvas());
        EXPECT_EQ(item->baseCanvas()->target().width(), 0);
        // The calls walk through the states on purpose: several dots in one layer, a rub after
        // paint, paint after a rub, a reset, then both kinds of fade, whichever kind the item is.
        for (int i = 0; i < 3; ++i) item->applyMask(screenAt(10, 10));
        item->eraseMask(screenAt(10, 10));
        item->applyMask(screenAt(12, 10));
        item->resetMaskSprite();
        item->removeMask();
        item->removeRemovableMask();
        // A fade from full opacity needs eight frames after the call that starts it, so twelve
        // leave time for any scheduled step to run before the scene is drawn.
        frames(12);
        drawFrame(*scene_);
        EXPECT_TRUE(item->baseCanvas()->readPixels().empty());
    }

    Ref<SpaItem> plain = SpaItem::createSpaItem("SpaScene/no such picture.png");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->texture(), nullptr);
    // A null name is accepted like an unknown one and still yields an item.
    EXPECT_TRUE(SpaItem::createSpaItem(nullptr));
}

TEST_F(SpaItemTest, WithoutAParentAnEntryGivesTheItemWithItsAttributesOnly) {
    const ValueMap entry{{"Maskable", Value(true)}, {"Image", Value(kOpaquePicture)}, {"Item Code", Value(7)}};
    // The canvases are children of the parent, so with none to hold them they are not made,
    // although the entry is maskable and its picture exists.
    Ref<SpaItem> item = SpaItem::createFromData(entry, nullptr);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->getItemCode(), 7);
    EXPECT_EQ(item->baseCanvas(), nullptr);
    // Nothing is checked after these calls: the test passes if they return normally on a maskable
    // item that has no canvases.
    item->applyMask({1, 1});
    item->eraseMask({1, 1});
    item->removeMask();
}

} // namespace
} // namespace game::testing
