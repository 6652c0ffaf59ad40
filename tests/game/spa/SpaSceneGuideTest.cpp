// The spa's guide hand: after six idle seconds it swipes the bar, the first touch sends it away,
// and a page whose treatment is done shows it a moment later without the wait. Virtual clock only.

#include "tests/game/spa/SpaSceneFixture.h"

#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "game/kit/GuideHand.h"

namespace game::testing {
namespace {

class SpaGuideTest : public SpaSceneTest {
protected:
    bool handShown() const { return spa->guide().isShowing(); }
    Vec2 fingertip() const { return spa->guide().picture()->position(); }
    // The flight home of a let-go tool, and a little more.
    void letToolLand() { h.advance(0.6); }
    // Strokes across the face's middle, `times` times from cheek to cheek and back.
    void strokeAcrossTheFace(int times) {
        for (int i = 0; i < times; ++i) {
            for (float x = 120; x <= 400; x += 20) move({x, 560});
            for (float x = 400; x >= 120; x -= 20) move({x, 560});
        }
    }
};

TEST_F(SpaGuideTest, AfterSixIdleSecondsTheHandSwipesTheBarUntilTheFirstTouch) {
    h.advance(GuideHand::kIdleWait - 0.2);
    EXPECT_FALSE(handShown());
    h.advance(0.3);
    ASSERT_TRUE(handShown());
    const engine::Rect bar = named("bottomBar")->boundingBox();
    EXPECT_TRUE(bar.containsPoint(fingertip())) << "on the bar";
    const float startX = fingertip().x;
    h.advance(0.7);
    EXPECT_LT(fingertip().x, startX - 60) << "right to left, as a swipe to the next page goes";

    // A touch on the face, which turns nothing, still sends the hand away.
    down({250, 560});
    EXPECT_FALSE(handShown());
    up({250, 560});
    h.advance(GuideHand::kIdleWait - 0.2);
    EXPECT_FALSE(handShown());
    h.advance(0.3);
    EXPECT_TRUE(handShown()) << "and it comes back after the next idle wait";
}

TEST_F(SpaGuideTest, BubblesRinsedOffShowTheWayOnWithoutTheWait) {
    pickAndLift(SpaTool::kBubbles);
    strokeAcrossTheFace(1);
    up({250, 560});
    letToolLand();
    h.advance(GuideHand::kDonePause + 0.2);
    EXPECT_FALSE(handShown()) << "foam alone is not a wash";

    pickAndLift(SpaTool::kShower);
    strokeAcrossTheFace(1);
    up({250, 560});
    letToolLand();
    h.advance(GuideHand::kDonePause + 0.2);
    EXPECT_FALSE(handShown()) << "one stroke of the shower rinses too little";

    pickAndLift(SpaTool::kShower);
    strokeAcrossTheFace(2);
    up({250, 560});
    letToolLand();
    h.advance(GuideHand::kDonePause);
    EXPECT_TRUE(handShown()) << "rinsed, the hand shows the swipe long before six idle seconds";

    // The swipe it shows turns the page, and the hand is gone with the first touch of it.
    const Vec2 from = fingertip();
    down(from);
    EXPECT_FALSE(handShown());
    for (float dx = 0; dx <= 200; dx += 20) move({from.x - dx, from.y});
    up({from.x - 200, from.y});
    h.advance(kSideBarSlid);
    EXPECT_EQ(spa->pages().current(), 2);
}

TEST_F(SpaGuideTest, AFruitOnTheEyesIsPageThreeDone) {
    goToPage(3);
    h.tapNode(tool(SpaTool::kFruitTool));
    h.advance(kSideBarSlid + GuideHand::kDonePause);
    EXPECT_FALSE(handShown()) << "the basket alone does nothing yet";
    engine::TableViewCell* cell = spa->sideBar().table()->cellAtIndex(0);
    ASSERT_NE(cell, nullptr);
    h.tapNode(cell->children().front().get());
    h.advance(GuideHand::kDonePause + 0.1);
    EXPECT_TRUE(handShown());
}

} // namespace
} // namespace game::testing
