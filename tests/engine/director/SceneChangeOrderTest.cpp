/*
 * Checks when scene changes take effect and in what order the scenes hear of them. A request to
 * the director is only stored; the next frame carries it out after the timers, or once a running
 * transition has ended. The table-driven test compares shared logs written by RecordingScene for
 * replace, push and pop, and the tests after it cover timers, the observer, ownership and bad
 * requests. Lengths are counted in frames of 1/60 s, plus one frame in which a change starts.
 */
#include "tests/engine/director/RecordingScene.h"
#include "tests/engine/director/TestEngine.h"

#include "engine/director/TransitionCrossFade.h"
#include "engine/director/TransitionFade.h"

#include <gtest/gtest.h>

#include <ostream>
#include <algorithm>
#include <array>
#include <functional>

namespace engine::testing {
namespace {

using Log = std::vector<std::string>;

// Wraps a scene in the named transition of 1 s, or leaves it bare.
Ref<Scene> wrap(const std::string& transition, Ref<Scene> scene) {
    // Any other name gives the scene back unwrapped.
    if (transition == "fade") return TransitionFade::create(1.0f, scene);
    if (transition == "crossfade") return TransitionCrossFade::create(1.0f, scene);
    return scene;
}

struct ChangeCase {
    const char* name;
    // Push B over A first (for pops).
    bool pushFirst;
    // Pops ignore the scene they are handed, but share this signature so that one test body can
    // run every case.
    std::function<void(Director&, Ref<Scene> b)> change;
    const char* transition;  // "", "fade", "crossfade"
    Log atStart;             // notifications on the frame the change takes effect
    Log atEnd;               // notifications when the transition ends (empty without one)
    // A function rather than a pointer, because the scenes don't exist yet when the table is
    // built.
    Scene* (*expectedTop)(Scene* a, Scene* b);
    size_t depth;
};

// Test names show the case, not its bytes.
void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

Scene* topA(Scene* a, Scene*) { return a; }
Scene* topB(Scene*, Scene* b) { return b; }

class SceneChangeOrder : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(SceneChangeOrder, NotificationsComeInTheDocumentedOrder) {
    const ChangeCase& c = GetParam();
    Log log;  // outlives the engine, whose teardown still notifies the scenes
    TestEngine e;
    Ref<RecordingScene> a = RecordingScene::create("A", log);
    Ref<RecordingScene> b = RecordingScene::create("B", log);
    e.director().runWithScene(a);
    EXPECT_EQ(log, (Log{"A.enter", "A.enterDone"})) << "the first scene starts at once";
    // The push needs a frame to take effect. The log is cleared afterwards, so the expected lists
    // hold just the change under test.
    if (c.pushFirst) {
        e.director().pushScene(b);
        e.frames(1);
    }
    log.clear();

    c.change(e.director(), wrap(c.transition, b));
    EXPECT_TRUE(log.empty()) << "nothing changes before the frame's scene-change point";
    e.frames(1);
    EXPECT_EQ(log, c.atStart);
    log.clear();

