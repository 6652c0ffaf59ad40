// The guide hand: shown after six seconds with nothing touched and when the screen asks, hidden at
// the first touch and waiting again from the lift; a swipe travels, a tap stays on its button; all
// on the virtual clock.

#include "tests/game/kit/KitFixture.h"

#include "engine/scene/Sprite.h"
#include "game/kit/GuideHand.h"

#include <algorithm>

namespace game::testing {
namespace {

using engine::Vec2;
using Gesture = GuideHand::Gesture;

class GuideHandTest : public KitTest {
protected:
    void SetUp() override {
        guide.build(screen);
        guide.nextGesture = [this] {
            ++asked;
            return gesture;
        };
    }
    // The fingertip: the picture's anchor, where the gesture points.
    Vec2 fingertip() const { return guide.picture()->position(); }

    GuideHand guide;
    Gesture gesture = Gesture::swipe({500, 100}, {200, 100});
    int asked = 0;
};

TEST_F(GuideHandTest, AppearsAfterSixIdleSecondsAndLeavesAtTheFirstTouch) {
    h.advance(GuideHand::kIdleWait + 1);
    EXPECT_FALSE(guide.isShowing()) << "nothing before the screen starts it";
    EXPECT_EQ(asked, 0);

    guide.start();
    h.advance(GuideHand::kIdleWait - 0.1);
    EXPECT_FALSE(guide.isShowing());
    h.advance(0.2);
    ASSERT_TRUE(guide.isShowing());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(guide.node()->name(), "guideHand");

    // The first touch anywhere hides it, whatever the screen does with the touch.
    h.touchDown(50, 800);
    EXPECT_FALSE(guide.isShowing());
    h.advance(GuideHand::kIdleWait + 1);
    EXPECT_FALSE(guide.isShowing()) << "a finger held down is not idle";
    h.touchUp(50, 800);
    h.advance(GuideHand::kIdleWait - 0.1);
    EXPECT_FALSE(guide.isShowing()) << "the wait starts again from the lift";
    h.advance(0.2);
    EXPECT_TRUE(guide.isShowing());

    guide.stop();
    EXPECT_FALSE(guide.isShowing());
    h.advance(2 * GuideHand::kIdleWait);
    EXPECT_FALSE(guide.isShowing()) << "stopped, it waits no more";
}

TEST_F(GuideHandTest, ShowSoonShowsTheGestureAfterItsPauseUnlessATouchComesFirst) {
    guide.start();
    guide.showSoon();
    h.advance(GuideHand::kDonePause + 0.05);
    EXPECT_TRUE(guide.isShowing());

    h.tap(50, 800);
    guide.showSoon();
    h.advance(GuideHand::kDonePause * 0.5);
    h.touchDown(50, 800);
    h.advance(GuideHand::kDonePause);
    EXPECT_FALSE(guide.isShowing()) << "the touch cancelled it";
    h.touchUp(50, 800);
}

TEST_F(GuideHandTest, WithNothingToShowItAsksAgainAfterTheNextWait) {
    gesture = Gesture::none();
    guide.start();
    h.advance(GuideHand::kIdleWait + 0.1);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(guide.isShowing());
    gesture = Gesture::tap({100, 500});
    h.advance(GuideHand::kIdleWait);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(guide.isShowing());
}

TEST_F(GuideHandTest, ASwipeTravelsFromItsStartToItsEndAndATapStaysOnItsPoint) {
    guide.start();
    guide.showSoon(0);
    h.step(2);
    ASSERT_TRUE(guide.isShowing());
    EXPECT_TRUE(near(fingertip(), {500, 100}, 1)) << fingertip().x;
    h.advance(GuideHand::kSwipeTime * 0.5 + 0.2);
    EXPECT_GT(fingertip().x, 200.5f);
    EXPECT_LT(fingertip().x, 499.5f) << "half way";
    EXPECT_GT(guide.picture()->opacity(), 200) << "faded in";
    h.advance(GuideHand::kSwipeTime * 0.5 + 0.05);
    EXPECT_TRUE(near(fingertip(), {200, 100}, 1)) << fingertip().x;
    h.advance(2.0);
    EXPECT_TRUE(guide.isShowing()) << "it goes on until a touch";

    // A tap near the right edge reaches in from the left, so the hand stays on the screen; its
    // fingertip stays on the button while it presses.
    h.tap(50, 800);
    gesture = Gesture::tap({600, 500});
    guide.showSoon(0);
    h.step(2);
    ASSERT_TRUE(guide.isShowing());
    EXPECT_TRUE(guide.picture()->isFlippedX());
    const engine::Rect box = guide.picture()->boundingBox();
    EXPECT_LE(box.maxX(), 640.5f);
    float smallest = guide.picture()->scaleX();
    for (int frame = 0; frame < 60; ++frame) {
        h.step();
        EXPECT_TRUE(near(fingertip(), {600, 500}, 0.01f));
        smallest = std::min(smallest, guide.picture()->scaleX());
    }
    EXPECT_LT(smallest, 0.95f) << "it presses";
}

} // namespace
} // namespace game::testing
