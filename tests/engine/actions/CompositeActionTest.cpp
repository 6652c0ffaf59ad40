/*
 * Checks actions built from other actions: sequences, spawns, repeats and eases. Each test puts
 * one composite on a node, advances time by steps of chosen length, and reads back call counts,
 * logs or node properties. The common theme is that results depend on elapsed time rather than on
 * how it is cut into steps, so a long step must pass through several parts and hand its leftover
 * time on. Call-backs write to locals captured by reference, which must outlive the running
 * action.
 */
#include "tests/engine/actions/ActionFixture.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackIn.h"
#include "engine/actions/EaseBounceOut.h"
#include "engine/actions/EaseElasticIn.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/Easing.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Place.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"

#include <functional>
#include <string>

using namespace engine;
using namespace actiontest;

namespace {

using Sequences = ActionFixture;

TEST_F(Sequences, CallBackAfterADelayRunsInTheFrameTheDelayEnds) {
    struct Case {
        float dt;
        int expectedFrame;
    };
    // The expected frame is the first whose summed time reaches 0.5 s: steps of 0.3 s get there in
    // frame 2, at 0.6 s, while four of 0.125 s land on it exactly.
    const Case cases[] = {{1.0f / 60, 30}, {1.0f / 30, 15}, {0.1f, 5}, {0.125f, 4}, {0.3f, 2}, {0.5f, 1}, {2.0f, 1}};
    for (const Case& c : cases) {
        Node* n = addNode();
        int calledAt = 0;
        int frame = 0;
        n->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { calledAt = frame; })}));
        // The cap of 100 frames turns a sequence that never finishes into a failed expectation
        // instead of a hang.
        while (frame < 100 && n->numberOfRunningActions() > 0) {
            // Counting before the step makes frames start at 1, so a calledAt of 0 means the
            // call-back did not run.
            ++frame;
            stepActions(1, c.dt);
        }
        EXPECT_EQ(calledAt, c.expectedFrame) << "dt " << c.dt;
        EXPECT_EQ(frame, c.expectedFrame) << "the sequence ends with its call-back, dt " << c.dt;
        n->removeFromParent();
    }
}

