// The erasers of the eraser file: building, picking, rubbing and the flight home.

#include "tests/game/makeup/MakeupFixture.h"

#include "game/makeup/MakeupErasers.h"

namespace game::testing {
namespace {

TEST_F(MakeupTest, ErasersStandOnTheirPagesWithTagTenAndTheirBottles) {
    MakeupErasers erasers;
    erasers.adddMakeupErasers(pages_, "erasers.plist");
    ASSERT_EQ(erasers.erasers().size(), 3u);
    MakeupEraser* first = erasers.erasers()[0];
    EXPECT_EQ(first->parent(), pages_[0]);
    EXPECT_EQ(first->tag(), MakeupEraser::kTag);
    EXPECT_EQ(first->localZOrder(), 1);
    EXPECT_EQ(first->position(), Vec2(500, 60));
    // Home is the place the eraser was built at; putBackEraser flies it back there.
    EXPECT_EQ(first->getInitialPos(), Vec2(500, 60));
    EXPECT_EQ(first->getHoldPositionOffset(), Vec2(4, 4));
    EXPECT_EQ(first->getMaskPositionOffset(), Vec2(0, 0));
    EXPECT_EQ(first->getEraserSize(), 12);
    EXPECT_EQ(first->getCategoryCode(), 105);
    EXPECT_EQ(erasers.erasers()[1]->parent(), pages_[1]);
    EXPECT_EQ(pages_[0]->children().size(), 2u) << "the eraser and its bottle";
    EXPECT_EQ(pages_[1]->children().size(), 2u) << "two erasers without bottles";
    EXPECT_EQ(erasers.erasers()[2]->getEraserSize(), 0) << "no \"Size\" reads as 0";
}

TEST_F(MakeupTest, AnEraserOfACategoryWithNoItemsRubsNothing) {
    MakeupItemList list = load("maskable.plist");
    MakeupItem& lipstick = *list.items()[0];
    // Paints first, so that there is colour an eraser could take off.
    lipstick.applyMask(screenAt(40, 10));
    MakeupErasers erasers;
    erasers.adddMakeupErasers(pages_, "erasers.plist");
    // Picking an eraser gathers the items of its category. No item here shares this one's, so the
    // list is empty and the rubbing below has nothing to work on.
    erasers.getItemsToBeErased(erasers.erasers()[1], list.items());
    EXPECT_TRUE(erasers.eraseList().empty());
    const Image before = lipstick.getRTexture()->readPixels();
    for (int i = 0; i < 20; ++i) erasers.eraseMakeup(screenAt(float(i * 3), 30));
    EXPECT_TRUE(lipstick.getRTexture()->readPixels().rgba == before.rgba) << "not even committed";
    EXPECT_FALSE(lipstick.isErasing());
}

TEST_F(MakeupTest, AnEraserOfSizeZeroRubsNothing) {
    MakeupItemList list = load("removable.plist");
    MakeupErasers erasers;
    erasers.adddMakeupErasers(pages_, "erasers.plist");
    erasers.getItemsToBeErased(erasers.erasers()[2], list.items());
    // Here an item does match, so it is the size of 0 that keeps the pixels as they were, not an
    // empty list.
    ASSERT_EQ(erasers.eraseList().size(), 1u);
    const Image before = list.items()[0]->baseCanvas()->readPixels();
    // Rubs along a diagonal from (0, 0) to (57, 57) in steps of 3 points.
    for (int i = 0; i < 20; ++i) erasers.eraseMakeup(screenAt(float(i * 3), float(i * 3)));
    EXPECT_TRUE(list.items()[0]->baseCanvas()->readPixels().rgba == before.rgba);
}

TEST_F(MakeupTest, ALetGoEraserFliesHomeInDistanceOverFifteenHundredSeconds) {
    MakeupItemList list = load("maskable.plist");
    MakeupErasers erasers;
    erasers.adddMakeupErasers(pages_, "erasers.plist");
    MakeupEraser* eraser = erasers.erasers()[0];
    // Also makes this the eraser in hand: putBackEraser takes no argument and sends home the one
    // picked last.
    erasers.getItemsToBeErased(eraser, list.items());
    EXPECT_EQ(list.items()[0]->referenceCount(), 2) << "the erase list holds the item";
    // The offsets of 600 and 800 are the sides of a right triangle with a long side of 1,000, and
    // 1,000 / 1,500 is about 0.667 s.
    eraser->setPosition(500 - 600, 60 + 800);  // 1,000 points from home: 2/3 s
    erasers.putBackEraser();
    EXPECT_TRUE(erasers.eraseList().empty());
    // 0.6 s is short of the 0.667 s flight and the further 0.1 s goes past it, so a flight that is
    // too quick or too slow fails.
    h().advance(0.6);
    EXPECT_NE(eraser->position(), Vec2(500, 60));
    h().advance(0.1);
    EXPECT_EQ(eraser->position(), Vec2(500, 60));

    // Let go at home: back at once.
    erasers.getItemsToBeErased(eraser, list.items());
    // A distance of 0 makes a flight of 0 s, so a single step has to be enough and the eraser must
    // still end exactly at home.
    erasers.putBackEraser();
    h().step();
    EXPECT_EQ(eraser->position(), Vec2(500, 60));
}

} // namespace
} // namespace game::testing
