// The solved jigsaw drawn and read back: the nine placed pieces cover the board's picture area with
// no gap and no seam. The board is drawn twice, as it is and blacked out; wherever the pieces let it
// through, even along the cuts where neighbours' anti-aliased edges meet, the two frames differ.

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Image.h"
#include "tests/game/minigames/JigsawTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using jigsaw_test::JigsawHarness;

// The picture's rectangle in the board's own coordinates, inside its frame.
constexpr float kLeft = 17, kBottom = 30, kRight = 619, kTop = 630;

struct Difference {
    int largest = 0;   // largest channel difference of any pixel
    int pixels = 0;    // pixels differing by more than a trace
    int total = 0;
};

Difference boardShowingThrough(JigsawHarness& j) {
    for (engine::Node* n : j.h.findAll([](const engine::Node& n) { return std::string(n.typeName()) == "ParticleSystem"; }))
        n->setVisible(false);
    engine::Sprite* board = j.puzzle->getBoard();
    engine::Image shown = j.h.capture();
    board->setColor({0, 0, 0});
    engine::Image dark = j.h.capture();
    board->setColor({255, 255, 255});

    // One pixel in from the rectangle's edges, on the screen's pixel grid.
    engine::Vec2 lo = board->convertToWorldSpace({kLeft, kBottom});
    engine::Vec2 hi = board->convertToWorldSpace({kRight, kTop});
    Difference d;
    for (int y = int(std::ceil(lo.y)) + 1; y < int(std::floor(hi.y)) - 1; ++y) {
        for (int x = int(std::ceil(lo.x)) + 1; x < int(std::floor(hi.x)) - 1; ++x) {
            engine::Color4B a = shown.pixelFromBottom(x, y), b = dark.pixelFromBottom(x, y);
            int diff = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            d.largest = std::max(d.largest, diff);
            if (diff > 8) ++d.pixels;
            ++d.total;
        }
    }
    return d;
}

class JigsawPixels : public ::testing::TestWithParam<engine::Size> {};

TEST_P(JigsawPixels, ThePlacedPiecesCoverTheBoardWithoutGaps) {
    JigsawHarness j(test::GameHarness::Options().withGl().withWindow(GetParam()));
    if (!j.h.glRenderer()) GTEST_SKIP() << "no headless GL";
    j.openReady();

    // Before: the empty board shows everywhere, so the comparison sees it.
    Difference empty = boardShowingThrough(j);
    EXPECT_GT(empty.pixels, empty.total * 9 / 10);

    j.placeFront(9);
    ASSERT_EQ(j.puzzle->getPlacedCount(), 9);
    Difference solved = boardShowingThrough(j);
    // Neighbours overlap along their cuts, so not even a trace of the board shows there: a seam
    // (two anti-aliased edges meeting half and half) would let about a quarter of it through, a
    // hole all of it.
    EXPECT_LE(solved.largest, 8) << "a seam or a hole between pieces";
    EXPECT_EQ(solved.pixels, 0) << solved.pixels << " of " << solved.total;
}

INSTANTIATE_TEST_SUITE_P(Windows, JigsawPixels,
                         ::testing::Values(engine::Size{640, 960}, engine::Size{1080, 1920}),
                         [](const auto& info) {
                             return std::to_string(int(info.param.width)) + "x" + std::to_string(int(info.param.height));
                         });

} // namespace
