/*
 * Steps the action manager by hand at a sixtieth of a second a frame and checks which actions
 * still run, on which frame, and who keeps the nodes alive. The tests cancel, restart or add
 * actions both between frames and from call-backs inside a tick, look actions up by tag, and take
 * nodes out of the running scene and back. Call-backs write to local strings and counters, so the
 * order and number of their calls can be read afterwards. The fixture gives each test a fresh
 * engine and a scene already entered, which nodes need for their actions to advance.
 */
#include "tests/engine/actions/ActionFixture.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"

#include <functional>
#include <string>

using namespace engine;
using namespace actiontest;

namespace {

using Lifetimes = ActionFixture;

// Ways of cancelling a node's actions from outside them.
struct Cancel {
    // Printed with a failed check, to tell which way of cancelling broke.
    const char* name;
    // Gets both the node and the action, since stopAction needs the action itself; the other
    // entries ignore it.
    std::function<void(Node*, Action*)> apply;
};
// The 7 in the last entry has to match the tag the test sets on its sequence.
const Cancel kCancels[] = {
    {"removeFromParent", [](Node* n, Action*) { n->removeFromParent(); }},
    {"stopAllActions", [](Node* n, Action*) { n->stopAllActions(); }},
    {"stopAction", [](Node* n, Action* a) { n->stopAction(a); }},
    {"stopActionByTag", [](Node* n, Action*) { n->stopActionByTag(7); }},
};

// The call-backs are due at about frames 30 and 60. Cancelling after frame 40 falls inside the
// second delay, and 60 more frames go well past the moment 'b' would have been written.
TEST_F(Lifetimes, CancellingANodeMidSequenceStopsItsCallBacks) {
    for (const Cancel& c : kCancels) {
        // Held by a Ref because one of the cancels takes the node out of the scene, and it is
        // still used afterwards.
        Ref<Node> n = addNode();
        std::string log;
        Ref<Sequence> seq = Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { log += 'a'; }),
                                              DelayTime::create(0.5f), CallFunc::create([&] { log += 'b'; })});
        seq->setTag(7);
        n->runAction(seq);
        stepActions(40);
        ASSERT_EQ(log, "a") << c.name;
        c.apply(n, seq.get());
        EXPECT_FALSE(seq->isRunning()) << c.name;
        stepActions(60);
        EXPECT_EQ(log, "a") << c.name;
        // Only removeFromParent has detached the node by now; after the other cancels it is still
        // in the scene.
        if (n->parent()) n->removeFromParent();
    }
}

// The removal happens while the manager is stepping the very node that goes away. What follows it
// in the sequence takes no time, so without the removal it would run in the same tick: the node
// would jump to (5, 5) and 'b' would be logged.
TEST_F(Lifetimes, ACallBackRemovingItsOwnNodeEndsEverythingOnIt) {
    const std::pair<const char*, std::function<Ref<FiniteTimeAction>(Node*)>> removals[] = {
        {"RemoveSelf", [](Node*) { return Ref<FiniteTimeAction>(RemoveSelf::create()); }},
        {"CallFunc removeFromParent", [](Node*) { return Ref<FiniteTimeAction>(CallFunc::create([](Node* n) { n->removeFromParent(); })); }},
        {"CallFunc stopAllActions", [](Node*) { return Ref<FiniteTimeAction>(CallFunc::create([](Node* n) { n->stopAllActions(); })); }},
    };
    for (const auto& [name, removal] : removals) {
        int destroyed = 0;
        Ref<TrackedNode> node = TrackedNode::create(&destroyed);
        scene->addChild(node.get());
        Node* n = node.get();
        node = nullptr;  // the scene (and the actions) hold it now
        std::string log;
        n->runAction(Sequence::create({CallFunc::create([&] { log += 'a'; }), removal(n),
                                       MoveBy::create(0, {5, 5}), CallFunc::create([&] { log += 'b'; })}));
        // Runs after the sequence in the same tick: must be skipped once the node's actions are gone.
        n->runAction(MoveBy::create(1, {100, 0}));
        // Added last, to show that the tick carries on to the next node: 60 units in a second is 1
        // unit after one frame.
        Node* other = addNode();
        other->runAction(MoveBy::create(1, {60, 0}));

        // Updates directly instead of through stepActions, which would also drain the releases:
        // the raw pointer n is read below and has to outlive the removal until then.
        actions().update(kFrame);
        EXPECT_EQ(log, "a") << name;
        EXPECT_EQ(n->position(), Vec2()) << name << ": the move after the removal never stepped";
        EXPECT_EQ(n->numberOfRunningActions(), 0u) << name;
        expectNear(other->position(), {1, 0});
        engine->drainReleases();
        stepActions(60);
        EXPECT_EQ(log, "a") << name;
        // Stopping the actions drops only their hold on the node. The scene still has its own, so
        // this case needs a removal before the count can reach 1.
        if (std::string(name) == "CallFunc stopAllActions") {
            EXPECT_EQ(destroyed, 0) << "still in the scene";
            n->removeFromParent();
            engine->drainReleases();
        }
        EXPECT_EQ(destroyed, 1) << name;
        other->removeFromParent();
    }
}

