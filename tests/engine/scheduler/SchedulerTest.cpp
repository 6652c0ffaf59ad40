/*
 * Checks both halves of the scheduler: timers, stepped by updateTimers, and node updates, stepped
 * by updateNodes. Time moves only when a test steps it, and the call-backs write to a log, so the
 * comparisons show who ran, in what order and often in which frame. A timer is known by its target
 * and key together, and scheduling the same pair again replaces it. Several tests change the
 * schedule from inside a running call-back, where the scheduler is in the middle of its own list.
 * The last ones tie timers and updates to a node's entry, removal, cleanup and destruction.
 */
#include "tests/engine/actions/ActionFixture.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace engine;
using namespace actiontest;

namespace {

using Timers = ActionFixture;

constexpr unsigned kForever = Scheduler::kRepeatForever;

// Steps the timers and returns, for each call-back, the frame (from 1) it ran in.
std::vector<int> callFrames(Scheduler& s, float interval, unsigned repeat, float delay, float dt, int frames) {
    std::vector<int> calls;
    // Declared outside the loop because the call-back captures it by reference and reads the
    // current frame from it.
    int frame = 0;
    // Only the address matters: it identifies the target, which need not be a node.
    int owner = 0;
    s.schedule([&](float) { calls.push_back(frame); }, &owner, interval, repeat, delay, false, "timer");
    for (frame = 1; frame <= frames; ++frame) s.updateTimers(dt);
    // The call-back refers to locals of this function, so it must be gone before the return.
    s.unscheduleAllForTarget(&owner);
    return calls;
}

TEST_F(Timers, IntervalRepeatAndDelayDecideTheFramesOfTheCalls) {
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        float dt;
        int frames;
        std::vector<int> expected;
    };
    // The repeat number counts the calls after the first, so 2 means three calls. A delay takes
    // the place of the first interval: delay 1 and interval 0.25 call at frame 60 and then at 75.
    // An interval of 0 means every frame once the delay is over.
    const Case cases[] = {
        {"every frame", 0, kForever, 0, kFrame, 5, {1, 2, 3, 4, 5}},
        {"every half second, three times", 0.5f, 2, 0, kFrame, 120, {30, 60, 90}},
        {"after a second, twice a quarter apart", 0.25f, 1, 1.0f, kFrame, 120, {60, 75}},
        {"once after half a second", 0, 0, 0.5f, kFrame, 60, {30}},
        {"once at once", 0, 0, 0, kFrame, 10, {1}},
        {"every frame after a delay, three times", 0, 2, 0.1f, kFrame, 20, {6, 7, 8}},
        {"catching up on long frames", 0.125f, kForever, 0, 0.3125f, 3, {1, 1, 2, 2, 2, 3, 3}},
        {"delay longer than a frame", 0.5f, 0, 1.0f, 0.75f, 4, {2}},
    };
    // In the catching-up case 0.3125 s covers two intervals of 0.125 and leaves 0.0625. The second
    // frame brings the total to 0.625, which is three more calls, and the third to 0.9375, which
    // is two. Time left over is carried on, and one step may call several times.
    for (const Case& c : cases)
        EXPECT_EQ(callFrames(scheduler(), c.interval, c.repeat, c.delay, c.dt, c.frames), c.expected) << c.name;
}

TEST_F(Timers, CallBacksGetTheTimeTheyCover) {
    std::vector<float> got;
    int owner = 0;
    scheduler().schedule([&](float dt) { got.push_back(dt); }, &owner, 0.25f, 1, 0, false, "interval");
    scheduler().schedule([&](float dt) { got.push_back(dt); }, &owner, 0, 0, 0, false, "frame");
    // Two steps give two calls of the interval timer and one of the single-shot, three entries in
    // all. Their values are equal, so the order between the two timers does not matter here.
    scheduler().updateTimers(0.25f);
    scheduler().updateTimers(0.25f);
    EXPECT_EQ(got, (std::vector<float>{0.25f, 0.25f, 0.25f}));
}

