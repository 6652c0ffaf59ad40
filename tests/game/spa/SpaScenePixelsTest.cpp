// The spa on headless GL, read back as pixels: the sponge paints foam onto the face where the
// finger goes, the foam follows the face's shape (the lips stay clear), and the shower rinses it
// off again, for both mermaids.

#include "tests/game/spa/SpaSceneFixture.h"

#include "engine/core/Color4B.h"
#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"

namespace game::testing {
namespace {

using engine::Color4B;

// Points of the face: a cheek, and the middle of the lips.
constexpr Vec2 kCheek{130, 160};
constexpr Vec2 kLips{187, 100};
constexpr Vec2 kShowerRub{-70, 25};

int difference(Color4B a, Color4B b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class SpaPixelsTest : public SpaSceneTest, public ::testing::WithParamInterface<int> {
protected:
    SpaPixelsTest() : SpaSceneTest(optionsFor(GetParam())) {}
    static GameHarness::Options optionsFor(int character) {
        return GameHarness::Options().withGl().withStore(
            [character](engine::KeyValueStore& s) { s.setInt(keys::kCharacter, character); });
    }

    Color4B pixelAt(Vec2 facePoint) {
        Vec2 p = faceOnScreen(facePoint);
        engine::Image shot = h.capture();
        return shot.pixelFromBottom(int(p.x), int(p.y));
    }
    // Moves the held tool over a box of the face, row by row, `reach` points apart.
    void sweep(Vec2 from, Vec2 to, float reach, Vec2 fingerOffset = {}) {
        for (float y = from.y; y <= to.y; y += reach)
            for (float x = from.x; x <= to.x; x += reach)
                move(faceOnScreen({x, y}) - fingerOffset);
    }
};

TEST_P(SpaPixelsTest, TheSpongePaintsFoamInTheFacesShapeAndTheShowerRinsesItOff) {
    if (!h.glRenderer()) GTEST_SKIP() << "no headless GL here";
    // Without the dirt the cheek shows the bare skin.
    SpaItem* dirt = item("Dirt");
    ASSERT_NE(dirt, nullptr);
    dirt->baseCanvas()->setVisible(false);
    h.step();
    const Color4B skin = pixelAt(kCheek);
    const Color4B lips = pixelAt(kLips);

    pickAndLift(SpaTool::kBubbles);
    sweep({100, 70}, {230, 190}, 15);
    up(faceOnScreen({230, 190}));
    h.advance(0.5);
    const Color4B foam = pixelAt(kCheek);
    EXPECT_GT(difference(foam, skin), 60) << "the foam covers the cheek";
    EXPECT_GT(foam.r + foam.g + foam.b, 3 * 215) << "in white";
    EXPECT_LE(difference(pixelAt(kLips), lips), 6) << "the lips stay clear";

    pickAndLift(SpaTool::kShower);
    for (int pass = 0; pass < 3; ++pass)
        sweep({100, 130}, {160, 190}, 15, kShowerRub);
    up({300, 300});
    h.advance(0.5);
    EXPECT_LE(difference(pixelAt(kCheek), skin), 12) << "rinsed back to the skin";
}

INSTANTIATE_TEST_SUITE_P(BothMermaids, SpaPixelsTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "Character" + std::to_string(i.param);
                         });

} // namespace
} // namespace game::testing
