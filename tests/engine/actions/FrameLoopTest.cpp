/*
 * Runs timed actions through Engine::frame, so that the director's scene changes and the release
 * of nodes take part along with the actions. The tests count whole frames and check in which one a
 * call-back fires, a node is destroyed or a covered scene resumes. Order within a frame matters
 * throughout: actions advance first, and scene changes requested beforehand land after them.
 */
#include "tests/engine/actions/ActionFixture.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"

using namespace engine;
using namespace actiontest;

namespace {

// The same behaviours driven the way the game drives them: Engine::frame, with the director
// entering and leaving scenes.
using FrameLoop = ActionFixture;

TEST_F(FrameLoop, ANodeThatRemovesItselfIsFreedAtTheEndOfThatFrame) {
    Ref<Scene> stage = Scene::create();
    engine->director().runWithScene(stage);
    int destroyed = 0;
    int calledAt = 0;
    {
        // The Ref lives only in this inner scope. Were it still held during the frames below, the
        // node could not be destroyed when it leaves the stage.
        Ref<TrackedNode> n = TrackedNode::create(&destroyed);
        stage->addChild(n.get());
        n->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] {
                                           // While actions run, frameCount does not yet include
                                           // the current frame, so one is added to number frames
                                           // from 1.
                                           calledAt = int(engine->director().frameCount()) + 1;
                                       }),
                                       RemoveSelf::create(), CallFunc::create([&] { calledAt = -1; })}));
    }
    for (int i = 0; i < 29; ++i) engine->frame(kFrame);
    EXPECT_EQ(calledAt, 0);
    EXPECT_EQ(destroyed, 0);
    engine->frame(kFrame);
    EXPECT_EQ(calledAt, 30);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(stage->childCount(), 0u);
    for (int i = 0; i < 30; ++i) engine->frame(kFrame);
    EXPECT_EQ(calledAt, 30);
}

TEST_F(FrameLoop, LongWaitsEndInTheFrameTheirTimeIsReached) {
    // Frame steps are floats summed: 1/50 s as a float is a little short of it, 1/60 s a little
    // over, and the difference adds up over minutes.
    struct Case {
        const char* name;
        float dt;
        float seconds;
        int frame;  // the frame that reaches `seconds`
    };
    // The frame is seconds times rate, such as 300·60 = 18000. Comparing a plain float sum
    // strictly against the duration could end a wait one frame early or late.
    const Case cases[] = {
        {"five minutes at 60 frames a second", 1.0f / 60, 300, 18000},
        {"one minute at 50", 1.0f / 50, 60, 3000},
        {"five minutes at 50", 1.0f / 50, 300, 15000},
    };
    for (const Case& c : cases) {
        Node* n = addNode();
        int frame = 0;
        int timerAt = 0, delayAt = 0, halfwayAt = 0;
        n->scheduleOnce([&](float) { timerAt = frame; }, c.seconds, "wait");
        n->runAction(Sequence::create({DelayTime::create(c.seconds), CallFunc::create([&] { delayAt = frame; })}));
        // Two half waits in a row show that splitting the time adds no extra frame. The call-back
        // between them is due at half the frame count, 9000 in the first case.
        n->runAction(Sequence::create({DelayTime::create(c.seconds / 2), CallFunc::create([&] { halfwayAt = frame; }),
                                       DelayTime::create(c.seconds / 2)}));
        n->runAction(DelayTime::create(c.seconds));
        // The loop stops just short of the last frame but leaves the counter equal to c.frame, so
        // call-backs in the separate final step record the right number.
        for (frame = 1; frame < c.frame; ++frame) engine->frame(c.dt);
        EXPECT_EQ(n->numberOfRunningActions(), 3u) << c.name;
        engine->frame(c.dt);
        EXPECT_EQ(timerAt, c.frame) << c.name;
        EXPECT_EQ(delayAt, c.frame) << c.name;
        EXPECT_EQ(halfwayAt, c.frame / 2) << c.name;
        EXPECT_EQ(n->numberOfRunningActions(), 0u) << c.name << ": every action is over";
        n->removeFromParent();
        engine->drainReleases();
    }
}

TEST_F(FrameLoop, ACoveredScenesActionsWaitAndAReplacedScenesNeverRunAgain) {
    Ref<Scene> first = Scene::create();
    Ref<Node> a = Node::create();  // held here too: the replaced scene lets go of it
    first->addChild(a.get());
    engine->director().runWithScene(first);
    a->runAction(MoveBy::create(1, {60, 0}));
    for (int i = 0; i < 30; ++i) engine->frame(kFrame);
    EXPECT_NEAR(a->position().x, 30, 1e-3f);

    engine->director().pushScene(Scene::create());
    for (int i = 0; i < 60; ++i) engine->frame(kFrame);
    // The push lands at the scene-change point of the next frame, after that frame's actions.
    EXPECT_NEAR(a->position().x, 31, 1e-3f) << "paused while covered";

    engine->director().popScene();
    // The first of these frames still finds the scene covered, so only 28 of the 29 move the node:
    // 31 + 28 = 59.
    for (int i = 0; i < 29; ++i) engine->frame(kFrame);
    EXPECT_NEAR(a->position().x, 60 - 1, 1e-3f) << "the pop lands after the frame's actions as well";
    engine->frame(kFrame);
    EXPECT_EQ(a->position().x, 60);

    int calls = 0;
    a->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })}));
    engine->director().replaceScene(Scene::create());
    // The old scene gets at most the one frame before the replacement lands, far less than the 0.5
    // s delay. Leaving for good also clears the node's actions, which can be seen because the
    // local Ref keeps it alive.
    for (int i = 0; i < 60; ++i) engine->frame(kFrame);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(a->numberOfRunningActions(), 0u);
}

} // namespace