TEST_F(Timers, SchedulingAKeyAgainReplacesTheWholeTimer) {
    // The first timer calls every second, forever, from the start; the second is scheduled under the
    // same key after `framesBefore` frames and alone decides what happens next.
    struct Case {
        const char* name;
        bool firstPaused;
        float interval;
        unsigned repeat;
        float delay;
        bool paused;
        int framesBefore;
        std::vector<std::string> expected;  // who ran, and in which frame after the second schedule
    };
    const Case cases[] = {
        {"its call-back, delay and repeat", false, 0.5f, 1, 1.0f, false, 0, {"new@60", "new@90"}},
        {"its paused state, paused", false, 1.0f, kForever, 0, true, 0, {}},
        {"its paused state, running", true, 0.25f, 0, 0, false, 0, {"new@15"}},
        {"its time, which starts afresh", false, 1.0f, kForever, 0, false, 45, {"new@60"}},
    };
    for (const Case& c : cases) {
        int owner = 0;
        int frame = 0;
        std::vector<std::string> log;
        // The name is captured by value, since the parameter is gone when the timer runs; log and
        // frame are captured by reference and outlive the timers, which are unscheduled at the end
        // of each turn.
        auto logAs = [&](const char* who) {
            return [&log, &frame, who](float) { log.push_back(std::string(who).append("@").append(std::to_string(frame))); };
        };
        scheduler().schedule(logAs("old"), &owner, 1.0f, kForever, 0, c.firstPaused, "k");
        // At most 45 frames pass here, short of the old timer's 60, so it has not called yet. Had
        // its time been kept, the replacement would call after 15 more frames and not after 60.
        for (int i = 0; i < c.framesBefore; ++i) scheduler().updateTimers(kFrame);
        scheduler().schedule(logAs("new"), &owner, c.interval, c.repeat, c.delay, c.paused, "k");
        // 110 frames are enough for every expected call, yet stop before the 120th, where a
        // one-second timer would call again.
        for (frame = 1; frame <= 110; ++frame) scheduler().updateTimers(kFrame);
        EXPECT_EQ(log, c.expected) << c.name;
        // The flag given with the latest schedule decides the target's state, whatever the first
        // one had set.
        EXPECT_EQ(scheduler().isTargetPaused(&owner), c.paused) << c.name;
        scheduler().unscheduleAllForTarget(&owner);
    }
}

TEST_F(Timers, KeysBelongToTheirTarget) {
    int a = 0, b = 0;
    std::string log;
    scheduler().schedule([&](float) { log += 'a'; }, &a, 0, kForever, 0, false, "tick");
    scheduler().schedule([&](float) { log += 'b'; }, &b, 0, kForever, 0, false, "tick");
    EXPECT_TRUE(scheduler().isScheduled("tick", &a));
    EXPECT_FALSE(scheduler().isScheduled("tock", &a));
    scheduler().updateTimers(kFrame);
    scheduler().unschedule("tick", &a);
    EXPECT_FALSE(scheduler().isScheduled("tick", &a));
    EXPECT_TRUE(scheduler().isScheduled("tick", &b));
    scheduler().updateTimers(kFrame);
    // Both run in the first frame; in the second only b does, although both timers use the key
    // "tick".
    EXPECT_EQ(log, "abb");
}

TEST_F(Timers, APausedTargetsTimersHoldTheirTime) {
    int owner = 0;
    int calls = 0;
    scheduler().schedule([&](float) { ++calls; }, &owner, 0.5f, kForever, 0, false, "t");
    for (int i = 0; i < 15; ++i) scheduler().updateTimers(kFrame);
    scheduler().pauseTarget(&owner);
    EXPECT_TRUE(scheduler().isTargetPaused(&owner));
    for (int i = 0; i < 60; ++i) scheduler().updateTimers(kFrame);
    EXPECT_EQ(calls, 0);
    scheduler().resumeTarget(&owner);
    EXPECT_FALSE(scheduler().isTargetPaused(&owner));
    // The 15 frames before the pause and these 14 make 29, one short of the half second. The 60
    // paused frames count for nothing, and the next step makes the call.
    for (int i = 0; i < 14; ++i) scheduler().updateTimers(kFrame);
    EXPECT_EQ(calls, 0);
    scheduler().updateTimers(kFrame);
    EXPECT_EQ(calls, 1);
}

