/*
 * Runs an engine frame by frame and checks what a frame does: timers, scene change, drawing,
 * saving the store and releasing removed nodes. A recording renderer keeps the draws of each
 * frame, so the look of fades can be checked as colours and corners without a window. The tests
 * count in frames of 1/60 s, and a transition needs one frame to start before its own time begins
 * to run. The last tests send touches around a transition to see which scene hears them.
 */
#include "tests/engine/director/TestEngine.h"

#include "engine/director/TransitionCrossFade.h"
#include "engine/director/TransitionFade.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include <ostream>

namespace engine::testing {
namespace {

struct RecordingEngine {
    RecordingEngine() : e(std::unique_ptr<Renderer>(renderer = new RecordingRenderer)) {}
    // The engine owns the renderer, and this pointer only looks at it, so it is good for as long
    // as e lives. It is declared before e because the initialiser of e assigns it.
    RecordingRenderer* renderer;
    TestEngine e;
};

using Draw = RecordingRenderer::Draw;

// A scene holding one full-window picture of a colour.
Ref<Scene> coloredScene(Color4B color, const std::string& name) {
    // A 640 by 960 picture centred at (320, 480) covers the window exactly. The name becomes the
    // texture's path, by which the tests tell the scenes apart.
    Ref<Scene> scene = Scene::create();
    Ref<Sprite> picture = solidSprite(640, 960, color, name);
    picture->setPosition(320, 480);
    scene->addChild(picture.get());
    return scene;
}

TEST(DirectorFrame, DrawsTheRunningSceneOnBlack) {
    RecordingEngine r;
    r.e.director().runWithScene(coloredScene({255, 0, 0, 255}, "red"));
    r.e.frames(1);
    ASSERT_EQ(r.renderer->frames.size(), 1u);
    const auto& frame = r.renderer->frames[0];
    EXPECT_EQ(frame.clear, (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(frame.windowSize, (Size{640, 960}));
    ASSERT_EQ(frame.draws.size(), 1u);
    EXPECT_EQ(frame.draws[0].texture->path(), "red");
    EXPECT_EQ(r.renderer->endedFrames, 1);
}

TEST(DirectorFrame, StoppedAnimationAdvancesAndDrawsNothing) {
    RecordingEngine r;
    Ref<Scene> scene = Scene::create();
    r.e.director().runWithScene(scene);
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, 0, "tick");
    r.e.frames(2);
    r.e.director().stopAnimation();
    EXPECT_FALSE(r.e.director().isAnimating());
    r.e.director().replaceScene(Scene::create());
    // These ten frames must leave no trace: no tick, no drawing, no frame counted, and the
    // replacement asked for above stays pending.
    r.e.frames(10);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(r.renderer->frames.size(), 2u);
    EXPECT_EQ(r.e.director().frameCount(), 2u);
    EXPECT_EQ(r.e.director().runningScene(), scene.get()) << "scene changes wait as well";
    r.e.director().startAnimation();
    r.e.frames(3);
    EXPECT_EQ(ticks, 3) << "timers come before the scene change, then the scene is gone";
    EXPECT_EQ(r.renderer->frames.size(), 5u);
    EXPECT_NE(r.e.director().runningScene(), scene.get());
    // Only the 2 + 3 frames that ran add time. The ten stopped ones would have brought the total
    // to 15/60 s.
    EXPECT_NEAR(r.e.director().totalTime(), 5.0 / 60.0, 1e-6);
}

TEST(DirectorFrame, EndStopsTheWorldAfterThisFrame) {
    RecordingEngine r;
    Ref<Scene> scene = Scene::create();
    r.e.director().runWithScene(scene);
    int ticks = 0;
    scene->schedule([&](float) {
        // The third tick asks for the end, so of the ten frames requested seven pass without a
        // tick or a drawing.
        if (++ticks == 3) r.e.director().end();
    }, 0, "tick");
    r.e.frames(10);
    EXPECT_TRUE(r.e.director().hasEnded());
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(r.renderer->frames.size(), 3u) << "the frame that asked to end is still drawn";
}

TEST(DirectorFrame, StoreIsSavedAtTheEndOfAFrame) {
    TestEngine e;
    e.director().runWithScene(Scene::create());
    e->store().setInt("score", 3);
    // Setting a value only marks the store as changed. The save waits for the end of the frame.
    EXPECT_TRUE(e->store().isDirty());
    e.frames(1);
    EXPECT_FALSE(e->store().isDirty());
}

TEST(DirectorFrame, RemovedNodesAreReleasedWithinTheFrame) {
    TestEngine e;
    Ref<Scene> scene = Scene::create();
    e.director().runWithScene(scene);
    Ref<Node> child = Node::create();
    scene->addChild(child.get());
    Node* raw = child.get();
    // Gives up the test's own handle, so the scene's reference is the only one left when the node
    // is removed.
    child = nullptr;
    raw->removeFromParent();
    // This handle keeps the node alive past the frame so that its count can still be read.
    // Together with the release that is put off it makes 2, and after the frame only this one is
    // left.
    Ref<Node> watch(raw);
    EXPECT_EQ(raw->referenceCount(), 2) << "removal defers the release";
    e.frames(1);
    EXPECT_EQ(raw->referenceCount(), 1);
}

// What a fade shows at a progress: which scene's picture, and the black veil's alpha.
struct FadeFrame {
    int framesAfterStart;
    const char* shown;
    uint8_t veilAlpha;  // 0: no veil drawn
};

// Test names show the case, not its bytes.
void PrintTo(const FadeFrame& f, std::ostream* out) { *out << f.framesAfterStart << " frames in"; }

class FadeDrawing : public ::testing::TestWithParam<FadeFrame> {};

TEST_P(FadeDrawing, OldSceneDarkensThenNewOneBrightens) {
    const FadeFrame& f = GetParam();
    RecordingEngine r;
    r.e.director().runWithScene(coloredScene({255, 0, 0, 255}, "red"));
    r.e.director().replaceScene(TransitionFade::create(1.0f, coloredScene({0, 0, 255, 255}, "blue")));
    // The extra frame is the one in which the change takes effect, so case 0 looks at a progress
    // of 0.
    r.e.frames(1 + f.framesAfterStart);
    const auto& draws = r.renderer->frames.back().draws;
    ASSERT_FALSE(draws.empty());
    // A fade draws one scene at a time: the old one until halfway, then the new one.
    EXPECT_EQ(draws[0].texture->path(), f.shown);
    EXPECT_EQ(draws[0].quad.bl.color, (Color4B{255, 255, 255, 255})) << "the scene itself is drawn as is";
    if (f.veilAlpha == 0) {
        EXPECT_EQ(draws.size(), 1u);
        return;
    }
    ASSERT_EQ(draws.size(), 2u);
    const Draw& veil = draws[1];
    EXPECT_EQ(veil.texture, nullptr);
    EXPECT_EQ(veil.quad.bl.color, (Color4B{0, 0, 0, f.veilAlpha}));
    EXPECT_EQ(veil.quad.bl.x, 0);
    EXPECT_EQ(veil.quad.bl.y, 0);
    EXPECT_EQ(veil.quad.tr.x, 640);
    EXPECT_EQ(veil.quad.tr.y, 960);
}

// The fade lasts 60 frames. In the first half the veil's alpha is 255 * 2 * progress, so frame 12
// gives 255 * 2 * 0.2 = 102. In the second half it is 255 * 2 * (1 - progress), so frame 50 gives
// 85. At frame 30 the veil is opaque and the new scene is already the one beneath it, which hides
// the switch.
INSTANTIATE_TEST_SUITE_P(DirectorFrame, FadeDrawing,
                         ::testing::Values(FadeFrame{0, "red", 0}, FadeFrame{12, "red", 102},
                                           FadeFrame{20, "red", 170}, FadeFrame{30, "blue", 255},
                                           FadeFrame{40, "blue", 170}, FadeFrame{50, "blue", 85},
                                           FadeFrame{60, "blue", 0}));

TEST(DirectorFrame, CrossFadeLaysAPictureOfTheNewSceneOverTheOld) {
    RecordingEngine r;
    r.e.director().runWithScene(coloredScene({255, 0, 0, 255}, "red"));
    r.e.director().replaceScene(TransitionCrossFade::create(1.0f, coloredScene({0, 0, 255, 255}, "blue")));
    r.e.frames(1 + 15);
    const auto& draws = r.renderer->frames.back().draws;
    // The old scene goes to the window, the new one into an off-screen picture, and that picture
    // is then laid over the old scene.
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].texture->path(), "red");
    EXPECT_FALSE(draws[0].intoTarget);
    EXPECT_EQ(draws[1].texture->path(), "blue");
    EXPECT_TRUE(draws[1].intoTarget) << "the new scene is drawn as is into the picture";
    EXPECT_EQ(draws[1].quad.tl.color, (Color4B{255, 255, 255, 255}));
    EXPECT_EQ(draws[2].texture->path(), "cross-fade");
    EXPECT_FALSE(draws[2].intoTarget);
    // Frame 15 of 60 is a quarter of the way, and 255 * 0.25 = 63.75 rounds to 64.
    EXPECT_EQ(draws[2].quad.tl.color, (Color4B{64, 64, 64, 64})) << "premultiplied: all four channels scale";
    EXPECT_EQ(draws[2].quad.tr.x, 640);
    EXPECT_EQ(draws[2].quad.tr.y, 960);
    // Each drawing into a target must also have been closed, or later draws would miss the window.
    EXPECT_EQ(r.renderer->targetDepth, 0);
    // 15 + 45 frames complete the second, after which the scene is drawn directly, with no picture
    // in between.
    r.e.frames(45);
    ASSERT_EQ(r.renderer->frames.back().draws.size(), 1u);
    EXPECT_EQ(r.renderer->frames.back().draws[0].texture->path(), "blue");
}

TEST(DirectorFrame, FadeToAnotherColour) {
    RecordingEngine r;
    r.e.director().runWithScene(Scene::create());
    r.e.director().replaceScene(TransitionFade::create(1.0f, Scene::create(), Color3B{255, 255, 255}));
    r.e.frames(1 + 30);
    // Both scenes are empty, so the veil is the only draw. Halfway through it is opaque in the
    // chosen colour.
    const auto& draws = r.renderer->frames.back().draws;
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].quad.br.color, (Color4B{255, 255, 255, 255}));
}

