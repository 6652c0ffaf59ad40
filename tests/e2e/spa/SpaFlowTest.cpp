// The real program, headless, playing the whole spa with a scripted finger (spa.script): from the
// character selection through the loading screen, every page's treatment, to page 7, where the
// spa presses the settings menu's next button. A shot of each page is looked at in pixels.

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

struct Rgb {
    int r = 0, g = 0, b = 0;
    int sum() const { return r + g + b; }
};

int difference(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class SpaFlowTest : public ::testing::Test {
protected:
    // The face's centre on the canvas: the body at (0, 40), the face at the body's (251, 521).
    static constexpr int kFaceX = 251 - 186, kFaceY = 561 - 230;

    static void SetUpTestSuite() {
        std::string pattern = (fs::temp_directory_path() / "coral-spa-e2e-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder() = pattern;
        fs::create_directories(folder() / "data");
        run() = test::ProgramRun::run(
            std::string(CORAL_BINARY_DIR) + "/app/coral-parlour",
            {"--headless", "--seed", "5", "--scene", "SelectionScene", "--resources", CORAL_TEST_RESOURCE_DIR,
             "--data-dir", (folder() / "data").string(), "--out", (folder() / "out").string(), "--script",
             std::string(CORAL_SOURCE_DIR) + "/tests/e2e/spa/spa.script"});
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        fs::remove_all(folder(), ignored);
    }
    static fs::path& folder() {
        static fs::path path;
        return path;
    }
    static test::ProgramRun& run() {
        static test::ProgramRun r;
        return r;
    }

    static std::vector<json> records(const std::string& file) { return test::readJsonLines(folder() / "out" / file); }
    static int countEffects(const std::string& file, double after = -1) {
        int n = 0;
        for (const json& s : records("sounds.jsonl"))
            n += s["op"] == "playEffect" && s["file"] == file && s["time"].get<double>() > after;
        return n;
    }
    static int countMessages(const std::string& method) {
        int n = 0;
        for (const json& m : records("messages.jsonl"))
            n += m["method"] == method;
        return n;
    }
    // The colour of a shot at a point of the face (y up from the face's bottom-left corner).
    static Rgb onFace(const std::string& shot, int x, int y) { return at(shot, kFaceX + x, kFaceY + y); }
    static Rgb at(const std::string& shot, int x, int y) {
        test::Picture picture(folder() / "out" / (shot + ".png"));
        EXPECT_FALSE(picture.empty()) << shot;
        if (picture.empty()) return {};
        EXPECT_EQ(picture.w, 640);
        EXPECT_EQ(picture.h, 960);
        const uint8_t* p = picture.fromBottom(x, y);
        return Rgb{p[0], p[1], p[2]};
    }
};

// One run of the program (about a minute of game time) for both the flow and the pictures.
TEST_F(SpaFlowTest, TheChosenMermaidGoesThroughEveryPagesTreatmentToPageSeven) {
    ASSERT_EQ(run().exitCode, 0) << run().err;
    std::vector<std::string> changes;
    for (const json& r : records("scenes.jsonl"))
        changes.push_back(r["scene"].get<std::string>() + "/" + r["transition"].get<std::string>());
    std::vector<std::string> expected = {"SelectionScene/none", "LoadingScene/none", "SpaScene/fade",
                                         "MakeupScene/fade"};
    EXPECT_EQ(changes, expected);

    engine::KeyValueStore stored((folder() / "data" / "CoralParlour.plist").string());
    EXPECT_EQ(stored.getInt(game::keys::kCharacter), 2);
    EXPECT_EQ(stored.getString(game::keys::kScene), "MakeupScene") << "the makeup screen the spa led to";
    EXPECT_EQ(countEffects("mfx/bottombarswiping.mp3"), 6);
    double spaFrom = records("scenes.jsonl").at(2)["time"].get<double>();
    EXPECT_EQ(countEffects("mfx/btn.mp3", spaFrom), 1) << "the next button, pressed by the spa itself";

    // Page 1: the foam on a cheek.
    EXPECT_GT(onFace("page1", 130, 160).sum(), 3 * 215);
    // Page 2: the steam runs with the eyes shut: the left iris is covered by the lid.
    EXPECT_GT(difference(onFace("page2", 108, 225), onFace("page1", 108, 225)), 90);
    EXPECT_EQ(countEffects("mfx/steam.mp3"), 1);
    EXPECT_GE(countEffects("mfx/pimplepop.mp3"), 1);
    EXPECT_EQ(countEffects("Voice overs/Spa/blackhead.mp3"), 1);
    EXPECT_EQ(countEffects("mfx/itemapply.mp3"), 1) << "the strip peeled";
    // Page 3: cucumber slices on the eyes.
    Rgb slice = onFace("page3", 108, 225);
    EXPECT_GT(slice.g, slice.r + 15);
    EXPECT_GT(slice.g, slice.b + 15);
    // Page 4: green clay on the left cheek, rose on the right.
    Rgb clay = onFace("page4", 120, 160), rose = onFace("page4", 270, 160);
    EXPECT_GT(clay.g, clay.r);
    EXPECT_GT(rose.r, rose.g + 20);
    // Page 5: the hairs plucked, one a move.
    EXPECT_GE(countEffects("mfx/tweezers.mp3"), 8);
    // Page 6: the cream, massaged with the device buzzing.
    EXPECT_GT(onFace("page6", 130, 160).sum(), 3 * 200);
    EXPECT_EQ(countMessages("vibrateDevice"), 1);
    EXPECT_EQ(countMessages("stopVibration"), 1);
    // Page 7: the settings menu's next button is out, under the settings button.
    EXPECT_GT(difference(at("page7", 50, 725), at("page6", 50, 725)), 100);
}

} // namespace
