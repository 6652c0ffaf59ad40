// The jigsaw solved by drags through the real program: `coral-parlour --headless --scene JigsawPuzzle`
// pushes the puzzle over the main menu, and a script drags the nine pieces onto the board.
//
// Where the pieces lie. The bar's order is random but seeded, so a run with the same --seed replays
// it. The first run only waits for the opening (5 s) and dumps the scene: the dump's "bar" node lists
// the pieces in bar order (texture "Jigsaw/<k>.png", tag k) with their boxes on screen, and the
// "board" node gives the board's box. Each drop on its place takes the bar's first piece out and the
// next four slide left into the gap, so the bar's first piece always lies in the first slot: the
// centre of the first box in that dump. The second run drags from there, nine times, to the board's
// corner plus target k (the board is unscaled on 640x960), in the order the dump gave.

#include "tests/support/ProgramRun.h"
#include "tests/support/JsonLines.h"
#include "tests/support/Picture.h"
#include "tests/support/TempFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Where piece k belongs, in the board picture's own coordinates.
const std::map<int, std::pair<float, float>> kTargets = {
    {1, {145, 501}}, {2, {314, 530}}, {3, {486, 501}}, {4, {116, 330}}, {5, {314, 330}},
    {6, {516, 330}}, {7, {145, 160}}, {8, {314, 130}}, {9, {486, 160}},
};

std::vector<json> readLines(const fs::path& path) { return test::readJsonLines(path); }

const json* findNode(const json& node, const std::string& name) {
    if (node.is_null()) return nullptr;
    if (node["name"] == name) return &node;
    for (const auto& child : node["children"]) {
        if (const json* found = findNode(child, name)) return found;
    }
    return nullptr;
}

using test::Picture;

class JigsawSolveTest : public ::testing::Test {
protected:
    test::ProgramRun play(const std::string& name, const std::string& text) {
        fs::path script = root_ / (name + ".txt");
        std::ofstream(script) << text;
        fs::remove_all(root_ / "data");
        return test::ProgramRun::run(CORAL_PARLOUR_EXE,
                                     {"--headless", "--scene", "JigsawPuzzle", "--seed", "11", "--script",
                                      script.string(), "--out", (root_ / name).string(), "--data-dir",
                                      (root_ / "data").string()});
    }

    const test::TempFolder folder_{"coral-e2e-jigsaw"};
    const fs::path root_ = folder_.path();
};

