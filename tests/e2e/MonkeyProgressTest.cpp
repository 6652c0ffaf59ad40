// The random player, seeded, gets through the screens that used to hold it longest: the ocean
// clean-up (the tap to turn, the last pieces of rubbish, the message boards) and the jigsaw (its
// pieces carried to their places), on most seeds.

#include "engine/files/FileUtils.h"
#include "engine/files/Value.h"
#include "game/shell/StoreKeys.h"
#include "tests/support/JsonLines.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

struct MonkeyRun {
    test::ProgramRun result;
    std::vector<nlohmann::json> scenes;
    engine::ValueMap settings; // what the game stored
};

// The monkey on `scene` for `seconds` of game time with each seed, side by side.
std::vector<MonkeyRun> play(const test::TempFolder& folder, const std::string& scene, double seconds,
                            const std::vector<int>& seeds) {
    // The photos it takes stay in the test's folder.
    setenv("XDG_PICTURES_DIR", (folder / "pictures").c_str(), 1);
    std::vector<MonkeyRun> runs(seeds.size());
    std::vector<std::thread> players;
    for (size_t i = 0; i < seeds.size(); ++i) {
        players.emplace_back([&, i] {
            const std::string name = scene + "-" + std::to_string(seeds[i]);
            runs[i].result = test::ProgramRun::run(
                CORAL_PARLOUR_EXE,
                {"--headless", "--monkey", std::to_string(seconds), "--seed", std::to_string(seeds[i]),
                 "--scene", scene, "--size", "160x240", "--data-dir", (folder / name / "data").string(),
                 "--out", (folder / name).string()});
            runs[i].scenes = test::readJsonLines(folder / name / "scenes.jsonl");
            const std::string data = (folder / name / "data").string();
            runs[i].settings = engine::FileUtils(data, data).valueMapFromFile("CoralParlour.plist");
        });
    }
    for (std::thread& player : players)
        player.join();
    return runs;
}

// Whether the run came to `scene` after `after` (after its start when empty).
bool reached(const MonkeyRun& run, const std::string& scene, const std::string& after = {}) {
    bool looking = after.empty();
    for (const nlohmann::json& change : run.scenes) {
        if (looking && change["scene"] == scene) return true;
        if (change["scene"] == after) looking = true;
    }
    return false;
}

const std::vector<int> kSeeds = {1, 2, 3};

TEST(MonkeyProgressTest, MostSeedsPickAllTheRubbishAndGoOnToTheCharacterSelection) {
    const test::TempFolder folder("coral-monkey-ocean");
    int through = 0;
    for (const MonkeyRun& run : play(folder, "OceanCleanScene", 90, kSeeds)) {
        EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
        // The second message comes once every piece of rubbish is picked; the settings menu's
        // next button, or the game quit and started again (whose ocean offers a skip button),
        // would lead on without it.
        const bool cleaned = engine::valueInt(run.settings, game::keys::kPopupNum) == 2;
        if (cleaned && reached(run, "SelectionScene")) ++through;
    }
    EXPECT_GE(through, 2) << "of " << kSeeds.size() << " seeds";
}

TEST(MonkeyProgressTest, MostSeedsSolveTheJigsawAndLeaveIt) {
    const test::TempFolder folder("coral-monkey-jigsaw");
    int through = 0;
    for (const MonkeyRun& run : play(folder, "JigsawPuzzle", 45, kSeeds)) {
        EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
        // Opened over the main menu, the solved puzzle goes back to it.
        if (reached(run, "MainMenuScene", "JigsawPuzzle")) ++through;
    }
    EXPECT_GE(through, 2) << "of " << kSeeds.size() << " seeds";
}

} // namespace