TEST(DirectorFrame, ZeroLengthTransitionIsAPlainChange) {
    TestEngine e;
    Ref<Scene> b = Scene::create();
    e.director().runWithScene(Scene::create());
    e.director().replaceScene(TransitionFade::create(0.0f, b));
    // One frame is enough: with no time to run, the transition must not hold the stage or leave
    // touches switched off.
    e.frames(1);
    EXPECT_FALSE(e.director().isInTransition());
    EXPECT_EQ(e.director().runningScene(), b.get());
    EXPECT_TRUE(e.events().isEnabled());
}

// --- Touches during a transition

struct Touched {
    int began = 0, ended = 0, cancelled = 0;
};

// The callbacks keep a reference to t, so it must live as long as touches can reach the scene. An
// engine must exist before the call, because the listener is added through Engine::current().
Ref<Scene> touchableScene(Touched& t) {
    Ref<Scene> scene = Scene::create();
    auto l = EventListenerTouchOneByOne::create();
    // Returning true claims the touch. Without it the end or cancel of the same touch would not be
    // passed to this listener.
    l->onTouchBegan = [&t](const Touch&) { ++t.began; return true; };
    l->onTouchEnded = [&t](const Touch&) { ++t.ended; };
    l->onTouchCancelled = [&t](const Touch&) { ++t.cancelled; };
    Engine::current().eventDispatcher().addListenerWithSceneGraphPriority(l, scene.get());
    return scene;
}

