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

// The clay and the rose masks follow one rule: they cover the skin between the brows but lie
// under the brows themselves.
TEST_P(SpaPixelsTest, BothMasksLieUnderTheBrows) {
    if (!h.glRenderer()) GTEST_SKIP() << "no headless GL here";
    const Vec2 brow{119, 304}, betweenBrows{180, 295};
    goToPage(4);
    h.step();
    const Color4B browBefore = pixelAt(brow);
    for (const char* name : {"Clay Mask", "Rose Mask"}) {
        SCOPED_TRACE(name);
        const Color4B skinBefore = pixelAt(betweenBrows);
        SpaItem* mask = item(name);
        ASSERT_NE(mask, nullptr);
        // A wide patch over the brows, whatever the brush's offset from the finger.
        for (float y = 220; y <= 400; y += 6)
            for (float x = 40; x <= 240; x += 6)
                mask->applyMask(faceOnScreen({x, y}));
        h.step();
        EXPECT_GT(difference(pixelAt(betweenBrows), skinBefore), 40) << "the mask covers what was there";
        EXPECT_LE(difference(pixelAt(brow), browBefore), 24) << "the brow stays on top";
    }
}

// A pimple is big enough to see and to aim at: its red dome reaches 9 face points from its centre
// on every side, and the remover pops it from anywhere over that dome.
TEST_P(SpaPixelsTest, APimpleShowsWideAndPopsFromAnySideOfIt) {
    if (!h.glRenderer()) GTEST_SKIP() << "no headless GL here";
    goToPage(2);
    item("Dirt")->baseCanvas()->setVisible(false);
    const std::vector<Sprite*> pimples = allNamed("pimple");
    ASSERT_EQ(pimples.size(), 3u);
    const Vec2 at{65, 140};
    for (Sprite* p : pimples) p->setVisible(false);
    h.step();
    const Vec2 sides[] = {{-9, 0}, {9, 0}, {0, -9}, {0, 9}};
    std::vector<Color4B> skin;
    for (Vec2 d : sides) skin.push_back(pixelAt(at + d));
    pimples[0]->setVisible(true);
    pimples[0]->setPosition(at);
    h.step();
    for (size_t i = 0; i < std::size(sides); ++i)
        EXPECT_GT(difference(pixelAt(at + sides[i]), skin[i]), 40) << "side " << i;

    for (Sprite* p : pimples) p->setPosition(300, 400); // out of the way
    pickAndLift(SpaTool::kPimpleRemover);
    const Vec2 remover{-50, 78};
    int pops = 0;
    for (Vec2 d : {Vec2{-30, 0}, Vec2{30, 0}, Vec2{0, 30}}) {
        SCOPED_TRACE("remover " + std::to_string(int(d.x)) + ", " + std::to_string(int(d.y)) + " from it");
        pimples[size_t(pops)]->setPosition(at);
        move(fingerFor(at + Vec2{-60, 0}, remover));
        EXPECT_EQ(effects("mfx/pimplepop.mp3"), pops) << "well beside it, the remover misses it";
        move(fingerFor(at + d, remover));
        EXPECT_EQ(effects("mfx/pimplepop.mp3"), ++pops);
    }
}

INSTANTIATE_TEST_SUITE_P(BothMermaids, SpaPixelsTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "Character" + std::to_string(i.param);
                         });

} // namespace
} // namespace game::testing
