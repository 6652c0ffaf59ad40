/*
 * Checks the actions that change a node property over a stretch of time: moves, jumps, rotations,
 * scales, fades, tints and blinks. Most tests are tables that set a starting value, run the action
 * for one second, and compare the node halfway and at the end. Halfway values are usually compared
 * with a tolerance, while actions with a fixed target must finish on it exactly. Other tests cover
 * actions sharing one node, code changing a property during an action, and an action stopped
 * before its end.
 */
#include "tests/engine/actions/ActionFixture.h"

#include "engine/actions/Blink.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"

#include <functional>

using namespace engine;
using namespace actiontest;

namespace {

using Moves = ActionFixture;

// Every move has to add its own change to the current position. If each wrote an absolute
// position, the last to run would wipe out the others, and a MoveTo and a MoveBy could not end at
// (100, 50) together.
TEST_F(Moves, ConcurrentMovesOnOneNodeAddTheirDisplacements) {
    struct Case {
        const char* name;
        Vec2 start;
        std::function<std::vector<Ref<Action>>()> make;
        // For the float case, half a second is the top of the first 10-point rise, giving y = 110.
        // The JumpBy in place is then at the top of its only hop, at y = 30.
        Vec2 halfway;  // after 0.5 s
        Vec2 end;      // after 1 s
    };
    const Case cases[] = {
        {"two MoveBy", {0, 0},
         [] { return std::vector<Ref<Action>>{MoveBy::create(1, {100, 0}), MoveBy::create(1, {0, 50})}; },
         {50, 25}, {100, 50}},
        {"MoveBy ending early", {10, 10},
         [] { return std::vector<Ref<Action>>{MoveBy::create(1, {100, 0}), MoveBy::create(0.5f, {0, 50})}; },
         {60, 60}, {110, 60}},
        {"MoveTo with a MoveBy", {0, 0},
         [] { return std::vector<Ref<Action>>{MoveTo::create(1, {100, 0}), MoveBy::create(1, {0, 50})}; },
         {50, 25}, {100, 50}},
        {"slide with a float going up and back", {0, 100},
         [] {
             return std::vector<Ref<Action>>{
                 MoveTo::create(1, {200, 100}),
                 RepeatForever::create(Sequence::create({MoveBy::create(0.5f, {0, 10}), MoveBy::create(0.5f, {0, -10})}))};
         },
         {100, 110}, {200, 100}},
        {"MoveBy with a JumpBy in place", {0, 0},
         [] { return std::vector<Ref<Action>>{MoveBy::create(1, {100, 0}), JumpBy::create(1, {0, 0}, 30, 1)}; },
         {50, 30}, {100, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        n->setPosition(c.start);
        for (Ref<Action>& a : c.make()) n->runAction(a);
        stepActions(30);
        expectNear(n->position(), c.halfway);
        stepActions(30);
        expectNear(n->position(), c.end);
        n->removeFromParent();
    }
}

TEST_F(Moves, PositionSetByCodeDuringAMoveIsKept) {
    Node* n = addNode();
    n->runAction(MoveBy::create(1, {100, 0}));
    stepActions(30);
    // The shift of 40 is made halfway through. The move must carry it along to the end instead of
    // returning to a path fixed at the start.
    n->setPosition(n->position() + Vec2(0, 40));
    stepActions(30);
    expectNear(n->position(), {100, 40});
}

TEST_F(Moves, MoveToAndJumpToEndExactlyOnTheirPoint) {
    struct Case {
        Vec2 start, end;
        float duration;
    };
    // The values are awkward on purpose: going from 10000 to 0.1 by summed float increments would
    // leave a rounding error, yet the end is compared exactly. The last case has no distance to
    // cover but still has to run its time and finish.
    const Case cases[] = {
        {{0.1f, 0.7f}, {123.456f, -78.9f}, 0.7f},
        {{-33.3f, 1e4f}, {0.3f, 0.1f}, 1.3f},
        {{5, 5}, {5, 5}, 0.25f},
    };
    for (const Case& c : cases) {
        for (bool jump : {false, true}) {
            Node* n = addNode();
            n->setPosition(c.start);
            if (jump) n->runAction(JumpTo::create(c.duration, c.end, 25, 3));
            else n->runAction(MoveTo::create(c.duration, c.end));
            // The cast cuts off any fraction, so two extra steps make sure the duration is passed.
            // For 1.3 s that is about 80 steps.
            stepActions(int(c.duration * 60) + 2);
            EXPECT_EQ(n->position(), c.end) << (jump ? "JumpTo " : "MoveTo ") << c.end.x << "," << c.end.y;
            EXPECT_EQ(n->numberOfRunningActions(), 0u);
            n->removeFromParent();
        }
    }
}

TEST_F(Moves, JumpByFollowsItsHops) {
    // Two hops of 40 points while moving 100 to the right and 20 up, over one second.
    struct Sample {
        float at;
        Vec2 expected;
    };
    const Sample samples[] = {
        {0.125f, {12.5f, 2.5f + 30}},  // a quarter of the first hop: 4·0.25·0.75 of the height
        {0.25f, {25, 5 + 40}},         // top of the first hop
        {0.5f, {50, 10}},              // landed between the hops
        {0.75f, {75, 15 + 40}},        // top of the second hop
        {1.0f, {100, 20}},
    };
    Node* n = addNode();
    n->runAction(JumpBy::create(1, {100, 20}, 40, 2));
    float now = 0;
    for (const Sample& s : samples) {
        // Each step covers only the gap since the previous sample, so step lengths vary between
        // 0.125 and 0.25 s and the path must depend on total time alone.
        stepActions(1, s.at - now);
        now = s.at;
        expectNear(n->position(), s.expected);
    }
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

using Rotations = ActionFixture;

// The turn is the difference between the angles brought into the half-open range from -180,
// excluded, to 180, included. From 0 to 270 that makes -90, so halfway is -45.
TEST_F(Rotations, RotateToTurnsTheShortWay) {
    struct Case {
        float from, to;
        float halfway;
    };
    const Case cases[] = {
        {350, 10, 360},    // across 0 forwards
        {10, 350, 0},      // across 0 backwards
        {0, 90, 45},
        {0, 270, -45},     // three quarters clockwise is a quarter anticlockwise
        {90, -90, 180},    // half a turn goes clockwise
        {-90, 90, 0},
        {720, 30, 735},    // whole turns already made do not count
        {-170, 170, -180},
        {45, 45, 45},
    };
    for (const Case& c : cases) {
        Node* n = addNode();
        n->setRotation(c.from);
        n->runAction(RotateTo::create(1, c.to));
        stepActions(30);
        EXPECT_NEAR(n->rotation(), c.halfway, 1e-3f) << c.from << " to " << c.to;
        stepActions(30);
        // The final angle must be the target as given, not the equivalent the turn arrives at:
        // from 350 to 10 the path leads up to 370, but the node has to read 10.
        EXPECT_EQ(n->rotation(), c.to) << c.from << " to " << c.to;
        n->removeFromParent();
    }
}

TEST_F(Rotations, RotateByAddsDegreesClockwise) {
    Node* n = addNode();
    n->setRotation(10);
    // The sum is not wrapped to a single turn: 10 plus half of 450 is 235, and the full amount
    // gives 460.
    n->runAction(RotateBy::create(1, 450));
    stepActions(30);
    EXPECT_NEAR(n->rotation(), 235, 1e-3f);
    stepActions(30);
    EXPECT_NEAR(n->rotation(), 460, 1e-3f);
}

using Scales = ActionFixture;

// ScaleTo heads for the given factors, while ScaleBy multiplies what the node starts with: by 3
// from (2, 1) leads to (6, 3). The change is linear, so the middle is the average, (4, 2).
TEST_F(Scales, ScaleToAndScaleByUniformAndPerAxis) {
    struct Case {
        const char* name;
        float startX, startY;
        std::function<Ref<Action>()> make;
        float midX, midY, endX, endY;
    };
    const Case cases[] = {
        {"ScaleTo uniform", 1, 1, [] { return Ref<Action>(ScaleTo::create(1, 2)); }, 1.5f, 1.5f, 2, 2},
        {"ScaleTo per axis", 1, 1, [] { return Ref<Action>(ScaleTo::create(1, 2, 0.5f)); }, 1.5f, 0.75f, 2, 0.5f},
        {"ScaleTo from uneven", 0.5f, 3, [] { return Ref<Action>(ScaleTo::create(1, 1)); }, 0.75f, 2, 1, 1},
        {"ScaleBy uniform", 2, 1, [] { return Ref<Action>(ScaleBy::create(1, 3)); }, 4, 2, 6, 3},
        {"ScaleBy per axis, flipping", 1, 2, [] { return Ref<Action>(ScaleBy::create(1, 2, -1)); }, 1.5f, 0, 2, -2},
    };
    for (const Case& c : cases) {
        Node* n = addNode();
        n->setScaleX(c.startX);
        n->setScaleY(c.startY);
        n->runAction(c.make());
        stepActions(30);
        EXPECT_NEAR(n->scaleX(), c.midX, 1e-4f) << c.name;
        EXPECT_NEAR(n->scaleY(), c.midY, 1e-4f) << c.name;
        stepActions(30);
        EXPECT_EQ(n->scaleX(), c.endX) << c.name;
        EXPECT_EQ(n->scaleY(), c.endY) << c.name;
        n->removeFromParent();
    }
}

using Appearance = ActionFixture;

TEST_F(Appearance, FadesReachTheirOpacity) {
    struct Case {
        const char* name;
        uint8_t start;
        std::function<Ref<Action>()> make;
        // Halfway values that fall between two integers round up: 127.5 becomes 128, and FadeIn
        // from 100 passes 177.5 and shows 178. That case also shows that FadeIn sets out from the
        // current opacity, not from 0.
        uint8_t mid, end;
    };
    const Case cases[] = {
        {"FadeOut", 255, [] { return Ref<Action>(FadeOut::create(1)); }, 128, 0},
        {"FadeIn", 0, [] { return Ref<Action>(FadeIn::create(1)); }, 128, 255},
        {"FadeIn from half", 100, [] { return Ref<Action>(FadeIn::create(1)); }, 178, 255},
        {"FadeTo", 200, [] { return Ref<Action>(FadeTo::create(1, 100)); }, 150, 100},
    };
    for (const Case& c : cases) {
        Node* n = addNode();
        n->setOpacity(c.start);
        n->runAction(c.make());
        stepActions(30);
        // Compared as int so that a failure prints numbers instead of characters.
        EXPECT_EQ(int(n->opacity()), int(c.mid)) << c.name;
        stepActions(30);
        EXPECT_EQ(int(n->opacity()), int(c.end)) << c.name;
        n->removeFromParent();
    }
}

TEST_F(Appearance, TintToBlendsEachChannel) {
    Node* n = addNode();
    n->setColor({255, 0, 100});
    n->runAction(TintTo::create(1, {55, 200, 100}));
    stepActions(30);
    // Channels move independently: red falls from 255 to 155, green rises from 0 to 100, and blue
    // stays at 100 because its start and target are equal.
    EXPECT_EQ(n->color(), (Color3B{155, 100, 100}));
    stepActions(30);
    EXPECT_EQ(n->color(), (Color3B{55, 200, 100}));
}

TEST_F(Appearance, BlinkHidesThenShowsEachTimeAndRestoresVisibility) {
    // Blink(1 s, 2 times): each half second is hidden then shown.
    struct Sample {
        float at;
        bool visible;
    };
    // Each blink lasts 0.5 s, hidden for the first 0.25 s and shown for the rest, so 0.6 s lies in
    // the hidden part of the second one.
    const Sample samples[] = {{0.1f, false}, {0.3f, true}, {0.6f, false}, {0.8f, true}, {1.0f, true}};
    for (bool startVisible : {true, false}) {
        Node* n = addNode();
        n->setVisible(startVisible);
        n->runAction(Blink::create(1, 2));
        float now = 0;
        for (const Sample& s : samples) {
            stepActions(1, s.at - now);
            now = s.at;
            // At the end the node gets back the visibility it had before the blink, so a node that
            // started hidden is hidden again even though the last phase showed it.
            bool expected = s.at < 1 ? s.visible : startVisible;
            EXPECT_EQ(n->isVisible(), expected) << "at " << s.at << " starting visible " << startVisible;
        }
        EXPECT_EQ(n->numberOfRunningActions(), 0u);
        n->removeFromParent();
    }
}

TEST_F(Appearance, BlinkStoppedWhileHiddenShowsTheNodeAgain) {
    Node* n = addNode();
    Action* blink = n->runAction(Blink::create(1, 2));
    stepActions(1, 0.1f);
    // Confirms that the blink is in its hidden phase, for otherwise the check after stopAction
    // would pass without anything being restored.
    ASSERT_FALSE(n->isVisible());
    n->stopAction(blink);
    EXPECT_TRUE(n->isVisible());
}

} // namespace
