// The whole makeover through the real program, headless, played by one script (makeover.script):
// the splash, the title screen, the ocean clean-up, the character selection, every spa page, the
// makeup (painting, a colour change, an eraser), dress-up (a piece of every category), the final
// stage with the jigsaw pushed over it and solved, and two photos in a row. Its records say the flow
// went as it should; its shots and the photo files are looked at in pixels. The same run makes the
// README's pictures (scripts/screenshots).

#include "tests/support/ScriptedRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::colourDifference;

constexpr double kPi = 3.14159265358979323846;

class MakeoverFlowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fs::create_directories(pictures());
        // The desktop copies each photo into the pictures folder this names.
        setenv("XDG_PICTURES_DIR", pictures().c_str(), 1);
        run().play(std::string(CORAL_SOURCE_DIR) + "/tests/e2e/makeover/makeover.script");
        unsetenv("XDG_PICTURES_DIR");
    }
    static test::ScriptedRun& run() {
        static test::ScriptedRun r;
        return r;
    }
    static fs::path pictures() { return run().folder() / "pictures"; }

    // The photos the desktop copied into the pictures folder, in the order they were written. Not by
    // name: two photos in the same second are "... 04-58-24.jpg" and "... 04-58-24 2.jpg", and the
    // second sorts first.
    static std::vector<fs::path> gallery() {
        std::vector<std::pair<fs::file_time_type, fs::path>> written;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(pictures() / "CoralParlour", ec))
            written.emplace_back(entry.last_write_time(), entry.path());
        std::sort(written.begin(), written.end());
        std::vector<fs::path> photos;
        for (auto& [time, path] : written) photos.push_back(std::move(path));
        return photos;
    }
};

// The mean colour difference between a photo file and where the sheet shows it on screen: the photo
// at (320, 450), turned 4 degrees clockwise and scaled 0.85, its pixels sampled inside its frame.
double photoAgainstSheet(const test::Picture& photo, const test::Picture& screen) {
    const double turn = 4 * kPi / 180, c = std::cos(turn), s = std::sin(turn);
    double sum = 0;
    int n = 0;
    for (int v = 120; v <= 800; v += 16)
        for (int u = 80; u <= 560; u += 16) {
            double dx = 0.85 * (u - 320), dy = 0.85 * (v - 480);
            int x = int(std::lround(320 + dx * c + dy * s));
            int y = int(std::lround(450 - dx * s + dy * c));
            sum += colourDifference(photo.fromBottom(u, v), screen.fromBottom(x, y));
            ++n;
        }
    return sum / n;
}

// The mean colour difference of two pictures of the screen's size over a box (design points).
double boxDifference(const test::Picture& a, const test::Picture& b, int x0, int y0, int x1, int y1) {
    double sum = 0;
    int n = 0;
    for (int y = y0; y <= y1; y += 4)
        for (int x = x0; x <= x1; x += 4) {
            sum += colourDifference(a.fromBottom(x, y), b.fromBottom(x, y));
            ++n;
        }
    return sum / n;
}

TEST_F(MakeoverFlowTest, FromTheSplashToTwoPhotosOfTheNewLook) {
    ASSERT_EQ(run().result().exitCode, 0) << run().result().err;

    const std::vector<std::string> expected = {
        "SplashScene/none",   "MainMenuScene/fade", "LoadingScene/fade", "OceanCleanScene/fade",
        "LoadingScene/fade",  "SelectionScene/fade", "LoadingScene/none", "SpaScene/fade",
        "MakeupScene/fade",   "JigsawPuzzle/push",  "MakeupScene/pop"};
    ASSERT_EQ(run().sceneChanges(), expected);

    // Every piece of garbage, the spa's pages, the makeup's paint and eraser, six categories worn.
    EXPECT_EQ(run().messageTimes("logEvent", "Final Scene").size(), 0u)
        << "the makeup screen's own next button, not the settings one";
    EXPECT_EQ(run().effectTimes("mfx/chime4.mp3").size(), 1u) << "the jigsaw solved";
    double popped = run().records("scenes.jsonl").back()["time"].get<double>();
    // Back from the jigsaw, the final ad once: a fresh install's count is odd.
    std::vector<double> chartBoosts = run().messageTimes("showChartBoost");
    ASSERT_EQ(chartBoosts.size(), 3u) << "the final ad, then the close button after each photo";
    EXPECT_NEAR(chartBoosts[0], popped, 0.1);

    // The laugh as the final stage starts, just before the jigsaw is pushed over it, then 15 s of the
    // stage's own time later: it stands still from the end of the push's 0.5 s fade to the pop.
    double pushed = run().records("scenes.jsonl").at(expected.size() - 2)["time"].get<double>();
    std::vector<double> laughs;
    for (double t : run().effectTimes("mfx/laugh.mp3"))
        if (t > pushed - 1) laughs.push_back(t);
    ASSERT_GE(laughs.size(), 2u);
    EXPECT_LT(pushed - laughs[0], 0.5);
    EXPECT_NEAR(laughs[1] - laughs[0] - (popped - (pushed + 0.5)), 15, 0.1);

    // Two photos, each written, announced and copied into the pictures folder under its own name.
    EXPECT_EQ(run().effectTimes("mfx/camera.mp3").size(), 2u);
    EXPECT_EQ(run().messageTimes("saveScreenShot").size(), 2u);
    EXPECT_EQ(run().messageTimes("logEvent", "ScreenShot Button Clicked").size(), 2u);
    std::vector<json> alerts = run().records("alerts.jsonl");
    ASSERT_EQ(alerts.size(), 2u);
    for (const json& a : alerts) EXPECT_EQ(a["text"], "Picture saved to Photos!");
    std::vector<fs::path> photos = gallery();
    ASSERT_EQ(photos.size(), 2u);
    EXPECT_NE(photos[0].filename(), photos[1].filename());
    test::Picture first(photos[0]), second(photos[1]);
    ASSERT_EQ(first.w, 640);
    ASSERT_EQ(first.h, 960);
    ASSERT_EQ(second.w, 640);

    // The sheet shows the file just written: the second sheet the second photo, not the first.
    test::Picture sheet1 = run().shot("sheet1"), sheet2 = run().shot("photo2");
    double same1 = photoAgainstSheet(first, sheet1), same2 = photoAgainstSheet(second, sheet2);
    double crossed = photoAgainstSheet(first, sheet2);
    EXPECT_LT(same1, 30);
    EXPECT_LT(same2, 30);
    EXPECT_GT(crossed, same2 + 8) << "the second sheet shows the second file";

    // The photo is the final stage as it stood, with neither menu: where the camera button and the
    // settings button float on screen, the photo has what lies under them.
    test::Picture stage = run().shot("solved");
    EXPECT_LT(boxDifference(first, stage, 200, 250, 440, 700), 30) << "the dressed mermaid";
    EXPECT_GT(boxDifference(first, stage, 345, 20, 425, 100), 60) << "no camera button";
    EXPECT_GT(boxDifference(first, stage, 20, 763, 80, 823), 60) << "no settings button";
    // And the frame is not left on the screen after the photos.
    test::Picture closed = run().shot("closed");
    EXPECT_LT(boxDifference(closed, stage, 0, 300, 24, 600), 30) << "the frame's left edge is gone";
}

} // namespace