using TimerCallBacks = ActionFixture;

TEST_F(TimerCallBacks, UnschedulingFromInsideACallBackIsSafe) {
    struct Case {
        const char* name;
        // What timer "b" does when it runs; timers a, b, c run every frame in that order.
        std::function<void(Scheduler&, int*)> inB;
        std::string expected;  // three frames
    };
    // Adjacent literals join into one string, one literal for each frame. A change works within
    // the same frame: removing c from b gives "ab" at once, whereas removing a, which has already
    // run, still gives "abc" in the first frame.
    const Case cases[] = {
        {"itself", [](Scheduler& s, int* t) { s.unschedule("b", t); }, "abc" "ac" "ac"},
        {"the one after it", [](Scheduler& s, int* t) { s.unschedule("c", t); }, "ab" "ab" "ab"},
        {"the one before it", [](Scheduler& s, int* t) { s.unschedule("a", t); }, "abc" "bc" "bc"},
        {"its whole target", [](Scheduler& s, int* t) { s.unscheduleAllForTarget(t); }, "ab"},
        {"everything", [](Scheduler& s, int*) { s.unscheduleAll(); }, "ab"},
        {"pausing its target", [](Scheduler& s, int* t) { s.pauseTarget(t); }, "ab"},
    };
    for (const Case& c : cases) {
        int target = 0;
        std::string log;
        Scheduler& s = scheduler();
        s.schedule([&](float) { log += 'a'; }, &target, 0, kForever, 0, false, "a");
        // The letter is written before the change, so b shows up even in the frame in which it
        // removes itself.
        s.schedule([&](float) { log += 'b'; c.inB(s, &target); }, &target, 0, kForever, 0, false, "b");
        s.schedule([&](float) { log += 'c'; }, &target, 0, kForever, 0, false, "c");
        for (int i = 0; i < 3; ++i) s.updateTimers(kFrame);
        EXPECT_EQ(log, c.expected) << c.name;
        // The call-backs refer to locals of this loop turn, so none may stay scheduled into the
        // next.
        s.unscheduleAll();
    }
}

TEST_F(TimerCallBacks, ReschedulingFromInsideACallBackReplacesSafely) {
    struct Case {
        const char* name;
        const char* key;       // what timer "b" schedules anew, once, on its first run, as "X"
        std::string expected;  // three frames; timers a, b, c run every frame in that order
    };
    // The old timer stops at once and its replacement joins the end of the line from the next
    // frame. Replacing c therefore gives "ab" first and then "abX"; replacing a gives "abc" and
    // then "bcX".
    const Case cases[] = {
        {"itself", "b", "abc" "acX" "acX"},
        {"the one after it", "c", "ab" "abX" "abX"},
        {"the one before it", "a", "abc" "bcX" "bcX"},
    };
    for (const Case& c : cases) {
        int target = 0;
        bool done = false;
        std::string log;
        Scheduler& s = scheduler();
        s.schedule([&](float) { log += 'a'; }, &target, 0, kForever, 0, false, "a");
        s.schedule(
            [&](float) {
                log += 'b';
                // Lets only the first run reschedule. In the cases where b lives on, it would
                // otherwise replace X in every frame before X had its turn.
                if (std::exchange(done, true)) return;
                // This is the last step of the call-back, because for key "b" it replaces the very
                // timer that is running.
                s.schedule([&](float) { log += 'X'; }, &target, 0, kForever, 0, false, c.key);
            },
            &target, 0, kForever, 0, false, "b");
        s.schedule([&](float) { log += 'c'; }, &target, 0, kForever, 0, false, "c");
        for (int i = 0; i < 3; ++i) s.updateTimers(kFrame);
        EXPECT_EQ(log, c.expected) << c.name;
        s.unscheduleAll();
    }
}

