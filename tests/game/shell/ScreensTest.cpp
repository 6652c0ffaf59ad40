/*
 * Follows the splash and loading screens to their successors and checks that a leaving screen
 * refuses a second change. The fixture registers plain screens for the destinations and records
 * what the director's observer reports, so a test steps simulated time and then compares the
 * running screen's name and the last recorded transition. Delays run before fades, so steps are
 * sized to land just before a change, just after it, or past the fade.
 */
#include "ShellTestBase.h"
#include "tests/support/StandInScreen.h"

#include "engine/director/TransitionFade.h"
#include "engine/scene/Sprite.h"
#include "game/ScreenRoutes.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/SceneFlow.h"
#include "game/shell/SplashScene.h"
#include "game/shell/StoreKeys.h"

#include <vector>

namespace game::testing {
namespace {

struct SceneChange {
    std::string screen;
    std::string transition;
};

class ScreensTest : public ShellTest {
protected:
    void SetUp() override {
        // The base SetUp creates the harness whose routes and director are used below, so it has
        // to run first.
        ShellTest::SetUp();
        for (const char* name : {"MainMenuScene", "OceanCleanScene", "SelectionScene", "SpaScene"}) standInFor(harness().routes(), name);
        // The observer keeps a bare this. That holds because TearDown destroys the engine before
        // the fixture's vector goes.
        engine().director().setSceneObserver([this](engine::Scene* s, const std::string& transition) {
            changes.push_back({s ? s->screenName() : "", transition});
        });
    }
    std::string screen() { return running() ? running()->screenName() : ""; }
    std::vector<SceneChange> changes;
};

TEST_F(ScreensTest, SplashHandsOverAfterFourAndAHalfSecondsWhateverIsTapped) {
    store().setBool(keys::kMfxOff, true);
    store().setBool(keys::kWasInGamePlay, true);
    run(SplashScene::scene());
    EXPECT_EQ(screen(), "SplashScene");
    EXPECT_FALSE(store().getBool(keys::kWasInGamePlay));
    EXPECT_TRUE(store().contains(keys::kHasPlayed));
    // Its music plays once, straight through the sound engine, even with music switched off.
    EXPECT_EQ(sound().music(), "mfx/load.mp3");
    EXPECT_FALSE(sound().musicLoops());
    EXPECT_FALSE(sound().isMusicPaused());

    // A tap or back key that cut the splash short would show in the two checks after this loop.
    for (int i = 0; i < 4; ++i) {
        tap(320, 480);
        backKey();
        step(1.0f);
    }
    EXPECT_EQ(screen(), "SplashScene");
    EXPECT_FALSE(engine().director().isInTransition());
    step(0.45f);
    EXPECT_TRUE(engine().director().isInTransition());
    step(1.1f);
    EXPECT_EQ(screen(), "MainMenuScene");
    // Calling back() on an empty vector is undefined, hence the assert.
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().transition, "fade");
}

TEST_F(ScreensTest, LoadingFramesCycleEveryFourTenthsAndTheSceneChangesAtThreeSeconds) {
    run(LoadingScene::scene(1));
    auto* loading = dynamic_cast<LoadingScene*>(running()->childByName("LoadingScene"));
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(countMessages("hideBannerAd"), 1u);
    EXPECT_EQ(countMessages("showNativeAd"), 1u);
    std::vector<int> frames;
    for (int i = 0; i < 8; ++i) {
        // The first sample is taken before time moves, so sample i belongs to i * 0.4 s and the
        // eighth to 2.8 s.
        if (i) step(0.4f);
        frames.push_back(loading->loadingFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 1, 2, 3, 1, 2}));
    step(0.18f); // the eighth frame shows until the change at 3.0 s
    EXPECT_EQ(screen(), "LoadingScene");
    EXPECT_EQ(countMessages("dismissNativeAd"), 0u);
    // From 2.98 s this crosses 3.0 s. The ads swap as the fade starts, not when it ends.
    step(0.05f);
    EXPECT_EQ(countMessages("dismissNativeAd"), 1u);
    EXPECT_EQ(countMessages("showBannerAd"), 1u);
    EXPECT_TRUE(engine().director().isInTransition());
    step(0.6f);
    EXPECT_EQ(screen(), "SelectionScene");
    EXPECT_EQ(changes.back().transition, "fade");
}

TEST_F(ScreensTest, LoadingDestinationsAndTheirMusic) {
    struct Case {
        int destination;
        const char* next;
        bool startsGameMusic;
    };
    // 7 has no screen of its own and ends at the spa like 2.
    const Case cases[] = {{0, "OceanCleanScene", false}, {1, "SelectionScene", false},
                          {2, "SpaScene", true}, {7, "SpaScene", true}};
    for (const Case& c : cases) {
        // Restarting the menu track keeps the game music of case 2 from passing for that of case
        // 7.
        sound().stopBackgroundMusic();
        sound().playBackgroundMusic("mfx/menu.mp3", true);
        engine().director().replaceScene(LoadingScene::scene(c.destination));
        step(3.6f);
        EXPECT_EQ(screen(), c.next) << c.destination;
        EXPECT_EQ(sound().music(), c.startsGameMusic ? "mfx/gp.mp3" : "mfx/menu.mp3") << c.destination;
    }
}

TEST_F(ScreensTest, AScreenLeavesOnceWhateverAsksSecond) {
    run(harness().routes().build("OceanCleanScene"));
    engine::Ref<engine::Scene> menu = harness().routes().build("MainMenuScene");
    EXPECT_TRUE(SceneFlow::replaceScene(engine::TransitionFade::create(1.0f, menu)));
    // The leaving screen's own timer fires during the fade: it must not queue a second change.
    step(0.5f);
    EXPECT_FALSE(SceneFlow::replaceScene(LoadingScene::scene(1)));
    EXPECT_FALSE(SceneFlow::popScene());
    step(2.0f);
    EXPECT_EQ(screen(), "MainMenuScene");
    // One record for the first screen and one for the menu; the refused calls added none.
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_TRUE(SceneFlow::replaceScene(harness().routes().build("SelectionScene")));
}

} // namespace
} // namespace game::testing
