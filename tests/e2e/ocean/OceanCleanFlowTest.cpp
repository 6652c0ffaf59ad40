// The real program, headless, playing the ocean clean-up with taps only: from the title screen
// through the loading screen, the message bars, the tap, the eight pieces of garbage and the
// praise to the character selection.

#include "engine/store/KeyValueStore.h"
#include "game/shell/StoreKeys.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/JsonLines.h"
#include "tests/support/Picture.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class OceanCleanFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "coral-ocean-e2e-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        fs::create_directories(folder / "data");
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    test::ProgramRun play(const fs::path& script, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--headless",
                                         "--seed",
                                         "5",
                                         "--resources",
                                         CORAL_TEST_RESOURCE_DIR,
                                         "--data-dir",
                                         (folder / "data").string(),
                                         "--out",
                                         (folder / "out").string(),
                                         "--script",
                                         script.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return test::ProgramRun::run(std::string(CORAL_BINARY_DIR) + "/app/coral-parlour", args);
    }
    std::vector<json> records(const std::string& file) const { return test::readJsonLines(folder / "out" / file); }
    int countEffects(const std::string& file) const {
        int n = 0;
        for (const json& s : records("sounds.jsonl"))
            n += s["op"] == "playEffect" && s["file"] == file;
        return n;
    }
    // The colour at a design point of a 640 by 960 shot (y from the bottom).
    SDL_Color pixel(const std::string& shot, int x, int y) const {
        test::Picture picture(folder / "out" / (shot + ".png"));
        EXPECT_FALSE(picture.empty()) << shot;
        if (picture.empty()) return {};
        const uint8_t* p = picture.fromBottom(x, y);
        return SDL_Color{p[0], p[1], p[2], p[3]};
    }

    fs::path folder;
};

TEST_F(OceanCleanFlowTest, TapsAloneCleanTheSeaAndLeadToTheCharacterSelection) {
    test::ProgramRun run =
        play(fs::path(CORAL_SOURCE_DIR) / "tests/e2e/ocean/cleanup.script", {"--scene", "MainMenuScene"});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    std::vector<std::string> scenes;
    for (const json& r : records("scenes.jsonl"))
        scenes.push_back(r["scene"].get<std::string>() + "/" + r["transition"].get<std::string>());
    EXPECT_EQ(scenes,
              (std::vector<std::string>{"MainMenuScene/none", "LoadingScene/fade", "OceanCleanScene/fade",
                                        "LoadingScene/fade", "SelectionScene/fade"}));

    // Every step was reached: the tap turned, all eight pieces picked, both praises and both bars spoken.
    EXPECT_EQ(countEffects("mfx/tap.mp3"), 1);
    EXPECT_EQ(countEffects("mfx/pick.mp3"), 8);
    for (const char* voice :
         {"OceanCleanScene/sounds/message 1.mp3", "OceanCleanScene/sounds/tap msg popup.mp3",
          "OceanCleanScene/sounds/well done.mp3", "OceanCleanScene/sounds/collect garbage.mp3",
          "OceanCleanScene/sounds/good job.mp3", "OceanCleanScene/sounds/message 2.mp3"})
        EXPECT_EQ(countEffects(voice), 1) << voice;

    int interstitials = 0;
    for (const json& m : records("messages.jsonl")) {
        if (m["method"] != "showAdMobInterstitial") continue;
        ++interstitials;
        EXPECT_EQ(m["args"], json({{"Ad Num", 1}}));
    }
    EXPECT_EQ(interstitials, 1);

    std::ifstream dumpFile(folder / "out" / "selection.json");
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

    engine::KeyValueStore settings((folder / "data" / "CoralParlour.plist").string());
    EXPECT_TRUE(settings.getBool(game::keys::kWasInGamePlay));
    EXPECT_TRUE(settings.getBool(game::keys::kOceanScenePlayed));
    EXPECT_EQ(settings.getInt(game::keys::kPopupNum), 2);
}

} // namespace