TEST_F(TimerCallBacks, TimersScheduledByACallBackStartNextFrame) {
    int target = 0;
    std::vector<std::string> log;
    int frame = 0;
    scheduler().schedule(
        [&](float) {
            // This outer call-back runs in frame 1 alone. There it adds "new" and puts a second
            // timer under its own key, which the end of the first one must not remove.
            log.push_back("once@" + std::to_string(frame));
            scheduler().schedule([&](float) { log.push_back("new@" + std::to_string(frame)); }, &target, 0, 0, 0, false,
                                 "new");
            // A one-shot may schedule its own key again: it is a fresh timer.
            if (frame == 1)
                scheduler().schedule([&](float) { log.push_back("again@" + std::to_string(frame)); }, &target, 0, 0, 0,
                                     false, "once");
        },
        &target, 0, 0, 0, false, "once");
    for (frame = 1; frame <= 3; ++frame) scheduler().updateTimers(kFrame);
    // Both additions wait for frame 2 and run in the order they were scheduled. Frame 3 adds
    // nothing, since each is a single-shot.
    EXPECT_EQ(log, (std::vector<std::string>{"once@1", "new@2", "again@2"}));
}

TEST_F(TimerCallBacks, ACallBackHoldingTheLastReferenceToItsNodeEndsCleanly) {
    int destroyed = 0;
    int calls = 0;
    {
        Ref<TrackedNode> n = TrackedNode::create(&destroyed);
        Node* raw = n.get();
        // The closure owns the node that is also its target, so after this block only the two
        // timers keep the node alive.
        scheduler().schedule([&calls, n](float) { ++calls; }, raw, 0, 0, 0, false, "once");
        // Its interval of 5 s is not reached in one frame; the step of 10 would make a wrong call
        // stand out in the count.
        scheduler().schedule([&calls, n](float) { calls += 10; }, raw, 5, kForever, 0, false, "later");
    }
    EXPECT_EQ(destroyed, 0);
    scheduler().updateTimers(kFrame);
    // The single-shot is finished after this one call and its closure lets go of the node.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(destroyed, 0) << "the second timer still holds the node";
    scheduler().unschedule("later", nullptr);  // not its target: nothing happens
    EXPECT_EQ(destroyed, 0);
    scheduler().unscheduleAll();  // the last hold goes; the node's destructor unschedules its own timers
    // Dropping the last Ref destroys the node straight away, with no drain, unlike removal from a
    // parent.
    EXPECT_EQ(destroyed, 1);
}

// Writes its name into a shared log on every update.
class UpdateRecorder : public Node {
public:
    // The constructor is private, so a recorder is always born inside a Ref.
    static Ref<UpdateRecorder> create(std::string name, std::string* log) {
        return Ref<UpdateRecorder>(new UpdateRecorder(std::move(name), log));
    }
    void update(float) override {
        *log_ += name_;
        if (onUpdate) onUpdate();
    }
    // Optional hook, run after the name is logged, through which a test can change the schedule in
    // the middle of an update pass.
    std::function<void()> onUpdate;

private:
    UpdateRecorder(std::string name, std::string* log) : name_(std::move(name)), log_(log) {}
    std::string name_;
    // Not owned; it has to outlive each update of the node.
    std::string* log_;
};

using NodeUpdates = ActionFixture;

TEST_F(NodeUpdates, RunInPriorityOrderThenArrival) {
    std::string log;
    auto a = UpdateRecorder::create("a", &log);
    auto b = UpdateRecorder::create("b", &log);
    auto c = UpdateRecorder::create("c", &log);
    auto d = UpdateRecorder::create("d", &log);
    scheduler().scheduleUpdate(a.get(), 5, false);
    scheduler().scheduleUpdate(b.get(), 0, false);
    scheduler().scheduleUpdate(c.get(), -1, false);
    scheduler().scheduleUpdate(d.get(), 0, false);
    scheduler().updateNodes(kFrame);
    // Lower numbers run first: c at −1, then b and d at 0 in order of arrival, then a at 5.
    EXPECT_EQ(log, "cbda");
    log.clear();
    scheduler().scheduleUpdate(a.get(), -2, false);  // a new priority moves it
    scheduler().scheduleUpdate(b.get(), 0, false);   // the same one keeps its place
    scheduler().updateNodes(kFrame);
    // Had scheduling b again moved it behind its equals, the end would read "db" and not "bd".
    EXPECT_EQ(log, "acbd");
}

