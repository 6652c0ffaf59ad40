// The real program, headless, through the title screen and the character selection: what it
// shows (scenes.jsonl), what it tells the app's other half (messages.jsonl), what it plays
// (sounds.jsonl) and what it stores (the settings file in its data folder).

#include "engine/store/KeyValueStore.h"
#include "game/ScreenRoutes.h"
#include "game/shell/StoreKeys.h"
#include "tests/support/ScriptedRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

class MenusFlowTest : public ::testing::Test {
protected:
    // Settings as an earlier run would have left them.
    void presetStore(const std::function<void(engine::KeyValueStore&)>& write) {
        engine::KeyValueStore store(program.settingsFile());
        write(store);
        ASSERT_TRUE(store.flush());
    }
    int countMessages(const std::string& method, const std::string& event = {}) const {
        return int(program.messageTimes(method, event).size());
    }
    engine::KeyValueStore storedSettings() const { return engine::KeyValueStore(program.settingsFile()); }

    test::ScriptedRun program;
};

TEST_F(MenusFlowTest, FromTheStartThroughTheTitleScreenToTheOceansLoadingScreen) {
    test::ProgramRun run = program.playText("wait 5.7\n"
                                            "tap 500 120   # play\n"
                                            "wait 1\n"
                                            "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(program.sceneChanges(),
              (std::vector<std::string>{"SplashScene/none", "MainMenuScene/fade", "LoadingScene/fade"}));
    std::vector<json> scenes = program.records("scenes.jsonl");
    EXPECT_NEAR(scenes[1]["time"].get<double>(), 4.5, 0.05);

    // A first start: no interstitial, no prompt; the banner, the visit and the play button are told.
    EXPECT_EQ(countMessages("showAppLovinInterstitial"), 0);
    EXPECT_EQ(countMessages("loadAdMobBanner"), 1);
    EXPECT_EQ(countMessages("logEvent", "MainMenu"), 1);
    EXPECT_EQ(countMessages("logEvent", "Play Button Clicked"), 1);
    EXPECT_EQ(countMessages("hideBannerAd"), 1);

    bool menuMusic = false;
    for (const json& s : program.records("sounds.jsonl"))
        menuMusic = menuMusic || (s["op"] == "playMusic" && s["file"] == "mfx/menu.mp3" && s["loop"] == true);
    EXPECT_TRUE(menuMusic);
}

TEST_F(MenusFlowTest, TheSelectionStoresTheChosenCharacterAndCutsToTheSpasLoadingScreen) {
    test::ProgramRun run = program.playText("wait 1\n"
                                            "tap 520 360   # next\n"
                                            "wait 0.5\n"
                                            "key back      # ignored here\n"
                                            "tap 320 280   # the second mermaid\n"
                                            "tap 320 280   # too late: the choice is made\n"
                                            "wait 0.5\n"
                                            "quit\n",
                                            {"--scene", "SelectionScene"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(program.sceneChanges(), (std::vector<std::string>{"SelectionScene/none", "LoadingScene/none"}));
    std::vector<json> scenes = program.records("scenes.jsonl");
    ASSERT_EQ(scenes.size(), 2u);
    // The first tap lands about 1.53 s in (down, a frame, up); the loading screen follows 0.15 s later.
    EXPECT_NEAR(scenes[1]["time"].get<double>(), 1.0 + 1.0 / 30 + 0.5 + 1.0 / 60 + 1.0 / 60 + 0.15, 0.04);
    EXPECT_EQ(storedSettings().getInt(game::keys::kCharacter), 2);
    EXPECT_EQ(countMessages("hideBannerAd"), 1);
    EXPECT_EQ(countMessages("showNativeAd"), 1);

    int stops = 0;
    for (const json& s : program.records("sounds.jsonl")) stops += s["op"] == "stopAllEffects";
    EXPECT_EQ(stops, 1);
}

// The whole road: splash, title, play, the ocean clean-up (skipped: an earlier visit makes the skip
// button show), the character selection, and the hand-over to the spa's loading screen.
TEST_F(MenusFlowTest, FromTheStartToTheCharacterSelectionsHandOver) {
    if (!game::ScreenRoutes().has("OceanCleanScene")) GTEST_SKIP() << "the ocean clean-up is not in the game yet";
    presetStore([](engine::KeyValueStore& s) { s.setBool(game::keys::kOceanScenePlayed, true); });
    test::ProgramRun run = program.playText("wait 5.7\n"
                                            "tap 500 120   # play\n"
                                            "wait 4\n"
                                            "tap 590 800   # skip the clean-up\n"
                                            "wait 4.5\n"
                                            "tap 320 280   # the first mermaid\n"
                                            "wait 0.5\n"
                                            "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(program.sceneChanges(),
              (std::vector<std::string>{"SplashScene/none", "MainMenuScene/fade", "LoadingScene/fade",
                                        "OceanCleanScene/fade", "LoadingScene/fade", "SelectionScene/fade",
                                        "LoadingScene/none"}));
    engine::KeyValueStore settings = storedSettings();
    EXPECT_EQ(settings.getInt(game::keys::kCharacter), 1);
    EXPECT_TRUE(settings.getBool(game::keys::kWasInGamePlay));
    EXPECT_EQ(countMessages("logEvent", "Play Button Clicked"), 1);
}

} // namespace
