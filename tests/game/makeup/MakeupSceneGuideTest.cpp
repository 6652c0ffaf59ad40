// The makeup screen's guide hand: six idle seconds on a page show the swipe of the bar, or, with a
// paint chosen and not yet put on, its applier carried over the face; in dress-up the tap on its
// next button; never the settings menu's next button, which leads back to the spa.

#include "tests/game/makeup/MakeupSceneFixture.h"

#include "engine/scene/Menu.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "game/kit/GuideHand.h"
#include "game/shell/SettingsButton.h"

namespace game::testing {
namespace {

class MakeupGuideTest : public MakeupSceneTest {
protected:
    bool handShown() const { return screen->guide().isShowing(); }
    Vec2 fingertip() const { return screen->guide().picture()->position(); }
    bool fingertipOn(const Node* node) const {
        return node->boundingBox().containsPoint(node->parent()->convertToNodeSpace(fingertip()));
    }
    void idle() { h.advance(GuideHand::kIdleWait + 0.1); }
};

TEST_F(MakeupGuideTest, SixIdleSecondsOnAPageShowTheSwipeOfTheBarUntilATouch) {
    h.advance(GuideHand::kIdleWait - 0.2);
    EXPECT_FALSE(handShown());
    h.advance(0.3);
    ASSERT_TRUE(handShown());
    EXPECT_TRUE(fingertipOn(screen->pages().barPicture()));
    const float startX = fingertip().x;
    h.advance(0.7);
    EXPECT_LT(fingertip().x, startX - 60) << "right to left";
    down({320, 600});
    EXPECT_FALSE(handShown());
    up({320, 600});
}

TEST_F(MakeupGuideTest, APaintChosenAndNotPutOnIsCarriedOverTheFaceUntilItIsPainted) {
    constexpr int kLipstick = 105;
    goToPage(2);
    Node* lipstick = tool(kLipstick);
    ASSERT_NE(lipstick, nullptr);
    h.tapNode(lipstick);
    h.advance(kSideBarSlid);
    ASSERT_TRUE(screen->sideBar().isShown());
    engine::TableViewCell* cell = screen->sideBar().table()->cellAtIndex(1);
    ASSERT_NE(cell, nullptr);
    h.tapNode(cell->children().front().get());
    idle();
    ASSERT_TRUE(handShown());
    Sprite* carried = screen->guide().toolPicture();
    ASSERT_TRUE(carried->isVisible()) << "not the swipe past the lipstick";
    EXPECT_EQ(carried->texturePath(), static_cast<Sprite*>(lipstick)->texturePath());
    h.advance(0.2 + GuideHand::kSwipeTime + 0.05);
    const Vec2 end = fingertip();
    EXPECT_TRUE(named("face")->boundingBox().containsPoint(end)) << "over the face";

    // Doing what it shows paints, and then the way on is the swipe again.
    const Vec2 from = onScreen(lipstick);
    down(from);
    EXPECT_FALSE(handShown());
    for (int i = 1; i <= 20; ++i) move(from + (end - from) * (float(i) / 20));
    up(end);
    h.advance(0.5);
    idle();
    ASSERT_TRUE(handShown());
    EXPECT_FALSE(carried->isVisible());
    EXPECT_TRUE(fingertipOn(screen->pages().barPicture()));
}

TEST_F(MakeupGuideTest, InDressupTheHandTapsItsNextButtonAndBackOnPageSevenItSwipesAgain) {
    goToPage(7);
    screen->showNextPage();
    h.advance(0.6);
    ASSERT_TRUE(screen->isInDressup());
    idle();
    ASSERT_TRUE(handShown());
    EXPECT_TRUE(fingertipOn(h.findByName("nextButton"))) << "the tap is on dress-up's next button";

    h.tapNode(h.findByName("backButton"));
    EXPECT_FALSE(handShown());
    h.advance(0.6);
    ASSERT_EQ(screen->pages().current(), 7);
    ASSERT_TRUE(screen->settings()->getNextMenu()->isVisible()) << "the settings menu's next button shows";
    idle();
    ASSERT_TRUE(handShown());
    EXPECT_FALSE(fingertipOn(h.findByName("next"))) << "which leads back to the spa";
    EXPECT_TRUE(fingertipOn(screen->pages().barPicture())) << "the swipe on to dress-up";
}

} // namespace
} // namespace game::testing
