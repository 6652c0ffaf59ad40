// The real program, headless, from the spa's page 7 into the makeup screen with a scripted finger
// (makeup.script): lipstick across the lips, a second colour along the lower lip, the cotton pad
// rubbing the left part off, blush across the cheeks, the second face, the pages through to
// dress-up and its back button to page 7. The shots are read in pixels.

#include "engine/store/KeyValueStore.h"
#include "game/shell/StoreKeys.h"
#include "tests/support/ScriptedRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// A box of the 640 by 960 canvas, y up from the bottom, ends included.
struct Box {
    int x0, y0, x1, y1;
};

class MakeupFlowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        run().play(std::string(CORAL_SOURCE_DIR) + "/tests/e2e/makeup/makeup.script",
                   {"--scene", "SpaScene"});
    }
    static test::ScriptedRun& run() {
        static test::ScriptedRun r(7);
        return r;
    }
    static const test::Picture& shot(const std::string& name) {
        static std::map<std::string, test::Picture> shots;
        auto it = shots.find(name);
        if (it == shots.end()) it = shots.emplace(name, run().shot(name)).first;
        EXPECT_EQ(it->second.w, 640) << name;
        EXPECT_EQ(it->second.h, 960) << name;
        return it->second;
    }
    // The sum of the three colour differences of two shots at a point.
    static int difference(const std::string& a, const std::string& b, int x, int y) {
        const test::Picture &pa = shot(a), &pb = shot(b);
        if (pa.empty() || pb.empty()) return -1;
        return test::colourDifference(pa.fromBottom(x, y), pb.fromBottom(x, y));
    }
    // The points of a box where two shots differ by more than `threshold`.
    static int changedIn(const std::string& a, const std::string& b, Box box, int threshold = 40) {
        int n = 0;
        for (int y = box.y0; y <= box.y1; ++y)
            for (int x = box.x0; x <= box.x1; ++x) n += difference(a, b, x, y) > threshold;
        return n;
    }
    static const uint8_t* pixel(const std::string& name, int x, int y) { return shot(name).fromBottom(x, y); }
};

TEST_F(MakeupFlowTest, PaintRubAFaceAndDressupAndBackAsTheFingerWent) {
    ASSERT_EQ(run().result().exitCode, 0) << run().result().err;
    EXPECT_EQ(run().sceneChanges(), (std::vector<std::string>{"SpaScene/none", "MakeupScene/fade"}));

    // The lipstick lies across the lips, 80 points above the finger, and nowhere the finger was.
    const Box upperLip{215, 426, 290, 438}, lowerLip{215, 412, 290, 420}, finger{225, 345, 300, 360};
    EXPECT_GT(changedIn("makeup", "lips", upperLip), 40);
    EXPECT_EQ(changedIn("makeup", "lips", lowerLip), 0);
    EXPECT_EQ(changedIn("makeup", "lips", finger), 0);
    // The second colour along the lower lip, the first one left as it was.
    EXPECT_GT(changedIn("lips", "colours", lowerLip), 40);
    EXPECT_EQ(changedIn("lips", "colours", {262, 428, 290, 438}), 0);
    const uint8_t *first = pixel("colours", 285, 432), *second = pixel("colours", 270, 418);
    EXPECT_GT(test::colourDifference(first, second), 60) << "two colours";
    // The cotton pad took the left part off, both colours, and left the right part.
    const Box rubbed{200, 412, 232, 440}, kept{262, 412, 300, 440};
    EXPECT_GT(changedIn("makeup", "colours", rubbed), 20);
    EXPECT_EQ(changedIn("makeup", "rubbed", rubbed, 12), 0) << "the face as it was";
    EXPECT_EQ(changedIn("colours", "rubbed", kept, 12), 0);
    // Blush on both cheeks.
    EXPECT_GT(difference("rubbed", "cheeks", 150, 481), 20);
    EXPECT_GT(difference("rubbed", "cheeks", 350, 481), 20);
    // The second face: her hair across the forehead, and the choice kept.
    EXPECT_GT(difference("cheeks", "face", 250, 700), 60);
    engine::KeyValueStore stored(run().settingsFile());
    EXPECT_EQ(stored.getInt(game::keys::kCharacter), 2);
    EXPECT_EQ(stored.getString(game::keys::kScene), "MakeupScene");

    // Dress-up: the bar and its dots gone, the navigation buttons out.
    EXPECT_GT(difference("makeup", "dressup", 20, 100), 60);
    EXPECT_GT(difference("makeup", "dressup", 504, 793), 60);
    // Back on page 7: the bar again, the navigation gone, the seventh dot lit and the eighth not.
    EXPECT_EQ(difference("makeup", "back", 20, 100), 0);
    EXPECT_EQ(difference("makeup", "back", 600, 40), 0);
    EXPECT_LT(difference("makeup", "back", 504, 793), 12);
    EXPECT_GT(pixel("back", 407, 15)[0], 240);
    EXPECT_LT(pixel("back", 442, 15)[0], 160);
}

} // namespace
