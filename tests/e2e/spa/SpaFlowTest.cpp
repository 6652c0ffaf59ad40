// The real program, headless, playing the whole spa with a scripted finger (spa.script): from the
// character selection through the loading screen, every page's treatment, to page 7, where the
// spa presses the settings menu's next button. A shot of each page is looked at in pixels.

#include "engine/store/KeyValueStore.h"
#include "game/shell/StoreKeys.h"
#include "tests/support/ScriptedRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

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
        run().play(std::string(CORAL_SOURCE_DIR) + "/tests/e2e/spa/spa.script",
                   {"--scene", "SelectionScene"});
    }
    static test::ScriptedRun& run() {
        static test::ScriptedRun r;
        return r;
    }

    // The colour of a shot at a point of the face (y up from the face's bottom-left corner).
    static Rgb onFace(const std::string& shot, int x, int y) { return at(shot, kFaceX + x, kFaceY + y); }
    static Rgb at(const std::string& shot, int x, int y) {
        test::Picture picture = run().shot(shot);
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
    ASSERT_EQ(run().result().exitCode, 0) << run().result().err;
    std::vector<std::string> expected = {"SelectionScene/none", "LoadingScene/none", "SpaScene/fade",
                                         "MakeupScene/fade"};
    EXPECT_EQ(run().sceneChanges(), expected);

    engine::KeyValueStore stored(run().settingsFile());
    EXPECT_EQ(stored.getInt(game::keys::kCharacter), 2);
    EXPECT_EQ(stored.getString(game::keys::kScene), "MakeupScene") << "the makeup screen the spa led to";
    EXPECT_EQ(run().effectCount("mfx/bottombarswiping.mp3"), 6);
    double spaFrom = run().records("scenes.jsonl").at(2)["time"].get<double>();
    EXPECT_EQ(run().effectCount("mfx/btn.mp3", spaFrom), 1) << "the next button, pressed by the spa itself";

    // Page 1: the foam on a cheek.
    EXPECT_GT(onFace("page1", 130, 160).sum(), 3 * 215);
    // Page 2: the steam runs with the eyes shut: the left iris is covered by the lid.
    EXPECT_GT(difference(onFace("page2", 108, 225), onFace("page1", 108, 225)), 90);
    EXPECT_EQ(run().effectCount("mfx/steam.mp3"), 1);
    EXPECT_GE(run().effectCount("mfx/pimplepop.mp3"), 1);
    EXPECT_EQ(run().effectCount("Voice overs/Spa/blackhead.mp3"), 1);
    EXPECT_EQ(run().effectCount("mfx/itemapply.mp3"), 1) << "the strip peeled";
    // Page 3: cucumber slices on the eyes.
    Rgb slice = onFace("page3", 108, 225);
    EXPECT_GT(slice.g, slice.r + 15);
    EXPECT_GT(slice.g, slice.b + 15);
    // Page 4: green clay on the left cheek, rose on the right.
    Rgb clay = onFace("page4", 120, 160), rose = onFace("page4", 270, 160);
    EXPECT_GT(clay.g, clay.r);
    EXPECT_GT(rose.r, rose.g + 20);
    // Page 5: the hairs plucked, one a move.
    EXPECT_GE(run().effectCount("mfx/tweezers.mp3"), 8);
    // Page 6: the cream, massaged with the device buzzing.
    EXPECT_GT(onFace("page6", 130, 160).sum(), 3 * 200);
    EXPECT_EQ(run().messageTimes("vibrateDevice").size(), 1u);
    EXPECT_EQ(run().messageTimes("stopVibration").size(), 1u);
    // Page 7: the settings menu's next button is out, under the settings button.
    EXPECT_GT(difference(at("page7", 50, 725), at("page6", 50, 725)), 100);
}

} // namespace