    if (*c.transition) {
        EXPECT_TRUE(e.director().isInTransition());
        // The transition runs for 60 frames after the one that started it. Checking after 59 and
        // again after one more pins its end to the exact frame.
        e.frames(59);
        EXPECT_TRUE(log.empty()) << "nothing more until the transition has run its second";
        EXPECT_TRUE(e.director().isInTransition());
        e.frames(1);
        EXPECT_FALSE(e.director().isInTransition());
        EXPECT_EQ(log, c.atEnd);
    }
    EXPECT_EQ(e.director().runningScene(), c.expectedTop(a.get(), b.get()));
    EXPECT_EQ(e.director().sceneStackDepth(), c.depth);
    log.clear();
    // A few idle frames show that no notification comes late or twice.
    e.frames(3);
    EXPECT_TRUE(log.empty());
}

void replace(Director& d, Ref<Scene> s) { d.replaceScene(std::move(s)); }
void push(Director& d, Ref<Scene> s) { d.pushScene(std::move(s)); }
void pop(Director& d, Ref<Scene>) { d.popScene(); }

// A replaced or popped scene gets a cleanup, but a covered one does not, as it stays on the stack
// to come back. With a transition the new scene enters at the start, and the old scene's exit and
// the new one's "enterDone" wait for the end.
INSTANTIATE_TEST_SUITE_P(
    Director, SceneChangeOrder,
    ::testing::Values(
        ChangeCase{"replace", false, replace, "",
                   {"A.exitStart", "A.exit", "A.cleanup", "B.enter", "B.enterDone"}, {}, topB, 1},
        ChangeCase{"replaceFade", false, replace, "fade",
                   {"B.enter"}, {"A.exitStart", "A.exit", "A.cleanup", "B.enterDone"}, topB, 1},
        ChangeCase{"replaceCrossFade", false, replace, "crossfade",
                   {"B.enter"}, {"A.exitStart", "A.exit", "A.cleanup", "B.enterDone"}, topB, 1},
        ChangeCase{"push", false, push, "",
                   {"A.exitStart", "A.exit", "B.enter", "B.enterDone"}, {}, topB, 2},
        ChangeCase{"pushFade", false, push, "fade",
                   {"B.enter"}, {"A.exitStart", "A.exit", "B.enterDone"}, topB, 2},
        ChangeCase{"pop", true, pop, "",
                   {"B.exitStart", "B.exit", "B.cleanup", "A.enter", "A.enterDone"}, {}, topA, 1}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST(Director, IncomingSceneRunsItsTimersWhileItFadesIn) {
    TestEngine e;
    Ref<Scene> a = Scene::create();
    Ref<Scene> b = Scene::create();
    e.director().runWithScene(a);
    int ticks = 0;
    b->schedule([&](float) { ++ticks; }, 0, "tick");
    e.director().replaceScene(TransitionFade::create(1.0f, b));
    e.frames(30);
    ASSERT_TRUE(e.director().isInTransition());
    // The first of the 30 frames runs its timers before the scene change, so the new scene can
    // tick in about 29. The limit of 28 leaves one frame of slack.
    EXPECT_GE(ticks, 28);
}

TEST(Director, PoppedSceneUnderneathResumesItsTimers) {
    TestEngine e;
    Ref<Scene> a = Scene::create();
    Ref<Scene> b = Scene::create();
    e.director().runWithScene(a);
    int ticks = 0;
    a->schedule([&](float) { ++ticks; }, 0, "tick");
    e.frames(2);
    int before = ticks;
    e.director().pushScene(b);
    e.frames(10);
    // The timer may fire in the frame of the push (timers come before the scene change).
    EXPECT_LE(ticks, before + 1) << "a covered scene is paused";
    // Counted again here because the frame of the push may have added a tick.
    int covered = ticks;
    e.director().popScene();
    e.frames(5);
    // The first of the five frames runs its timers before the pop takes effect, which leaves four
    // for the resumed scene.
    EXPECT_GE(ticks, covered + 4) << "popping resumes it, with its timers kept";
}

TEST(Director, ObserverHearsEachChangeWithItsKind) {
    TestEngine e;
    std::vector<std::pair<Scene*, std::string>> seen;
    e.director().setSceneObserver([&](Scene* s, const std::string& how) { seen.emplace_back(s, how); });
    Ref<Scene> a = Scene::create(), b = Scene::create(), c = Scene::create(), d = Scene::create();
    e.director().runWithScene(a);
    e.director().replaceScene(TransitionFade::create(0.5f, b));
    // A change of 0.5 s takes 30 frames and the one that starts it, so 40 frames leave it finished
    // before the next request.
    e.frames(40);
    e.director().replaceScene(TransitionCrossFade::create(0.5f, c));
    e.frames(40);
    e.director().pushScene(d);
    e.frames(1);
    e.director().popScene();
    e.frames(1);
    using Seen = std::vector<std::pair<Scene*, std::string>>;
    // The observer is given the scene that arrives, not the transition around it, and hears of a
    // change once. A pop names the scene that is uncovered.
    EXPECT_EQ(seen, (Seen{{a, "none"}, {b, "fade"}, {c, "crossfade"}, {d, "push"}, {c, "pop"}}));
}

TEST(Director, ChangesAskedDuringATransitionWaitForItsEnd) {
    Log log;  // outlives the engine, whose teardown still notifies the scenes
    TestEngine e;
    Ref<RecordingScene> a = RecordingScene::create("A", log);
    Ref<RecordingScene> b = RecordingScene::create("B", log);
    Ref<RecordingScene> c = RecordingScene::create("C", log);
    e.director().runWithScene(a);
    e.director().replaceScene(TransitionFade::create(1.0f, b));
    e.frames(10);
    // Asked in the middle of the fade, so it has to wait and must neither cut the fade short nor
    // get lost.
    e.director().replaceScene(c);
    e.frames(10);
    EXPECT_TRUE(e.director().isInTransition());
    EXPECT_EQ(std::count(log.begin(), log.end(), "C.enter"), 0);
    log.clear();
    // With the 20 frames before, this makes 61: one to start the fade and 60 to run it. The last
    // of them ends the fade and also carries out the waiting change, so both sets of notifications
    // land in this log.
    e.frames(41);
    EXPECT_EQ(log, (Log{"A.exitStart", "A.exit", "A.cleanup", "B.enterDone", "B.exitStart", "B.exit",
                        "B.cleanup", "C.enter", "C.enterDone"}));
    EXPECT_EQ(e.director().runningScene(), c.get());
}

TEST(Director, RunningSceneDuringATransitionIsTheTransitionAndBothItsScenesAreOnStage) {
    using OnStage = std::array<Scene*, 2>;
    TestEngine e;
    EXPECT_EQ(e.director().scenesOnStage(), (OnStage{nullptr, nullptr}));
    Ref<Scene> a = Scene::create(), b = Scene::create();
    e.director().runWithScene(a);
    EXPECT_EQ(e.director().scenesOnStage(), (OnStage{a.get(), nullptr}));
    // The test keeps its own handle so that the transition can still be questioned after the
    // director has let go of it.
    Ref<TransitionFade> fade = TransitionFade::create(1.0f, b);
    e.director().replaceScene(fade);
    e.frames(1);
    EXPECT_EQ(e.director().runningScene(), fade.get());
    EXPECT_TRUE(e.director().runningScene()->isTransition());
    EXPECT_EQ(fade->inScene(), b.get());
    EXPECT_EQ(fade->outScene(), a.get());
    EXPECT_EQ(e.director().scenesOnStage(), (OnStage{b.get(), a.get()})) << "the incoming scene in front";
    // Once the second is over, the new scene itself becomes the running one and the old one leaves
    // the stage.
    e.frames(60);
    EXPECT_EQ(e.director().runningScene(), b.get());
    EXPECT_EQ(e.director().scenesOnStage(), (OnStage{b.get(), nullptr}));
    EXPECT_EQ(fade->inScene(), nullptr) << "a finished transition holds no scene";
}

TEST(Director, ReplaceAskedFromATimerTakesEffectInThatFrame) {
    TestEngine e;
    Ref<Scene> a = Scene::create(), b = Scene::create();
    e.director().runWithScene(a);
    // Timers run ahead of the frame's scene-change point, so a request made in one is carried out
    // in the same frame.
    a->scheduleOnce([&](float) { e.director().replaceScene(b); }, 0, "go");
    e.frames(1);
    EXPECT_EQ(e.director().runningScene(), b.get());
}

TEST(Director, ReplacedSceneIsReleasedButPushedOneIsKept) {
    TestEngine e;
    Ref<Scene> a = Scene::create();
    Scene* rawA = a.get();
    // Moving the handle leaves the director as the only owner, so the count below shows just what
    // the stack holds.
    e.director().runWithScene(std::move(a));
    Ref<Scene> b = Scene::create();
    e.director().pushScene(b);
    e.frames(1);
    EXPECT_EQ(rawA->referenceCount(), 1) << "the stack keeps the covered scene";
    Ref<Scene> keep(rawA);
    // Replaces b, the scene on top. The covered scene beneath it is not touched.
    e.director().replaceScene(Scene::create());
    e.frames(1);
    EXPECT_EQ(b->referenceCount(), 1) << "only this test holds the replaced scene now";
}

TEST(Director, BadRequestsAreIgnored) {
    TestEngine e;
    setLogQuiet(true);
    Ref<Scene> a = Scene::create();
    e.director().runWithScene(a);
    e.director().replaceScene(nullptr);
    e.director().pushScene(nullptr);
    // A transition with no scene to bring in is turned down as well, not just a plain null.
    e.director().replaceScene(TransitionFade::create(1.0f, nullptr));
    // The frames give a wrongly accepted request the chance to take effect before the checks.
    e.frames(2);
    setLogQuiet(false);
    EXPECT_EQ(e.director().runningScene(), a.get());
    EXPECT_EQ(e.director().sceneStackDepth(), 1u);
}

TEST(Director, PoppingTheLastSceneEnds) {
    TestEngine e;
    e.director().runWithScene(Scene::create());
    // This leaves no scene to run, and the next frame, which carries out the pop, ends the
    // director.
    e.director().popScene();
    e.frames(1);
    EXPECT_TRUE(e.director().hasEnded());
}

} // namespace
} // namespace engine::testing
