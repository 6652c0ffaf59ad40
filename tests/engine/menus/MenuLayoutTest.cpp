/*
 * Checks where a Menu places its items, how its opacity and colour reach their pictures, and what
 * an image item does when its pictures cannot be loaded. The alignment cases build one menu of
 * three boxes and compare the resulting item positions with worked-out centres.
 */
#include "tests/engine/director/TestEngine.h"

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemSprite.h"

#include <gtest/gtest.h>

#include <ostream>

namespace engine::testing {
namespace {

// The scale goes on the item, not the picture, so alignment has to measure the scaled size. Width
// and height are cut to whole numbers.
Ref<MenuItemSprite> box(float w, float h, float scale = 1) {
    Ref<MenuItemSprite> item = MenuItemSprite::create(solidSprite(int(w), int(h)), nullptr, nullptr);
    item->setScale(scale);
    return item;
}

struct AlignCase {
    const char* name;
    bool horizontal;
    float padding;
    std::vector<Vec2> expected;
};

// Test names show the case, not its bytes.
void PrintTo(const AlignCase& c, std::ostream* out) { *out << c.name; }

class MenuAlign : public ::testing::TestWithParam<AlignCase> {};

TEST_P(MenuAlign, CentresTheRowOnTheOrigin) {
    const AlignCase& c = GetParam();
    TestEngine e;
    // 100 wide, 40 wide (20 scaled twice), 60 wide; 30, 10 (5 × 2) and 50 high.
    Ref<Menu> menu = Menu::create({box(100, 30).get(), box(20, 5, 2).get(), box(60, 50).get()});
    // The expected positions are relative to the menu, so moving it must not change them.
    menu->setPosition(320, 480);
    if (c.horizontal) menu->alignItemsHorizontallyWithPadding(c.padding);
    else menu->alignItemsVerticallyWithPadding(c.padding);
    std::vector<Vec2> got;
    for (const Ref<Node>& item : menu->children()) got.push_back(item->position());
    EXPECT_EQ(got, c.expected);
}

// Each position is an item's centre. In "row" the first box spans -110 to -10, centre -60; after
// 10 of padding the next spans 0 to 40, centre 20.
INSTANTIATE_TEST_SUITE_P(
    Menu, MenuAlign,
    ::testing::Values(
        // Row: 100 + 40 + 60 + 2·10 = 220, from −110.
        AlignCase{"row", true, 10, {{-60, 0}, {20, 0}, {80, 0}}},
        AlignCase{"rowTight", true, 0, {{-50, 0}, {20, 0}, {70, 0}}},
        // Column, first on top: 30 + 10 + 50 + 2·5 = 100, from +50.
        AlignCase{"column", false, 5, {{0, 35}, {0, 10}, {0, -25}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Menu, IgnoresItsAnchorAndCascadesToItsItems) {
    TestEngine e;
    Ref<MenuItemSprite> item = box(10, 10);
    Ref<Menu> menu = Menu::create({item.get()});
    EXPECT_TRUE(menu->ignoresAnchor());
    EXPECT_EQ(menu->position(), (Vec2{0, 0}));
    EXPECT_EQ(menu->contentSize(), (Size{640, 960}));
    EXPECT_EQ(item->anchorPoint(), (Vec2{0.5f, 0.5f}));
    menu->setOpacity(128);
    menu->setColor({255, 0, 0});
    Node* picture = item->normalImage();
    EXPECT_EQ(picture->displayedOpacity(), 128);
    EXPECT_EQ(picture->displayedColor(), (Color3B{255, 0, 0}));
    item->setOpacity(128);
    // Opacities multiply down the tree: 128 × 128 / 255 is about 64.
    EXPECT_EQ(picture->displayedOpacity(), 64);
}

TEST(MenuItemImage, MissingPicturesGiveAnEmptyItemNotACrash) {
    TestEngine e;
    setLogQuiet(true);
    Ref<MenuItemImage> item = MenuItemImage::create("no/such.png", "", nullptr);
    setLogQuiet(false);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->pressedImage(), nullptr);
    EXPECT_EQ(item->contentSize(), (Size{0, 0}));
    // With no picture and no call-back, both calls must simply do nothing.
    item->selected();
    item->activate();
}

} // namespace
} // namespace engine::testing