// An action added during a tick waits for the next one, whether its node is the one being stepped
// or had no entry yet. The third frame shows that each call-back ran once.
TEST_F(Lifetimes, ActionsAddedByACallBackStartNextFrame) {
    Node* n = addNode();
    Ref<Node> fresh = Node::create();  // no actions yet: its entry is made from inside the tick
    scene->addChild(fresh.get());
    std::vector<std::string> log;
    int frame = 0;
    n->runAction(CallFunc::create([&](Node* self) {
        log.push_back("first@" + std::to_string(frame));
        self->runAction(CallFunc::create([&] { log.push_back("same node@" + std::to_string(frame)); }));
        fresh->runAction(CallFunc::create([&] { log.push_back("new target@" + std::to_string(frame)); }));
    }));
    // Counts with the outer variable, which the call-backs read by reference to stamp their
    // entries.
    for (frame = 1; frame <= 3; ++frame) stepActions(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first@1", "same node@2", "new target@2"}));
}

// The delay of 0.1 s ends on the sixth frame. By then the slow rotation has made 6/60 of a second
// at 10 degrees a second, which is 1 degree.
TEST_F(Lifetimes, ACallBackThatRestartsItsNodesActionsStepsEachActionOncePerFrame) {
    Node* n = addNode();
    std::string log;
    n->runAction(RotateBy::create(10, 100));
    n->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&](Node* self) {
                                       log += 'r';
                                       self->stopAllActions();
                                       self->runAction(MoveBy::create(1, {60, 0}));
                                   }),
                                   CallFunc::create([&] { log += 'x'; })}));
    // Later in the list than the call-back, and much faster: had it stepped in the frame of the reset,
    // the node would stand at 60 degrees.
    n->runAction(RotateBy::create(1, 600));
    stepActions(6);
    EXPECT_EQ(log, "r");
    float turned = n->rotation();
    EXPECT_NEAR(turned, 1.0f, 1e-3f) << "the slow rotation's sixth step is the last one written";
    EXPECT_EQ(n->position(), Vec2());
    stepActions(30);
    EXPECT_EQ(log, "r");
    EXPECT_EQ(n->rotation(), turned);
    // The move added in the sixth frame takes its first step in the seventh, so 30 frames give 30
    // of its 60 units.
    expectNear(n->position(), {30, 0});
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
}

TEST_F(Lifetimes, RemovingOtherNodesActionsFromACallBackSkipsThemOnly) {
    // Four nodes, each counting its steps; the second's call-back cancels the first's (already
    // stepped) and the third's (not yet) in its first frame.
    Node* nodes[4];
    int steps[4] = {};
    for (int i = 0; i < 4; ++i) {
        nodes[i] = addNode();
        // The counter takes i by value, as the loop variable is gone when it runs. A repeated
        // sequence with no duration runs once a frame.
        nodes[i]->runAction(RepeatForever::create(Sequence::create({CallFunc::create([&steps, i] { ++steps[i]; })})));
    }
    // A second action on the same node, behind its counter, so that node has already counted when
    // the cancelling happens.
    nodes[1]->runAction(CallFunc::create([&] {
        nodes[0]->stopAllActions();
        nodes[2]->removeFromParent();
    }));
    stepActions(3);
    EXPECT_EQ(steps[0], 1);
    EXPECT_EQ(steps[1], 3);
    EXPECT_EQ(steps[2], 0);
    EXPECT_EQ(steps[3], 3);
}