TEST_F(Sequences, InstantPartsRunInOneStepInOrder) {
    Node* n = addNode();
    std::string log;
    n->runAction(Sequence::create({
        CallFunc::create([&] { log += 'a'; }),
        Hide::create(),
        CallFunc::create([&](Node* node) { log += node->isVisible() ? 'V' : 'h'; }),
        Place::create({7, 8}),
        Show::create(),
        CallFunc::create([&](Node* node) { log += node->position() == Vec2(7, 8) ? 'p' : '?'; }),
    }));
    // A step of zero time is enough, because no part here needs any. The log proves the order: 'h'
    // is written only if Hide has already acted, and 'p' only if Place has.
    stepActions(1, 0);
    EXPECT_EQ(log, "ahp");
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(Sequences, OneLongStepRunsEveryPartItPassesInOrder) {
    Node* n = addNode();
    std::string log;
    n->runAction(Sequence::create({
        CallFunc::create([&] { log += 'a'; }),
        DelayTime::create(0.1f),
        CallFunc::create([&] { log += 'b'; }),
        MoveBy::create(0.2f, {10, 0}),
        CallFunc::create([&](Node* node) { log += node->position().x == 10 ? 'c' : '?'; }),
        DelayTime::create(0.1f),
        CallFunc::create([&] { log += 'd'; }),
    }));
    // The first step ends inside the opening delay, so only 'a' is logged. The second brings the
    // total to 1.05 s, beyond the 0.4 s of the whole sequence, and must still run each remaining
    // part in turn.
    stepActions(1, 0.05f);
    EXPECT_EQ(log, "a");
    stepActions(1, 1.0f);
    EXPECT_EQ(log, "abcd");
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(Sequences, TimePastAPartsEndCarriesIntoTheNext) {
    Node* n = addNode();
    n->runAction(Sequence::create({MoveBy::create(0.5f, {100, 0}), MoveBy::create(0.5f, {0, 100})}));
    // The second step ends at 0.6 s: the first move is complete at x = 100 and the 0.1 s left over
    // takes the second a fifth of its way, to y = 20. Dropping that remainder would leave y at 0.
    const Vec2 expected[] = {{60, 0}, {100, 20}, {100, 80}, {100, 100}};
    for (Vec2 e : expected) {
        stepActions(1, 0.3f);
        expectNear(n->position(), e);
    }
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(Sequences, LaterMovesStartFromWhereTheNodeIsWhenTheyBegin) {
    Node* n = addNode();
    n->runAction(Sequence::create({DelayTime::create(0.5f), MoveBy::create(0.5f, {10, 0})}));
    // 15 steps are 0.25 s, half of the delay, so the move has not yet read its starting point when
    // the position changes.
    stepActions(15);
    n->setPosition(200, 0);  // moved by code while the sequence waits
    stepActions(45);
    expectNear(n->position(), {210, 0});
}

TEST_F(Sequences, ACloneRunsTheSameOnAnotherNode) {
    Ref<Sequence> original = Sequence::create({MoveBy::create(0.5f, {30, 0}), RotateBy::create(0.5f, 90)});
    Node* a = addNode();
    Node* b = addNode();
    a->runAction(original);
    b->runAction(original->clone());
    // 45 steps are 0.75 s, which finishes the move and half of the turn, hence 45 degrees. The two
    // nodes are compared exactly, as both go through the same arithmetic.
    stepActions(45);
    EXPECT_EQ(a->position(), b->position());
    EXPECT_EQ(a->rotation(), b->rotation());
    EXPECT_NEAR(b->rotation(), 45, 1e-3f);
}

using Spawns = ActionFixture;

// The spawn lasts as long as its longest part, 1 s. The instant call-back fires in the first step
// and must not fire again while the others go on.
TEST_F(Spawns, PartsRunSideBySideAndEachEndsAtItsOwnTime) {
    Node* n = addNode();
    int calls = 0;
    n->runAction(Spawn::create({MoveBy::create(1, {100, 0}), FadeOut::create(0.5f), CallFunc::create([&] { ++calls; })}));
    stepActions(1);
    EXPECT_EQ(calls, 1);
    stepActions(29);
    EXPECT_EQ(n->opacity(), 0);
    EXPECT_NEAR(n->position().x, 50, 1e-3f);
    stepActions(30);
    EXPECT_EQ(n->position().x, 100);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

using Repeats = ActionFixture;

TEST_F(Repeats, RepeatRunsItsActionTheGivenNumberOfTimes) {
    struct Case {
        unsigned times;
        float dt;
        int expectedFrames;
    };
    // Sequence(delay 0.1 s, count): n rounds take n·0.1 s.
    const Case cases[] = {{1, 1.0f / 60, 6}, {3, 1.0f / 60, 18}, {5, 0.05f, 10}, {4, 0.25f, 2}, {7, 5.0f, 1}};
    for (const Case& c : cases) {
        Node* n = addNode();
        int count = 0;
        n->runAction(Repeat::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++count; })}),
                                    c.times));
        int frames = 0;
        while (frames < 1000 && n->numberOfRunningActions() > 0) {
            ++frames;
            stepActions(1, c.dt);
        }
        EXPECT_EQ(count, int(c.times)) << c.times << " at " << c.dt;
        EXPECT_EQ(frames, c.expectedFrames) << c.times << " at " << c.dt;
        n->removeFromParent();
    }
}

TEST_F(Repeats, RepeatedMovesRestartFromWhereTheNodeIs) {
    Node* n = addNode();
    n->runAction(Repeat::create(MoveBy::create(0.25f, {10, 0}), 4));
    // Four rounds of 0.25 s fill 60 steps. Each round adds its 10 to the place the previous one
    // reached, so x ends at 40 rather than back at 10.
    stepActions(60);
    expectNear(n->position(), {40, 0});
}

TEST_F(Repeats, RepeatOfAnInstantRunsEveryRoundInOneStep) {
    Node* n = addNode();
    int count = 0;
    n->runAction(Repeat::create(CallFunc::create([&] { ++count; }), 3));
    stepActions(1);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

// Time left over at the end of a round has to count towards the next, or the calls would drift
// later with long steps.
TEST_F(Repeats, RepeatForeverKeepsTheRhythmWhateverTheStep) {
    struct Case {
        float dt;
        int steps;  // one second in all
        int expectedCalls;
    };
    // Expected calls are the whole 0.25 s periods in steps times dt. Four steps of 0.3 s make 1.2
    // s, or 4.8 periods, giving 4 calls, and one step of 1 s must run four rounds by itself.
    const Case cases[] = {{1.0f / 60, 60, 4}, {0.1f, 10, 4}, {0.3f, 4, 4}, {1.0f, 1, 4}, {0.26f, 1, 1}};
    for (const Case& c : cases) {
        Node* n = addNode();
        int count = 0;
        n->runAction(RepeatForever::create(
            Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] { ++count; })})));
        stepActions(c.steps, c.dt);
        EXPECT_EQ(count, c.expectedCalls) << "dt " << c.dt;
        EXPECT_EQ(n->numberOfRunningActions(), 1u);
        n->removeFromParent();
    }
}