TEST(DirectorFrame, NoTouchesWhileATransitionRuns) {
    TestEngine e;
    Touched oldScene, newScene;
    e.director().runWithScene(touchableScene(oldScene));
    e.director().replaceScene(TransitionFade::create(1.0f, touchableScene(newScene)));
    e.frames(1);
    EXPECT_FALSE(e.events().isEnabled());
    e.tap({100, 100});
    // Taps are tried at the start and again about halfway, when the new scene is already showing,
    // and neither scene may hear them.
    e.frames(30);
    e.tap({100, 100});
    EXPECT_EQ(oldScene.began + newScene.began, 0);
    e.frames(30);
    EXPECT_TRUE(e.events().isEnabled());
    e.tap({100, 100});
    EXPECT_EQ(oldScene.began, 0);
    EXPECT_EQ(newScene.began, 1);
    EXPECT_EQ(newScene.ended, 1);
}

TEST(DirectorFrame, FingerDownWhenATransitionStartsIsCancelled) {
    TestEngine e;
    Touched oldScene, newScene;
    e.director().runWithScene(touchableScene(oldScene));
    // The finger goes down and stays down while the transition starts.
    e.events().touchBegan({10, 10});
    e.director().replaceScene(TransitionCrossFade::create(0.5f, touchableScene(newScene)));
    e.frames(1);
    // The old scene has had its cancel by now, so lifting the finger must not reach it as a normal
    // end.
    e.events().touchEnded({10, 10});
    EXPECT_EQ(oldScene.began, 1);
    EXPECT_EQ(oldScene.cancelled, 1);
    EXPECT_EQ(oldScene.ended, 0);
}

} // namespace
} // namespace engine::testing
