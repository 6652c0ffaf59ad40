/*
 * Drives the game's screen routes through a running engine and checks where each way out leads, by
 * which transition, how long that takes and how deep the scene stack is afterwards. A case calls
 * start() for a fresh harness with one screen up, asks Routes to leave it, then moves the clock
 * and reads the screen name and the transitions noted by the director's observer. Routes is called
 * statically and works on whichever table is installed, so the old harness must go before another
 * is made. Other cases cover refusals, stages read from the store, and the table of builders
 * itself.
 */
#include "game/ScreenRoutes.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/Routes.h"
#include "game/shell/StoreKeys.h"
#include "tests/support/GameHarness.h"
#include "tests/support/StandInScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game::testing {
namespace {

// Every screen but the loading screen is a plain stand-in, so only the routes themselves are seen.
class ScreenRoutesTest : public ::testing::Test {
protected:
    void SetUp() override { restart(); }

    // A new engine for each case, so no scene of an earlier one stays on the stack.
    void restart() {
        // Assigning alone would build the new harness while the old one still lived, and two
        // engines must not exist together.
        harness.reset();
        harness = std::make_unique<test::GameHarness>();
        for (const char* name : {"SplashScene", "MainMenuScene", "SelectionScene", "OceanCleanScene", "SpaScene",
                                 "MakeupScene", "JigsawPuzzle"})
            standInFor(h().routes(), name);
        // The observer belongs to the director of this harness, so it has to be set again after
        // each restart.
        h().director().setSceneObserver([this](engine::Scene*, const std::string& transition) {
            transitions.push_back(transition);
        });
    }
    test::GameHarness& h() { return *harness; }

    // Leaves the named screen running and the transition list empty. The clear comes after the
    // step, so the change that brought the screen in is not counted as part of the case.
    void start(const std::string& screen) {
        restart();
        // The loading screen is built directly because its factory takes a destination; the other
        // screens are found by name.
        if (screen == "LoadingScene") h().run(LoadingScene::scene(0));
        else h().runScene(screen);
        h().step();
        transitions.clear();
    }
    // Lists the effects preloaded since the harness was made, in call order, so a caller
    // interested in one step must note the size beforehand.
    std::vector<std::string> preloaded() {
        std::vector<std::string> files;
        for (const auto& call : h().sound().calls())
            if (call.op == "preloadEffect") files.push_back(call.file);
        return files;
    }