// A round that uses no time would never exhaust the step, so an endless repeat has to stop after
// one round per frame. A counted Repeat of an instant has no such problem and runs all its rounds
// at once.
TEST_F(Repeats, RepeatForeverOfAZeroLengthActionRunsOnceAFrame) {
    Node* n = addNode();
    int count = 0;
    n->runAction(RepeatForever::create(Sequence::create({CallFunc::create([&] { ++count; })})));
    stepActions(10);
    EXPECT_EQ(count, 10);
}

using Eases = ActionFixture;

TEST_F(Eases, EasedMovesFollowTheirCurveAndEndExactly) {
    struct Case {
        const char* name;
        // Wraps the move in the ease under test. The lambdas bring create functions with different
        // parameters to one signature, and each curve must use the same rate or period as its
        // wrapper.
        std::function<Ref<Action>(Ref<ActionInterval>)> wrap;
        std::function<float(float)> curve;
    };
    const Case cases[] = {
        {"EaseIn 2", [](Ref<ActionInterval> a) { return Ref<Action>(EaseIn::create(a, 2)); },
         [](float t) { return easing::in(t, 2); }},
        {"EaseOut 3", [](Ref<ActionInterval> a) { return Ref<Action>(EaseOut::create(a, 3)); },
         [](float t) { return easing::out(t, 3); }},
        {"EaseInOut 2", [](Ref<ActionInterval> a) { return Ref<Action>(EaseInOut::create(a, 2)); },
         [](float t) { return easing::inOut(t, 2); }},
        {"EaseElasticIn", [](Ref<ActionInterval> a) { return Ref<Action>(EaseElasticIn::create(a)); },
         [](float t) { return easing::elasticIn(t, 0.3f); }},
        {"EaseElasticOut 0.45", [](Ref<ActionInterval> a) { return Ref<Action>(EaseElasticOut::create(a, 0.45f)); },
         [](float t) { return easing::elasticOut(t, 0.45f); }},
        {"EaseBounceOut", [](Ref<ActionInterval> a) { return Ref<Action>(EaseBounceOut::create(a)); },
         [](float t) { return easing::bounceOut(t); }},
        {"EaseBackIn", [](Ref<ActionInterval> a) { return Ref<Action>(EaseBackIn::create(a)); },
         [](float t) { return easing::backIn(t); }},
    };
    for (const Case& c : cases) {
        Node* n = addNode();
        n->runAction(c.wrap(MoveBy::create(1, {200, 0})));
        // Quarters are exact in binary, so the summed time matches the curve's argument. Values
        // outside 0 to 1 must reach the node too: backIn at 0.5 is about -0.0877, which puts x
        // near -17.5.
        for (float at : {0.25f, 0.5f, 0.75f}) {
            stepActions(1, 0.25f);
            EXPECT_NEAR(n->position().x, 200 * c.curve(at), 1e-3f) << c.name << " at " << at;
        }
        stepActions(1, 0.25f);
        EXPECT_EQ(n->position().x, 200) << c.name;
        EXPECT_EQ(n->numberOfRunningActions(), 0u) << c.name;
        n->removeFromParent();
    }
}

// The easing bends the time the inner sequence sees. At rate 2 the curve crosses 0.5 only once, at
// half time, so the call-back between the moves is due a single time.
TEST_F(Eases, AnEasedSequenceRunsItsCallBacksOnce) {
    Node* n = addNode();
    int calls = 0;
    n->runAction(EaseInOut::create(
        Sequence::create({MoveBy::create(0.5f, {10, 0}), CallFunc::create([&] { ++calls; }), MoveBy::create(0.5f, {0, 10})}), 2));
    stepActions(60);
    EXPECT_EQ(calls, 1);
    expectNear(n->position(), {10, 10});
}

} // namespace
