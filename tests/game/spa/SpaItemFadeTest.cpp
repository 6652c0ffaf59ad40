// The stepped fade-outs when the player leaves an item's page, on the virtual clock (1/60 s a
// frame, so each 0.01 s step lands on the next frame).

#include "tests/game/spa/SpaItemFixture.h"

namespace game::testing {
namespace {

using engine::testing::colorNear;

TEST_F(SpaItemTest, AFullyPaintedItemFadesWithThePictureThirtyAStepAndEndsEmpty) {
    Ref<SpaItem> item = maskable(kOpaquePicture, 30);
    item->applyMask(screenAt(32, 32));
    item->eraseMask(screenAt(60, 60));  // commit, so the base canvas holds paint too
    item->applyMask(screenAt(32, 32));
    const Color4B picture = pictureAt(kOpaquePicture, 32, 32);

    // Each step draws the picture at its opacity over the coverage there, so the paint canvas's
    // coverage is the running product of the opacities drawn so far.
    std::vector<int> drawnAt;
    float coverage = 1;
    item->removeMask();
    for (int step = 1; item->itemPicture()->opacity() != 0; ++step) {
        const int drawn = item->itemPicture()->opacity() + 30;
        drawnAt.push_back(drawn);
        coverage *= float(drawn) / 255.0f;
        if (step <= 3) {
            SCOPED_TRACE(step);
            const Color4B expected{uint8_t(picture.r * coverage), uint8_t(picture.g * coverage),
                                   uint8_t(picture.b * coverage), uint8_t(255 * coverage)};
            EXPECT_TRUE(colorNear(at(item->paintCanvas(), 32, 32), expected, 3));
            EXPECT_FALSE(item->isRubbed());
        }
        ASSERT_LT(step, 20) << "the fade must end";
        frames(1);
    }
    EXPECT_EQ(drawnAt, (std::vector<int>{255, 225, 195, 165, 135, 105, 75, 45}));
    // The ninth step draws at 15, finds the picture too faint for another, and empties both.
    EXPECT_TRUE(isEmpty(item->paintCanvas()));
    EXPECT_TRUE(isEmpty(item->baseCanvas()));
    EXPECT_TRUE(item->isRubbed());
    EXPECT_EQ(item->numberOfRunningActions(), 0u);
}

struct FadeLength {
    uint8_t startOpacity;
    int steps;  // calls of removeMask, the first one included
};

class SpaItemFadeLengthTest : public SpaItemTest, public ::testing::WithParamInterface<FadeLength> {};

TEST_P(SpaItemFadeLengthTest, TheFadeTakesOneStepPerThirtyOfOpacityAboveThirty) {
    const FadeLength& c = GetParam();
    Ref<SpaItem> item = maskable(kOpaquePicture, 30);
    item->applyMask(screenAt(32, 32));
    item->itemPicture()->setOpacity(c.startOpacity);
    item->removeMask();
    int steps = 1;
    while (item->numberOfRunningActions() > 0 && steps < 20) {
        EXPECT_FALSE(isEmpty(item->paintCanvas())) << "emptied only by the last step";
        frames(1);
        ++steps;
    }
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(item->itemPicture()->opacity(), 0);
    EXPECT_TRUE(isEmpty(item->paintCanvas()));
    EXPECT_TRUE(item->isRubbed());
}

INSTANTIATE_TEST_SUITE_P(Opacities, SpaItemFadeLengthTest,
                         ::testing::Values(FadeLength{255, 9}, FadeLength{61, 3}, FadeLength{31, 2},
                                           FadeLength{30, 1}, FadeLength{1, 1}));

TEST_F(SpaItemTest, ARemovableItemDropsThirtyAndIsHiddenOnTheNextStepForGood) {
    Ref<SpaItem> item = removable();
    item->eraseMask(screenAt(32, 32));
    RenderTexture* canvas = item->baseCanvas();

    item->removeRemovableMask();
    EXPECT_EQ(canvas->sprite()->opacity(), 225);
    EXPECT_TRUE(canvas->isVisible());
    frames(1);
    EXPECT_FALSE(canvas->isVisible());
    EXPECT_EQ(item->numberOfRunningActions(), 0u);

    // Back on the page and away again: it stays hidden.
    frames(5);
    item->removeRemovableMask();
    frames(2);
    EXPECT_FALSE(canvas->isVisible());
    EXPECT_TRUE(colorNear(onScreen(5, 60), {0, 0, 0, 255}, 0));
}

TEST_F(SpaItemTest, FadeOutMaskBringsBothCanvasesToOpacity180OverThreeSeconds) {
    Ref<SpaItem> item = maskable();
    item->fadeOutMask();
    EXPECT_TRUE(item->isRubbed());
    frames(90);
    EXPECT_GT(item->paintCanvas()->sprite()->opacity(), 180);
    frames(91);
    EXPECT_EQ(item->paintCanvas()->sprite()->opacity(), 180);
    EXPECT_EQ(item->baseCanvas()->sprite()->opacity(), 180);

    Ref<SpaItem> other = removable();
    other->fadeOutMask();
    frames(181);
    EXPECT_EQ(other->baseCanvas()->sprite()->opacity(), 180);
}

} // namespace
} // namespace game::testing
