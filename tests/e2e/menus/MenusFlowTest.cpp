// The real program, headless, through the title screen and the character selection: what it
// shows (scenes.jsonl), what it tells the app's other half (messages.jsonl), what it plays
// (sounds.jsonl) and what it stores (the settings file in its data folder).

#include "engine/store/KeyValueStore.h"
#include "game/ScreenRoutes.h"
#include "game/shell/StoreKeys.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/JsonLines.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class MenusFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "coral-menus-e2e-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        fs::create_directories(folder / "data");
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Settings as an earlier run would have left them.
    void presetStore(const std::function<void(engine::KeyValueStore&)>& write) {
        engine::KeyValueStore store((folder / "data" / "CoralParlour.plist").string());
        write(store);
        ASSERT_TRUE(store.flush());
    }

    test::ProgramRun play(const std::string& script, std::vector<std::string> extra = {}) {
        std::ofstream(folder / "script.txt") << script;
        std::vector<std::string> args = {"--headless", "--seed", "5", "--resources", CORAL_TEST_RESOURCE_DIR,
                                         "--data-dir", (folder / "data").string(), "--out",
                                         (folder / "out").string(), "--script", (folder / "script.txt").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return test::ProgramRun::run(std::string(CORAL_BINARY_DIR) + "/app/coral-parlour", args);
    }

    std::vector<json> records(const std::string& file) const { return test::readJsonLines(folder / "out" / file); }
    // "SplashScene/none", "MainMenuScene/fade", ...
    std::vector<std::string> sceneChanges() const {
        std::vector<std::string> out;
        for (const json& r : records("scenes.jsonl"))
            out.push_back(r["scene"].get<std::string>() + "/" + r["transition"].get<std::string>());
        return out;
    }
    int countMessages(const std::string& method, const std::string& event = {}) const {
        int n = 0;
        for (const json& r : records("messages.jsonl")) {
            if (r["method"] != method) continue;
            if (!event.empty() && r["args"].value("Event Name", "") != event) continue;
            ++n;
        }
        return n;
    }
    engine::KeyValueStore storedSettings() const {
        return engine::KeyValueStore((folder / "data" / "CoralParlour.plist").string());
    }

    fs::path folder;
};

TEST_F(MenusFlowTest, FromTheStartThroughTheTitleScreenToTheOceansLoadingScreen) {
    test::ProgramRun run = play("wait 5.7\n"
                                "tap 500 120   # play\n"
                                "wait 1\n"
                                "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(sceneChanges(), (std::vector<std::string>{"SplashScene/none", "MainMenuScene/fade", "LoadingScene/fade"}));
    std::vector<json> scenes = records("scenes.jsonl");
    EXPECT_NEAR(scenes[1]["time"].get<double>(), 4.5, 0.05);

    // A first start: no interstitial, no prompt; the banner, the visit and the play button are told.
    EXPECT_EQ(countMessages("showAppLovinInterstitial"), 0);
    EXPECT_EQ(countMessages("loadAdMobBanner"), 1);
    EXPECT_EQ(countMessages("logEvent", "MainMenu"), 1);
    EXPECT_EQ(countMessages("logEvent", "Play Button Clicked"), 1);
    EXPECT_EQ(countMessages("hideBannerAd"), 1);

    bool menuMusic = false;
    for (const json& s : records("sounds.jsonl"))
        menuMusic = menuMusic || (s["op"] == "playMusic" && s["file"] == "mfx/menu.mp3" && s["loop"] == true);
    EXPECT_TRUE(menuMusic);
}

TEST_F(MenusFlowTest, TheSelectionStoresTheChosenCharacterAndCutsToTheSpasLoadingScreen) {
    test::ProgramRun run = play("wait 1\n"
                                "tap 520 360   # next\n"
                                "wait 0.5\n"
                                "key back      # ignored here\n"
                                "tap 320 280   # the second mermaid\n"
                                "tap 320 280   # too late: the choice is made\n"
                                "wait 0.5\n"
                                "quit\n",
                                {"--scene", "SelectionScene"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(sceneChanges(), (std::vector<std::string>{"SelectionScene/none", "LoadingScene/none"}));
    std::vector<json> scenes = records("scenes.jsonl");
    ASSERT_EQ(scenes.size(), 2u);
    // The first tap lands about 1.53 s in (down, a frame, up); the loading screen follows 0.15 s later.
    EXPECT_NEAR(scenes[1]["time"].get<double>(), 1.0 + 1.0 / 30 + 0.5 + 1.0 / 60 + 1.0 / 60 + 0.15, 0.04);
    EXPECT_EQ(storedSettings().getInt(game::keys::kCharacter), 2);
    EXPECT_EQ(countMessages("hideBannerAd"), 1);
    EXPECT_EQ(countMessages("showNativeAd"), 1);

    int stops = 0;
    for (const json& s : records("sounds.jsonl")) stops += s["op"] == "stopAllEffects";
    EXPECT_EQ(stops, 1);
}

// The whole road: splash, title, play, the ocean clean-up (skipped: an earlier visit makes the skip
// button show), the character selection, and the hand-over to the spa's loading screen.
TEST_F(MenusFlowTest, FromTheStartToTheCharacterSelectionsHandOver) {
    if (!game::ScreenRoutes().has("OceanCleanScene")) GTEST_SKIP() << "the ocean clean-up is not in the game yet";
    presetStore([](engine::KeyValueStore& s) { s.setBool(game::keys::kOceanScenePlayed, true); });
    test::ProgramRun run = play("wait 5.7\n"
                                "tap 500 120   # play\n"
                                "wait 4\n"
                                "tap 590 800   # skip the clean-up\n"
                                "wait 4.5\n"
                                "tap 320 280   # the first mermaid\n"
                                "wait 0.5\n"
                                "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(sceneChanges(), (std::vector<std::string>{"SplashScene/none", "MainMenuScene/fade", "LoadingScene/fade",
                                                        "OceanCleanScene/fade", "LoadingScene/fade",
                                                        "SelectionScene/fade", "LoadingScene/none"}));
    engine::KeyValueStore settings = storedSettings();
    EXPECT_EQ(settings.getInt(game::keys::kCharacter), 1);
    EXPECT_TRUE(settings.getBool(game::keys::kWasInGamePlay));
    EXPECT_EQ(countMessages("logEvent", "Play Button Clicked"), 1);
}

} // namespace