TEST_F(JigsawSolveTest, NineDragsSolveThePuzzleTheShotShowsTheWholePictureAndThePuzzlePops) {
    // Run 1: the bar's order and the first slot.
    test::ProgramRun look = play("look", "wait 5\ndump bar\nquit\n");
    ASSERT_EQ(look.exitCode, 0) << look.err;
    std::ifstream dumpFile(root_ / "look" / "bar.json");
    json dump = json::parse(dumpFile);
    EXPECT_EQ(dump["scene"], "JigsawPuzzle");
    const json* bar = findNode(dump["root"], "bar");
    const json* board = findNode(dump["root"], "board");
    ASSERT_TRUE(bar && board);
    std::vector<int> order;
    for (const json& piece : (*bar)["children"]) order.push_back(piece["tag"].get<int>());
    ASSERT_EQ(order.size(), 9u);
    const json& firstBox = (*bar)["children"][0]["box"];
    float slotX = firstBox[0].get<float>() + firstBox[2].get<float>() / 2;
    float slotY = firstBox[1].get<float>() + firstBox[3].get<float>() / 2;
    float boardX = (*board)["box"][0].get<float>(), boardY = (*board)["box"][1].get<float>();

    // Run 2: the same seed, nine drags, a shot of the solved board as the last piece lands.
    std::ostringstream script;
    script << "wait 5\n";
    for (size_t i = 0; i < order.size(); ++i) {
        auto [tx, ty] = kTargets.at(order[i]);
        script << "drag " << slotX << ' ' << slotY << ' ' << boardX + tx << ' ' << boardY + ty << " 0.5\n";
        if (i + 1 < order.size()) script << "wait 1.2\n";
    }
    script << "shot solved\nwait 3.2\ndump after\nquit\n";
    test::ProgramRun solve = play("solve", script.str());
    ASSERT_EQ(solve.exitCode, 0) << solve.err;
    const fs::path out = root_ / "solve";

    int correct = 0, back = 0, chimes = 0;
    for (const json& s : readLines(out / "sounds.jsonl")) {
        if (s["op"] != "playEffect") continue;
        correct += s["file"] == "mfx/correct.mp3";
        back += s["file"] == "mfx/shapeplaced.mp3";
        chimes += s["file"] == "mfx/chime4.mp3";
    }
    EXPECT_EQ(correct, 9);
    EXPECT_EQ(back, 0);
    EXPECT_EQ(chimes, 1);

    // Pushed over the main menu, popped back to it once solved.
    std::vector<json> scenes = readLines(out / "scenes.jsonl");
    ASSERT_EQ(scenes.size(), 3u);
    EXPECT_EQ(scenes[0]["scene"], "MainMenuScene");
    EXPECT_EQ(scenes[1]["scene"], "JigsawPuzzle");
    EXPECT_EQ(scenes[1]["transition"], "push");
    EXPECT_EQ(scenes[2]["scene"], "MainMenuScene");
    EXPECT_EQ(scenes[2]["transition"], "pop");
    std::ifstream afterFile(out / "after.json");
    EXPECT_EQ(json::parse(afterFile)["scene"], "MainMenuScene");

    // The shot against the pieces themselves: wherever a piece is solid, the screen shows that
    // piece's pixel at its place. Only the sparkles and the first stars may cover a few.
    Picture shot(out / "solved.png");
    ASSERT_EQ(shot.w, 640);
    ASSERT_EQ(shot.h, 960);
    std::vector<int> owner(size_t(shot.w * shot.h), 0);
    int compared = 0, matching = 0;
    for (const auto& [k, target] : kTargets) {
        Picture piece(fs::path(CORAL_TEST_RESOURCE_DIR) / ("Jigsaw/" + std::to_string(k) + ".png"));
        ASSERT_GT(piece.w, 0) << k;
        int left = int(std::lround(boardX + target.first - piece.w / 2.0f));
        int top = shot.h - int(std::lround(boardY + target.second + piece.h / 2.0f));
        for (int y = 0; y < piece.h; ++y) {
            for (int x = 0; x < piece.w; ++x) {
                const uint8_t* p = piece.at(x, y);
                if (p[3] != 255) continue;
                int sx = left + x, sy = top + y;
                ++owner[size_t(sy * shot.w + sx)];
                const uint8_t* s = shot.at(sx, sy);
                ++compared;
                if (std::abs(s[0] - p[0]) <= 6 && std::abs(s[1] - p[1]) <= 6 && std::abs(s[2] - p[2]) <= 6) ++matching;
            }
        }
    }
    EXPECT_GT(compared, 600 * 590) << "the solid parts of the pieces fill the picture";
    EXPECT_GT(matching, compared * 97 / 100) << matching << " of " << compared;
    // Every pixel inside the picture's frame belongs to a piece: neighbours overlap along their cuts
    // (each reaches a little over its cut), so no seam is left between them, and only there.
    int overlaps = 0, holes = 0;
    for (int y = shot.h - int(boardY) - 630 + 1; y < shot.h - int(boardY) - 30 - 1; ++y) {
        for (int x = int(boardX) + 17 + 1; x < int(boardX) + 619 - 1; ++x) {
            int n = owner[size_t(y * shot.w + x)];
            overlaps += n > 1;
            holes += n == 0;
        }
    }
    EXPECT_LT(overlaps, 602 * 600 / 20) << "only along the cuts";
    EXPECT_EQ(holes, 0) << "a seam between pieces";
}

} // namespace
