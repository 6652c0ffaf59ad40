// The makeup screen drawn and read back: every mermaid looks out of her own eyes from the start,
// and the full body's shine shows in dress-up.

#include "tests/game/makeup/MakeupSceneFixture.h"

#include "engine/render/Image.h"
#include "engine/ui/TableView.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace game::testing {
namespace {

constexpr int kFace = 101, kShine = 103, kLenses = 104;

// The makeup screen of a stored mermaid, drawn with OpenGL.
class DrawnScreen : public MakeupSceneTest {
public:
    explicit DrawnScreen(int character)
        : MakeupSceneTest(GameHarness::Options().withGl().withStore(
              [character](engine::KeyValueStore& s) { s.setInt(keys::kCharacter, character); })) {
        start();
    }
    void TestBody() override {}

    // Her face chosen from the first page's side bar, as the player chooses it.
    void chooseFace(int n) {
        goToPage(1);
        tapAt(onScreen(tool(kFace)));
        h.advance(kSideBarSlid);
        engine::TableView* table = screen->sideBar().table();
        screen->tableCellTouched(table, table->cellAtIndex(size_t(n - 1)));
        h.advance(0.2);
    }
    // A node's picture on screen, in window pixels from the bottom left.
    static engine::Rect boxOf(const Node* node) {
        Vec2 a = node->convertToWorldSpace({0, 0});
        Vec2 b = node->convertToWorldSpace({node->contentSize().width, node->contentSize().height});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    using MakeupSceneTest::h;
    using MakeupSceneTest::item;
    using MakeupSceneTest::picture;
    using MakeupSceneTest::screen;
};

// The red, green and blue differences of two captures at each pixel of a box.
std::vector<int> differences(const engine::Image& a, const engine::Image& b, engine::Rect box) {
    std::vector<int> out;
    for (int y = int(box.minY()); y < int(box.maxY()); ++y)
        for (int x = int(box.minX()); x < int(box.maxX()); ++x) {
            engine::Color4B p = a.pixelFromBottom(x, y), q = b.pixelFromBottom(x, y);
            out.push_back(std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b));
        }
    return out;
}

double meanDifference(const engine::Image& a, const engine::Image& b, engine::Rect box) {
    std::vector<int> all = differences(a, b, box);
    double sum = 0;
    for (int d : all)
        sum += d;
    return all.empty() ? 0 : sum / double(all.size());
}

struct Eyes {
    engine::Image capture;
    engine::Rect box;
    int selectedLens = 0;
};

// The eyes of the screen built for `stored`, with a face chosen afterwards when `face` is not 0.
Eyes eyesOf(int stored, int face = 0) {
    DrawnScreen drawn(stored);
    if (face) drawn.chooseFace(face);
    return {drawn.h.capture(), DrawnScreen::boxOf(drawn.picture(kLenses)),
            drawn.item(kLenses)->getSelectedSubItemNum()};
}

TEST(MakeupScenePixels, EachMermaidStartsWithHerOwnEyesTheOnesHerFaceChoiceGives) {
    const Eyes first = eyesOf(1);
    ASSERT_FALSE(first.capture.empty());
    for (int character : {2, 3, 4}) {
        SCOPED_TRACE(character);
        const Eyes stored = eyesOf(character), chosen = eyesOf(1, character);
        EXPECT_LT(meanDifference(stored.capture, chosen.capture, stored.box), 4);
        EXPECT_GT(meanDifference(stored.capture, first.capture, stored.box), 12)
            << "not the first mermaid's eyes";
        // Her own lens is the one chosen, so choosing it again changes nothing, and another one
        // fades in over hers.
        EXPECT_EQ(stored.selectedLens, character);
        EXPECT_EQ(chosen.selectedLens, character);
    }
}

TEST(MakeupScenePixels, TheFullBodysShineShowsInDressup) {
    DrawnScreen drawn(1);
    drawn.screen->nextButtonClicked();
    drawn.h.advance(1.1);
    ASSERT_TRUE(drawn.screen->isInDressup());
    Sprite* shine = drawn.picture(kShine);
    ASSERT_NE(shine, nullptr);
    ASSERT_TRUE(shine->isVisible());
    const engine::Image shown = drawn.h.capture();
    shine->setVisible(false);
    const engine::Image hidden = drawn.h.capture();
    // Its streaks and twinkles are thin: count the pixels they light up.
    std::vector<int> lit = differences(shown, hidden, DrawnScreen::boxOf(shine));
    EXPECT_GT(std::count_if(lit.begin(), lit.end(), [](int d) { return d > 40; }), 300)
        << "the shine is seen";
}

} // namespace
} // namespace game::testing
