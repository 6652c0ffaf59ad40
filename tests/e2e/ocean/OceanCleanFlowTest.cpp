// The real program, headless, playing the ocean clean-up with taps only: from the title screen
// through the loading screen, the message bars, the tap, the eight pieces of garbage and the
// praise to the character selection.

#include "engine/store/KeyValueStore.h"
#include "game/shell/StoreKeys.h"
#include "tests/support/ScriptedRun.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

class OceanCleanFlowTest : public ::testing::Test {
protected:
    // The colour at a design point of a 640 by 960 shot (y from the bottom).
    SDL_Color pixel(const std::string& shot, int x, int y) const {
        test::Picture picture = run.shot(shot);
        EXPECT_FALSE(picture.empty()) << shot;
        if (picture.empty()) return {};
        const uint8_t* p = picture.fromBottom(x, y);
        return SDL_Color{p[0], p[1], p[2], p[3]};
    }

    test::ScriptedRun run;
};

TEST_F(OceanCleanFlowTest, TapsAloneCleanTheSeaAndLeadToTheCharacterSelection) {
    const test::ProgramRun& result = run.play(
        std::string(CORAL_SOURCE_DIR) + "/tests/e2e/ocean/cleanup.script", {"--scene", "MainMenuScene"});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    EXPECT_EQ(run.sceneChanges(),
              (std::vector<std::string>{"MainMenuScene/none", "LoadingScene/fade", "OceanCleanScene/fade",
                                        "LoadingScene/fade", "SelectionScene/fade"}));

    // Every step was reached: the tap turned, all eight pieces picked, both praises and both bars spoken.
    EXPECT_EQ(run.effectCount("mfx/tap.mp3"), 1);
    EXPECT_EQ(run.effectCount("mfx/pick.mp3"), 8);
    for (const char* voice :
         {"OceanCleanScene/sounds/message 1.mp3", "OceanCleanScene/sounds/tap msg popup.mp3",
          "OceanCleanScene/sounds/well done.mp3", "OceanCleanScene/sounds/collect garbage.mp3",
          "OceanCleanScene/sounds/good job.mp3", "OceanCleanScene/sounds/message 2.mp3"})
        EXPECT_EQ(run.effectCount(voice), 1) << voice;

    int interstitials = 0;
    for (const json& m : run.records("messages.jsonl")) {
        if (m["method"] != "showAdMobInterstitial") continue;
        ++interstitials;
        EXPECT_EQ(m["args"], json({{"Ad Num", 1}}));
    }
    EXPECT_EQ(interstitials, 1);

    std::ifstream dumpFile(run.out() / "selection.json");
    json dump = json::parse(dumpFile);
    EXPECT_EQ(dump["scene"], "SelectionScene");

    // The dirty sea, then the clean one: open water where the murk hung, under message bar 2 with
    // its pearl board.
    SDL_Color murk = pixel("dirty", 330, 420);
    EXPECT_LT(murk.b, murk.r + 30) << "brown murk over the water before the tap is turned";
    SDL_Color water = pixel("clean", 330, 420);
    EXPECT_GT(water.b, water.r + 40) << "clear blue-green water, no brown murk";
    SDL_Color board = pixel("clean", 457, 30);
    EXPECT_GT(board.r, 230);
    EXPECT_GT(board.g, 225);

    engine::KeyValueStore settings(run.settingsFile());
    EXPECT_TRUE(settings.getBool(game::keys::kWasInGamePlay));
    EXPECT_TRUE(settings.getBool(game::keys::kOceanScenePlayed));
    EXPECT_EQ(settings.getInt(game::keys::kPopupNum), 2);
}

} // namespace
