// The held tool: picked with its shadow hidden and raised, dimmed and brightened, following the
// finger in its page, flying home at its speed and turning upright, its shadow back on landing.

#include "tests/game/kit/KitFixture.h"

#include "engine/scene/Sprite.h"
#include "game/kit/HeldTool.h"

namespace game::testing {
namespace {

using engine::Ref;
using engine::Sprite;
using engine::Vec2;

// The tint expected on a dimmed tool, half of each channel; lifting must bring back full white.
constexpr engine::Color3B kGrey{128, 128, 128};
constexpr engine::Color3B kWhite = engine::Color3B::white();

// Two tools with a shadow each, on a page set off from the screen. Tools start at z 1 above their
// shadows at 0, so the 3 passed to pick is visibly a raise.
class HeldToolTest : public KitTest {
protected:
    void SetUp() override {
        // A page moved off the origin, so page points and screen points differ.
        Ref<engine::Node> thePage = engine::Node::create();
        thePage->setPosition(100, 50);
        screen->addChild(thePage);
        page = thePage.get();
        tools[0] = add("SpaScene/Tools/sponge.png", {200, 80}, 1);
        tools[1] = add("SpaScene/Tools/claybrush.png", {360, 80}, 1);
        shadows[0] = add("SpaScene/Tools/shadow1.png", {200, 30}, 0);
        shadows[1] = add("SpaScene/Tools/shadow1.png", {360, 30}, 0);
    }
    // The page holds the reference after addChild, so the returned raw pointer is good for as long
    // as the sprite stays on the page.
    Sprite* add(const char* picture, Vec2 at, int z) {
        Ref<Sprite> s = Sprite::create(picture);
        s->setPosition(at);
        page->addChild(s, z);
        return s.get();
    }

    engine::Node* page = nullptr;
    Sprite* tools[2] = {};
    Sprite* shadows[2] = {};
    HeldTool hand;
};

TEST_F(HeldToolTest, APickHidesTheShadowRaisesTheToolAndDimsItUntilItIsLifted) {
    // The arguments are the tool, its home in page points, its shadow and the z order while it is
    // held.
    hand.pick(tools[0], {200, 80}, shadows[0], 3);
    EXPECT_TRUE(hand.isHeld());
    EXPECT_EQ(hand.tool(), tools[0]);
    EXPECT_FALSE(shadows[0]->isVisible());
    EXPECT_TRUE(shadows[1]->isVisible());
    EXPECT_EQ(tools[0]->localZOrder(), 3);
    hand.dim();
    EXPECT_TRUE(tools[0]->color() == kGrey);
    EXPECT_EQ(tools[0]->opacity(), HeldTool::kDimmedOpacity);
    EXPECT_FALSE(hand.isLifted());
    hand.lift();
    EXPECT_TRUE(hand.isLifted());
    EXPECT_TRUE(tools[0]->color() == kWhite);
    EXPECT_EQ(tools[0]->opacity(), 255);
}

TEST_F(HeldToolTest, TheToolFollowsTheFingerInItsPage) {
    hand.pick(tools[0], {200, 80}, shadows[0], 3);
    hand.follow({400, 500});
    // The finger is given in screen points and the tool sits in page points: {400, 500} less the
    // page's {100, 50} is {300, 450}.
    EXPECT_TRUE(near(tools[0]->position(), {300, 450}));
}

// The flight is 750 points, half a second at 1500 a second. After 0.25 seconds the tool should be
// near 830 - 375 = 455, and the tolerance of 30 allows about one frame of 25 points. The turn is
// already done at 0.35 seconds, before the landing.
TEST_F(HeldToolTest, ItFliesHomeAtFifteenHundredPointsASecondAndTurnsUpright) {
    hand.pick(tools[0], {200, 80}, shadows[0], 3);
    tools[0]->setRotation(70);
    hand.follow({100 + 200, 50 + 80 + 750}); // 750 points above home
    bool landed = false;
    hand.flyHome([&] { landed = true; });
    EXPECT_FALSE(hand.isHeld()) << "the hand is free at once";
    h.advance(0.25);
    EXPECT_FALSE(landed);
    EXPECT_NEAR(tools[0]->position().y, 80 + 750 - 0.25 * HeldTool::kHomeSpeed, 30);
    EXPECT_FALSE(shadows[0]->isVisible());
    h.advance(0.1);
    EXPECT_FLOAT_EQ(tools[0]->rotation(), 0);
    h.advance(0.2);
    EXPECT_TRUE(landed);
    EXPECT_TRUE(near(tools[0]->position(), {200, 80}));
    EXPECT_TRUE(shadows[0]->isVisible());
}

// The second pick comes while the first tool is still in the air, so the flight must remember its
// own shadow instead of asking the hand. It covers about 734 points in 0.49 seconds, so 0.6 is
// past the landing.
TEST_F(HeldToolTest, AToolPickedWhileAnotherFliesLeavesThatOneItsOwnShadow) {
    hand.pick(tools[0], {200, 80}, shadows[0], 3);
    hand.follow({600, 800});
    hand.flyHome();
    hand.pick(tools[1], {360, 80}, shadows[1], 3);
    h.advance(0.6);
    EXPECT_TRUE(shadows[0]->isVisible()) << "the flown tool's shadow";
    EXPECT_FALSE(shadows[1]->isVisible()) << "the held tool's stays hidden";
    EXPECT_EQ(hand.tool(), tools[1]);
}

TEST_F(HeldToolTest, ADroppedToolStaysWithItsShadowHiddenAndAToolWithoutShadowFliesAsWell) {
    hand.pick(tools[0], {200, 80}, shadows[0], 3);
    hand.follow({300, 300});
    // Dropping frees the hand without a flight: after a full second the tool is still where the
    // finger left it, {300, 300} less the page offset.
    hand.drop();
    h.advance(1.0);
    EXPECT_FALSE(hand.isHeld());
    EXPECT_TRUE(near(tools[0]->position(), {200, 250}));
    EXPECT_FALSE(shadows[0]->isVisible());

    // A null shadow is allowed, and both the pick and the landing must cope with it; flyHome is
    // also called here without a callback.
    hand.pick(tools[1], {360, 80}, nullptr, 3);
    hand.follow({300, 300});
    hand.flyHome();
    h.advance(1.0);
    EXPECT_TRUE(near(tools[1]->position(), {360, 80}));
}

} // namespace
} // namespace game::testing