TEST_F(NodeUpdates, ChangesFromInsideAnUpdateTakeEffectSafely) {
    std::string log;
    auto a = UpdateRecorder::create("a", &log);
    auto b = UpdateRecorder::create("b", &log);
    auto c = UpdateRecorder::create("c", &log);
    auto late = UpdateRecorder::create("L", &log);
    scheduler().scheduleUpdate(a.get(), 0, false);
    scheduler().scheduleUpdate(b.get(), 0, false);
    scheduler().scheduleUpdate(c.get(), 0, false);
    int frame = 0;
    b->onUpdate = [&] {
        // The changes are made once, in the first frame, so the second shows their lasting effect.
        if (frame != 1) return;
        scheduler().unscheduleUpdate(c.get());             // after b: skipped from now on
        scheduler().unscheduleUpdate(a.get());             // before b: already ran this frame
        scheduler().scheduleUpdate(late.get(), -5, false); // first in line, from the next frame
    };
    for (frame = 1; frame <= 2; ++frame) scheduler().updateNodes(kFrame);
    // In frame 1 a and b run and c is skipped though it was still due. L does not run in that
    // frame despite its priority of −5; in frame 2 it comes before b, and a is gone.
    EXPECT_EQ(log, "ab" "Lb");
}

TEST_F(NodeUpdates, NodeUpdatesAndTimersFollowTheSceneAndStopWithCleanup) {
    std::string log;
    auto n = UpdateRecorder::create("u", &log);
    n->scheduleUpdate();  // not in the scene yet: paused
    n->schedule([&](float) { log += 't'; }, 0, "timer");
    for (int i = 0; i < 2; ++i) {
        scheduler().updateTimers(kFrame);
        scheduler().updateNodes(kFrame);
    }
    EXPECT_EQ(log, "");
    // Entering the scene resumes both the timer and the update without scheduling them again.
    scene->addChild(n.get());
    scheduler().updateTimers(kFrame);
    scheduler().updateNodes(kFrame);
    EXPECT_EQ(log, "tu");
    // Without cleanup they stay scheduled but paused, so these steps add nothing to the log.
    scene->removeChild(n.get(), false);
    scheduler().updateTimers(kFrame);
    scheduler().updateNodes(kFrame);
    EXPECT_EQ(log, "tu");
    scene->addChild(n.get());
    scene->removeChild(n.get(), true);  // cleaned up: nothing of it stays scheduled
    EXPECT_FALSE(scheduler().isScheduled("timer", n.get()));
    scene->addChild(n.get());
    scheduler().updateTimers(kFrame);
    scheduler().updateNodes(kFrame);
    // Being back in the scene does not revive what the cleanup removed; the node would have to
    // schedule it anew.
    EXPECT_EQ(log, "tu");
}

TEST_F(NodeUpdates, ADestroyedNodeLeavesNothingScheduled) {
    std::string log;
    {
        auto n = UpdateRecorder::create("u", &log);
        scene->addChild(n.get());
        n->scheduleUpdate();
        n->scheduleOnce([&](float) { log += 't'; }, 0.5f, "later");
        n->removeFromParent(false);  // no cleanup; the node dies with its last reference
        // Lets go of the hold that the removal deferred, so that n is the last reference and the
        // node dies at the end of this block.
        engine->drainReleases();
    }
    // Sixty frames are a full second, well past the 0.5 s of "later", so a timer or update left
    // behind would have shown itself in the log.
    for (int i = 0; i < 60; ++i) {
        scheduler().updateTimers(kFrame);
        scheduler().updateNodes(kFrame);
    }
    EXPECT_EQ(log, "");
}

} // namespace
