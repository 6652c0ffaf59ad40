// The spa's guide hand: after six idle seconds on a page whose treatment is not done it shows the
// tool to use next at work (following it does the treatment's next step), on a page that is done it
// swipes the bar; the first touch sends it away, and a page whose treatment is done shows the swipe
// a moment later without the wait. Virtual clock only.

#include "tests/game/spa/SpaSceneFixture.h"

#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "game/kit/GuideHand.h"

#include <algorithm>

namespace game::testing {
namespace {

class SpaGuideTest : public SpaSceneTest {
protected:
    bool handShown() const { return spa->guide().isShowing(); }
    Vec2 fingertip() const { return spa->guide().picture()->position(); }
    // The flight home of a let-go tool, and a little more.
    void letToolLand() { h.advance(0.6); }
    Sprite* carried() const { return spa->guide().toolPicture(); }
    bool carries(int tag) const {
        return handShown() && carried()->isVisible() && carried()->texturePath() == tool(tag)->texturePath();
    }
    // Frame by frame to the moment the hand shows, at most one idle wait and a second.
    void waitForTheHand() {
        for (int frame = 0; frame < int((GuideHand::kIdleWait + 1) * 60) && !handShown(); ++frame) h.step();
        ASSERT_TRUE(handShown());
    }
    // Where a drag takes its tool: the fingertip once the hand has faded in and travelled.
    Vec2 dragEnd() {
        h.advance(0.2 + GuideHand::kSwipeTime + 0.05);
        return fingertip();
    }
    // Does what the hand showed: the tool picked and lifted, then brought to `to` in small moves.
    void carryTool(int tag, Vec2 to) {
        pickAndLift(tag);
        const Vec2 from{onScreen(tool(tag)).x, 300};
        for (int i = 1; i <= 20; ++i) move(from + (to - from) * (float(i) / 20));
        up(to);
        letToolLand();
    }
    // Strokes across the face's middle, `times` times from cheek to cheek and back.
    void strokeAcrossTheFace(int times) {
        for (int i = 0; i < times; ++i) {
            for (float x = 120; x <= 400; x += 20) move({x, 560});
            for (float x = 400; x >= 120; x -= 20) move({x, 560});
        }
    }
};

TEST_F(SpaGuideTest, IdleOnAnUnwashedFaceTheHandCarriesTheBubblesThenTheShowerThenSwipesTheBar) {
    h.advance(GuideHand::kIdleWait - 0.2);
    EXPECT_FALSE(handShown());
    h.advance(0.3);
    ASSERT_TRUE(handShown());
    ASSERT_TRUE(carries(SpaTool::kBubbles)) << "not the swipe that skips the wash";
    EXPECT_TRUE(near(fingertip(), onScreen(tool(SpaTool::kBubbles)), 30)) << "it takes the tool where it lies";
    const Vec2 end = dragEnd();
    EXPECT_TRUE(face()->boundingBox().containsPoint(end)) << "and brings it over the face";
    EXPECT_TRUE(near(carried()->position(), end)) << "the tool in its fingers";
    float left = end.x, right = end.x;
    for (int frame = 0; frame < 60; ++frame) {
        h.step();
        left = std::min(left, fingertip().x), right = std::max(right, fingertip().x);
    }
    EXPECT_GT(right - left, 100) << "and rubs across the face";

    // A touch on the face, which does nothing, sends the hand and its tool away.
    down({250, 560});
    EXPECT_FALSE(handShown());
    EXPECT_FALSE(carried()->isVisible());
    up({250, 560});
    h.advance(GuideHand::kIdleWait + 0.1);
    EXPECT_TRUE(carries(SpaTool::kBubbles)) << "it comes back after the next idle wait";

    pickAndLift(SpaTool::kBubbles);
    strokeAcrossTheFace(1);
    up({250, 560});
    letToolLand();
    ASSERT_NO_FATAL_FAILURE(waitForTheHand());
    EXPECT_TRUE(carries(SpaTool::kShower)) << "the foam on, the shower washes it off";

    pickAndLift(SpaTool::kShower);
    strokeAcrossTheFace(3);
    up({250, 560});
    letToolLand();
    h.advance(GuideHand::kIdleWait + 0.1);
    ASSERT_TRUE(handShown());
    EXPECT_FALSE(carried()->isVisible()) << "washed, the way on is the swipe";
    const engine::Rect bar = named("bottomBar")->boundingBox();
    EXPECT_TRUE(bar.containsPoint(fingertip())) << "on the bar";
    const float startX = fingertip().x;
    h.advance(0.7);
    EXPECT_LT(fingertip().x, startX - 60) << "right to left, as a swipe to the next page goes";
}

TEST_F(SpaGuideTest, OnPageTwoTheHandShowsTheSteamerThenEachPimpleThenTheNoseStripAndFollowingItWorks) {
    goToPage(2);
    h.advance(GuideHand::kIdleWait + 0.1);
    ASSERT_TRUE(handShown());
    EXPECT_FALSE(carried()->isVisible()) << "the steamer is tapped, not carried";
    EXPECT_TRUE(near(fingertip(), onScreen(tool(SpaTool::kSteamer)), 1));
    h.tapNode(tool(SpaTool::kSteamer));
    h.advance(SpaScene::kSteamTime + 0.6);

    const size_t pimples = allNamed("pimple").size();
    ASSERT_GT(pimples, 0u);
    // A carry on its way may pop another pimple than the one it is taken to.
    for (size_t round = 0; round < pimples; ++round) {
        ASSERT_NO_FATAL_FAILURE(waitForTheHand());
        if (carries(SpaTool::kNoseStrip)) break;
        ASSERT_TRUE(carries(SpaTool::kPimpleRemover)) << "round " << round;
        const Vec2 end = dragEnd();
        const int pops = effects("mfx/pimplepop.mp3");
        carryTool(SpaTool::kPimpleRemover, end);
        EXPECT_GT(effects("mfx/pimplepop.mp3"), pops) << "where the hand took the remover, it pops a pimple";
    }

    ASSERT_NO_FATAL_FAILURE(waitForTheHand());
    ASSERT_TRUE(carries(SpaTool::kNoseStrip)) << "every pimple popped";
    carryTool(SpaTool::kNoseStrip, dragEnd());
    EXPECT_TRUE(named("strip")->isVisible()) << "the strip lies on the nose";
}

TEST_F(SpaGuideTest, OnPageThreeTheHandTapsTheBasketThenAFruitAndOnPageFiveItTakesTheTweezersToAHair) {
    goToPage(3);
    h.advance(GuideHand::kIdleWait + 0.1);
    ASSERT_TRUE(handShown());
    EXPECT_TRUE(near(fingertip(), onScreen(tool(SpaTool::kFruitTool)), 1)) << "the basket";
    h.tapNode(tool(SpaTool::kFruitTool));
    h.advance(kSideBarSlid);
    ASSERT_NO_FATAL_FAILURE(waitForTheHand());
    engine::TableViewCell* cell = spa->sideBar().table()->cellAtIndex(0);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(near(fingertip(), onScreen(cell->children().front().get()), 1)) << "the first fruit";

    // Turned by the screen, not by a swipe: a touch sends the fruit's hand away first.
    down({250, 560});
    up({250, 560});
    goToPage(5);
    const size_t hairs = allNamed("eyebrowHair").size();
    ASSERT_NO_FATAL_FAILURE(waitForTheHand());
    ASSERT_TRUE(carries(SpaTool::kTweezers));
    carryTool(SpaTool::kTweezers, dragEnd());
    h.advance(1.5);
    EXPECT_LT(allNamed("eyebrowHair").size(), hairs) << "where the hand took the tweezers, they pluck a hair";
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