    std::unique_ptr<test::GameHarness> harness;
    std::vector<std::string> transitions;
};

TEST_F(ScreenRoutesTest, EachWayOutLeadsToItsScreenWithItsTransitionAndItsTime) {
    struct Case {
        const char* below; // a screen left under the one that leaves, or null
        const char* from;
        Way way;
        int destination;
        const char* to;
        const char* recorded; // as the scene log names the change
        float seconds;
        // Puzzle is pushed over its caller, giving 2. Home and Restart from the puzzle must end at
        // 1, so the screen underneath may not be left behind.
        size_t stackAfter;
    };
    const Case cases[] = {
        {nullptr, "SplashScene", Way::Next, 0, "MainMenuScene", "fade", 1.0f, 1},
        {nullptr, "MainMenuScene", Way::Next, 0, "LoadingScene", "fade", 0.5f, 1},
        {nullptr, "OceanCleanScene", Way::Next, 0, "LoadingScene", "fade", 0.5f, 1},
        {nullptr, "SelectionScene", Way::Next, 0, "LoadingScene", "none", 0.0f, 1},
        {nullptr, "SpaScene", Way::Next, 0, "MakeupScene", "fade", 1.0f, 1},
        {nullptr, "MakeupScene", Way::Next, 0, "SpaScene", "fade", 1.0f, 1},
        {nullptr, "MakeupScene", Way::Puzzle, 0, "JigsawPuzzle", "push", 0.5f, 2},
        {"MakeupScene", "JigsawPuzzle", Way::Back, 0, "MakeupScene", "pop", 0.0f, 1},
        {"MakeupScene", "JigsawPuzzle", Way::Home, 0, "MainMenuScene", "fade", 1.0f, 1},
        {"MakeupScene", "JigsawPuzzle", Way::Restart, 0, "MakeupScene", "crossfade", 1.0f, 1},
        {nullptr, "OceanCleanScene", Way::Home, 0, "MainMenuScene", "fade", 1.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        start(c.below ? c.below : c.from);
        if (c.below) {
            // Pushed straight on the director, so the route under test starts from a stack of two.
            // This push is logged as well, hence the second clear.
            h().director().pushScene(h().routes().build(c.from));
            h().step();
            transitions.clear();
        }
        EXPECT_TRUE(Routes::leave(c.from, c.way, c.destination));
        h().step();
        // Brackets the duration: for 0.5 s the change must still run after one step and 0.4 s, and
        // be over 0.2 s later. A change of 0 s skips the first half.
        if (c.seconds > 0) {
            h().advance(c.seconds - 0.1);
            EXPECT_TRUE(h().director().isInTransition());
        }
        h().advance(0.2);
        EXPECT_FALSE(h().director().isInTransition());
        EXPECT_EQ(h().screenName(), c.to);
        EXPECT_EQ(h().director().sceneStackDepth(), c.stackAfter);
        // Comparing the whole list also catches a second, unwanted scene change.
        EXPECT_EQ(transitions, (std::vector<std::string>{c.recorded}));
    }
}

TEST_F(ScreenRoutesTest, TheLoadingScreenIsGivenItsDestinationAndLeadsByIt) {
    struct Case {
        const char* from;
        int given;
    };
    // No destination is passed here, so the number the loading screen holds must come from the
    // route of the screen being left.
    for (const Case& c : {Case{"MainMenuScene", 0}, Case{"OceanCleanScene", 1}, Case{"SelectionScene", 2}}) {
        start(c.from);
        Routes::leave(c.from, Way::Next);
        // Outlasts the 0.5 s fade, the longest of these three changes.
        h().advance(0.6);
        auto* loading = dynamic_cast<LoadingScene*>(h().findByName("LoadingScene"));
        ASSERT_NE(loading, nullptr) << c.from;
        EXPECT_EQ(loading->destination(), c.given) << c.from;
    }

    struct Leaving {
        int destination;
        const char* to;
        size_t preloads;
        const char* firstPreload;
        const char* music;
    };
    // The destination handed to leave() decides, although start() built the screen with 0. A
    // number outside the range, -3, leads where 2 does.
    const Leaving leaving[] = {
        {0, "OceanCleanScene", 0, "", ""},
        {1, "SelectionScene", 15, "mfx/pimplepop.mp3", ""},
        {2, "SpaScene", 10, "mfx/bar.mp3", "mfx/gp.mp3"},
        {-3, "SpaScene", 10, "mfx/bar.mp3", "mfx/gp.mp3"},
    };
    for (const Leaving& c : leaving) {
        start("LoadingScene");
        // The start may have preloaded effects too, so just the growth is counted and
        // files[before] is the first new one.
        size_t before = preloaded().size();
        // Silences what the start may have begun, so music found afterwards was started by
        // leaving.
        h().sound().stopBackgroundMusic();
        EXPECT_TRUE(Routes::leave("LoadingScene", Way::Next, c.destination));
        h().advance(0.6);
        EXPECT_EQ(h().screenName(), c.to) << c.destination;
        std::vector<std::string> files = preloaded();
        // Must be an ASSERT: a shorter list would make the index below run past its end.
        ASSERT_EQ(files.size() - before, c.preloads) << c.destination;
        if (c.preloads) {
            EXPECT_EQ(files[before], c.firstPreload) << c.destination;
        }
        EXPECT_EQ(h().sound().music(), c.music) << c.destination;
    }
}

TEST_F(ScreenRoutesTest, ARouteToAScreenNotInTheGameYetKeepsThePlayerWhereTheyAre) {
    harness.reset(); // one engine at a time
    test::GameHarness fresh;
    // A null builder keeps the name from counting as a screen: has() is false and build() gives
    // null.
    fresh.routes().addScreen("MakeupScene", nullptr); // as if the game had no makeup screen yet
    fresh.runScene("MainMenuScene");
    fresh.step();
    ASSERT_FALSE(fresh.routes().has("MakeupScene"));
    // True means that the route was found, not that the screen changed.
    EXPECT_TRUE(Routes::leave("MainMenuScene", Way::Restart));
    fresh.advance(1.5);
    EXPECT_EQ(fresh.screenName(), "MainMenuScene");
    EXPECT_FALSE(fresh.director().isInTransition());
    EXPECT_EQ(fresh.routes().build("MakeupScene"), nullptr);
}

TEST_F(ScreenRoutesTest, AWayOutTheScreenDoesNotHaveChangesNothing) {
    start("SelectionScene");
    EXPECT_FALSE(Routes::leave("SelectionScene", Way::Back));
    // The name passed in is what is looked up, not the running screen, so other screens can be
    // asked about from here.
    EXPECT_FALSE(Routes::leave("SpaScene", Way::Puzzle));
    EXPECT_FALSE(Routes::leave("NoSuchScene", Way::Next));
    h().advance(1.0);
    EXPECT_EQ(h().screenName(), "SelectionScene");
    EXPECT_TRUE(transitions.empty());
}

TEST_F(ScreenRoutesTest, TheStoredSceneNamesTheStageAndWhereTheNextButtonLeads) {
    struct Case {
        const char* stored;
        Stage stage;
        const char* after; // the screen after the next button; the makeup stand-in runs before it
    };
    const Case cases[] = {
        {"SpaScene", Stage::Spa, "MakeupScene"},  {"MakeupScene", Stage::Makeup, "SpaScene"},
        {"FinalScene", Stage::Final, "MakeupScene"}, {"", Stage::None, "MakeupScene"},
        {"OceanCleanScene", Stage::None, "MakeupScene"},
    };
    for (const Case& c : cases) {
        start("MakeupScene");
        // Set after start(), which replaces the harness, and before stage() reads it.
        h().store().setString(keys::kScene, c.stored);
        EXPECT_EQ(Routes::stage(), c.stage) << c.stored;
        bool routed = Routes::leaveStage(Way::Next);
        // Final and None have no next route. The makeup screen's name alone would not show this,
        // since the Spa case also ends on a makeup screen.
        EXPECT_EQ(routed, c.stage == Stage::Spa || c.stage == Stage::Makeup) << c.stored;
        h().advance(1.2);
        EXPECT_EQ(h().screenName(), c.after) << c.stored;
    }
}

TEST_F(ScreenRoutesTest, WithoutATableTheWaysOutGoNowhere) {
    start("SplashScene");
    Routes::uninstall(&h().routes());
    EXPECT_FALSE(Routes::leave("SplashScene", Way::Next));
    EXPECT_FALSE(Routes::leaveStage(Way::Next));
    EXPECT_EQ(Routes::stage(), Stage::None);
    h().advance(1.5);
    EXPECT_EQ(h().screenName(), "SplashScene");
    // Installing the same table again must bring its routes back.
    h().routes().install();
    EXPECT_TRUE(Routes::leave("SplashScene", Way::Next));
}

TEST_F(ScreenRoutesTest, TheProgramCanBuildEveryScreenButTheOnesNotInTheGameYet) {
    // A table of its own, never installed, so changing its builders leaves the harness's routes
    // alone.
    ScreenRoutes routes;
    std::vector<std::string> names = routes.names();
    EXPECT_EQ(names, (std::vector<std::string>{"JigsawPuzzle", "LoadingScene", "MainMenuScene", "MakeupScene",
                                               "OceanCleanScene", "SelectionScene", "SpaScene", "SplashScene"}));
    EXPECT_EQ(routes.startOf("JigsawPuzzle"), ScreenRoutes::Start::OverMainMenu);
    EXPECT_EQ(routes.startOf("SpaScene"), ScreenRoutes::Start::Alone);
    // Registering a name again replaces its builder, so a screen can be taken out and put back.
    routes.addScreen("MakeupScene", nullptr);
    EXPECT_FALSE(routes.has("MakeupScene"));
    routes.addScreen("MakeupScene", [] { return engine::Scene::create(); });
    EXPECT_TRUE(routes.has("MakeupScene"));
}

} // namespace
} // namespace game::testing