TEST_F(Lifetimes, TheTargetLivesWhileItHasActionsAndIsReleasedAfterTheLast) {
    int destroyed = 0;
    {
        Ref<TrackedNode> n = TrackedNode::create(&destroyed);
        // Goes straight to the manager because the node is in no scene: runAction would leave the
        // action waiting. Once the block ends, only the manager holds the node.
        actions().addAction(MoveBy::create(0.5f, {10, 0}), n.get(), false);
    }
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(actions().numberOfTargets(), 1u);
    // Half a second is 30 frames, so the node must outlast the 29th and go with the 30th.
    stepActions(29);
    EXPECT_EQ(destroyed, 0);
    stepActions(1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(actions().numberOfTargets(), 0u);
}

TEST_F(Lifetimes, ACleanedUpNodeIsReleasedAndItsPendingStepsNeverRun) {
    int destroyed = 0;
    int calls = 0;
    Ref<TrackedNode> n = TrackedNode::create(&destroyed);
    scene->addChild(n.get());
    n->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })})));
    Node* raw = n.get();
    n = nullptr;
    stepActions(6);
    EXPECT_EQ(calls, 1);
    raw->removeFromParent();
    // The entry is gone as soon as the node is removed, before another step; the node itself is
    // destroyed when the next step drains the releases.
    EXPECT_EQ(actions().numberOfTargets(), 0u);
    stepActions(1);
    EXPECT_EQ(destroyed, 1);
    stepActions(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(Lifetimes, AnActionAlreadyRunningIsNotStartedOnASecondNode) {
    Node* a = addNode();
    Node* b = addNode();
    Ref<MoveBy> move = MoveBy::create(1, {10, 0});
    a->runAction(move);
    // Quiet only for the expected warning, which is still counted.
    setLogQuiet(true);
    const int warnings = warningCount();
    b->runAction(move);
    setLogQuiet(false);
    EXPECT_EQ(warningCount(), warnings + 1);
    EXPECT_EQ(b->numberOfRunningActions(), 0u);
    EXPECT_EQ(move->target(), a);
}

using Lookup = ActionFixture;

TEST_F(Lookup, TagsAndCountsPerNode) {
    Node* a = addNode();
    Node* b = addNode();
    Ref<Action> moveA = MoveBy::create(1, {1, 0});
    moveA->setTag(1);
    Ref<Action> turnA = RotateBy::create(1, 10);
    turnA->setTag(2);
    Ref<Action> moveB = MoveBy::create(1, {1, 0});
    moveB->setTag(1);
    a->runAction(moveA);
    a->runAction(turnA);
    b->runAction(moveB);
    EXPECT_EQ(a->numberOfRunningActions(), 2u);
    EXPECT_EQ(b->numberOfRunningActions(), 1u);
    EXPECT_EQ(a->actionByTag(1), moveA.get());
    EXPECT_EQ(a->actionByTag(2), turnA.get());
    EXPECT_EQ(b->actionByTag(1), moveB.get());
    EXPECT_EQ(b->actionByTag(2), nullptr);

    // Stopped before the first step, so the node stays at the origin while its rotation runs to
    // the end.
    a->stopActionByTag(1);
    EXPECT_EQ(a->actionByTag(1), nullptr);
    EXPECT_EQ(a->numberOfRunningActions(), 1u);
    EXPECT_EQ(b->actionByTag(1), moveB.get()) << "same tag on another node untouched";
    stepActions(60);
    EXPECT_EQ(a->position(), Vec2());
    EXPECT_NEAR(a->rotation(), 10, 1e-4f);
    EXPECT_EQ(b->position().x, 1);

    actions().removeAllActions();
    EXPECT_EQ(actions().numberOfTargets(), 0u);
}

using Pausing = ActionFixture;

// The 30 frames spent outside the scene don't count: the move stands at 30 and needs 30 more
// frames after the return. The test's own Ref keeps the node alive in between.
TEST_F(Pausing, ANodeLeavingTheSceneKeepsItsActionsPausedUntilItComesBack) {
    Ref<Node> node = Node::create();
    scene->addChild(node.get());
    node->runAction(MoveBy::create(1, {60, 0}));
    stepActions(30);
    EXPECT_NEAR(node->position().x, 30, 1e-3f);

    scene->removeChild(node.get(), false);  // no cleanup: the node may come back
    EXPECT_TRUE(actions().isTargetPaused(node.get()));
    stepActions(30);
    EXPECT_NEAR(node->position().x, 30, 1e-3f);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);

    scene->addChild(node.get());
    EXPECT_FALSE(actions().isTargetPaused(node.get()));
    stepActions(30);
    EXPECT_EQ(node->position().x, 60);
}

// The child enters through its parent, so its action has to be resumed down the tree, and then
// takes its full 30 frames.
TEST_F(Pausing, ActionsOfANodeOutsideTheSceneWaitForItToEnter) {
    Ref<Node> parent = Node::create();
    Ref<Node> child = Node::create();
    parent->addChild(child.get());
    child->runAction(MoveBy::create(0.5f, {10, 0}));
    stepActions(60);
    EXPECT_EQ(child->position(), Vec2());
    scene->addChild(parent.get());
    stepActions(30);
    EXPECT_EQ(child->position(), Vec2(10, 0));
}

// 15 frames before the exit and 45 after the return make the full second; the 60 in between must
// add nothing. The nested node shows that the pause reaches below the scene's direct children, and
// its position is relative to its parent, so the parent's move doesn't show in it.
TEST_F(Pausing, PausingTheWholeSceneStopsTimeForEveryNodeInIt) {
    Node* a = addNode();
    Ref<Node> b = Node::create();
    a->addChild(b.get());
    a->runAction(MoveBy::create(1, {60, 0}));
    b->runAction(MoveBy::create(1, {0, 60}));
    stepActions(15);
    scene->onExit();
    stepActions(60);
    scene->onEnter();
    stepActions(45);
    EXPECT_EQ(a->position(), Vec2(60, 0));
    EXPECT_EQ(b->position(), Vec2(0, 60));
}

} // namespace
