// The paint layer on its own: each move's new dot against the whole-layer redraw, through the
// steps the items combine (dropped dots, commits, rubbing with dots and with a stamp, fading).

#include "tests/support/GameHarness.h"

#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "game/items/PaintLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace game::testing {
namespace {

using engine::Ref;
using engine::Sprite;
using engine::Vec2;
using Painting = PaintLayer::Painting;

// Width and height of the test pictures. With a layer placed at {24, 24}, the picture spans 0 to
// 48 on both axes, and at one pixel a point an RGBA canvas takes 48 * 48 * 4 = 9216 bytes.
constexpr int kSide = 48;

// Makes a sprite over a generated texture that is cached under a key holding the seed. Calls with
// the same seed give separate sprites sharing one texture, so two layers can each own a picture
// with equal pixels, and the memory test can change pictures without adding texture bytes.
Ref<Sprite> picture(test::GameHarness& h, int seed) {
    const std::string key = "layer/picture" + std::to_string(seed);
    if (!h.engine().textureCache().textureForKey(key)) {
        std::vector<uint8_t> rgba(size_t(kSide) * kSide * 4);
        for (size_t i = 0; i < rgba.size(); i += 4) {
            // The casts keep the low eight bits, so the values wrap and neighbouring pixels
            // differ. A dot drawn in the wrong place therefore changes bytes instead of blending
            // into a flat colour.
            rgba[i] = uint8_t(i * 3 + size_t(seed) * 50);
            rgba[i + 1] = uint8_t(i / 7);
            rgba[i + 2] = uint8_t(seed * 90);
            // Alpha runs from 60 to 249, so no pixel is fully clear or fully opaque and each blend
            // leaves a trace that can be compared.
            rgba[i + 3] = uint8_t(60 + (i / 4) % 190);
        }
        h.engine().textureCache().addTexture(key, engine::Texture::createFromStraightRgba(key, kSide, kSide, rgba.data()));
    }
    return Sprite::create(key);
}

std::vector<uint8_t> pixels(engine::RenderTexture* canvas) { return canvas->readPixels().rgba; }

// Two layers get the same calls in the same order. One is forced to redraw the whole layer and
// serves as the reference, the other keeps the painting mode it was created with, and both must
// agree byte for byte after each stage.
TEST(PaintLayer, NewDotsOnlyMatchesTheWholeLayerThroughEveryStep) {
    test::GameHarness h(test::GameHarness::Options().withGl());
    Ref<engine::Node> parent = engine::Node::create();
    std::unique_ptr<PaintLayer> plain = PaintLayer::createPainted(picture(h, 1), parent.get(), {24, 24}, 1);
    std::unique_ptr<PaintLayer> ours = PaintLayer::createPainted(picture(h, 1), parent.get(), {24, 24}, 1);
    plain->setPainting(Painting::WholeLayer);
    std::vector<PaintLayer*> layers{plain.get(), ours.get()};
    Ref<Sprite> stamp = Sprite::create("layer/picture3");
    // This blend adds none of the stamp's colour and multiplies what is on the canvas by one minus
    // the stamp's alpha, so drawing the stamp erases.
    stamp->setBlendFunc({engine::blend::ZERO, engine::blend::ONE_MINUS_SRC_ALPHA});
    stamp->setScale(0.25f);

    // Shared by all strokes, so each one goes on along the curve where the last stopped instead of
    // covering the same points again.
    int i = 0;
    auto stroke = [&](int count, bool rubbing) {
        for (int end = i + count; i < end; ++i) {
            // The x swings from -2 to 50, past both sides of the 48 point picture, so dots cut off
            // by the edge are compared as well.
            const Vec2 at{24 + 26 * std::sin(float(i) * 0.4f), 24 + 22 * std::cos(float(i) * 0.9f)};
            for (PaintLayer* layer : layers) {
                if (rubbing) layer->rub(at, 3);
                else layer->paint(at, 4);
            }
        }
    };
    auto expectSame = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(pixels(ours->paintCanvas()), pixels(plain->paintCanvas()));
        EXPECT_EQ(pixels(ours->baseCanvas()), pixels(plain->baseCanvas()));
        EXPECT_EQ(ours->layerDotCount(), plain->layerDotCount());
    };

    stroke(60, false);
    expectSame("a stroke");
    for (PaintLayer* layer : layers) layer->startPainting();
    EXPECT_EQ(ours->layerDotCount(), 0u);
    stroke(20, false);
    expectSame("dots dropped without a commit: the canvas shows the new layer alone");
    // The picture is made inside the loop so that each layer receives a sprite of its own.
    for (PaintLayer* layer : layers) layer->commit(picture(h, 2));
    stroke(40, false);
    expectSame("a commit and a new picture");
    for (PaintLayer* layer : layers) layer->startRubbing();
    stroke(50, true);
    expectSame("rubbing with dots");
    for (PaintLayer* layer : layers) {
        stamp->setPosition(20, 20);
        layer->rubWithStamp(*stamp);
        layer->picture()->setOpacity(150);
        layer->fadeStep(*stamp);
    }
    stroke(30, false);
    expectSame("a stamp, a fade step and painting at a lower opacity");
    // The brush must hold no triangles once its dots are on the canvas; otherwise its geometry
    // would grow with the stroke.
    EXPECT_EQ(ours->brush()->triangleCount(), 0u);
}

// Moves several dots long in every direction, on canvases of more than a pixel a point: each move
// redraws only the box of its dot and bar, which must hold everything the move changed.
TEST(PaintLayer, QuickSwipesOnAnEnlargedParentMatchTheWholeLayer) {
    test::GameHarness h(test::GameHarness::Options().withGl());
    Ref<engine::Node> parent = engine::Node::create();
    // 48 points times 1.84375 is 88.5, not a whole number, which puts the rounding of the redrawn
    // box to the test.
    parent->setScale(1.84375f);
    std::unique_ptr<PaintLayer> plain = PaintLayer::createPainted(picture(h, 1), parent.get(), {24, 24}, 1);
    std::unique_ptr<PaintLayer> ours = PaintLayer::createPainted(picture(h, 1), parent.get(), {24, 24}, 1);
    plain->setPainting(Painting::WholeLayer);
    // Without this the test could pass at one pixel a point and never reach the enlarged case.
    ASSERT_GT(ours->pixelsPerPoint(), 1.5f);
    // Right, down the diagonal, up, left, and back the other diagonal, 14 to 30 points a move.
    const std::vector<Vec2> path{{4, 6}, {34, 6}, {44, 40}, {44, 10}, {18, 10}, {2, 44}, {30, 30}, {30, 28}};
    // The canvases are compared after each move, since a later dot could cover an earlier
    // difference. The last move is only two points long, a short step after the swipes.
    for (const Vec2 at : path) {
        plain->paint(at, 4);
        ours->paint(at, 4);
        SCOPED_TRACE(::testing::Message() << "after the move to " << at.x << ", " << at.y);
        ASSERT_EQ(pixels(ours->paintCanvas()), pixels(plain->paintCanvas()));
    }
}

// The canvases keep GPU memory only while they show paint: the paint canvas gives it back at a
// commit, both at the end of a fade; the next dot paints as before.
TEST(PaintLayer, CanvasesThatAreEmptiedGiveTheirMemoryBackAndPaintAgain) {
    test::GameHarness h(test::GameHarness::Options().withGl());
    Ref<engine::Node> parent = engine::Node::create();
    std::unique_ptr<PaintLayer> layer = PaintLayer::createPainted(picture(h, 1), parent.get(), {24, 24}, 1);
    // This is the renderer's total for all textures, so the checks below rest on differences from
    // the painted state, not on the number itself.
    auto bytes = [&] { return h.engine().renderer().stats().textureBytes; };
    auto holdsPaint = [](engine::RenderTexture* canvas) {
        const std::vector<uint8_t> rgba = pixels(canvas);
        for (size_t i = 3; i < rgba.size(); i += 4)
            if (rgba[i] != 0) return true;
        return false;
    };
    const size_t canvas = size_t(kSide) * kSide * 4;
    layer->paint({24, 24}, 4);
    const size_t painted = bytes();  // the picture, the coverage and the paint canvas
    EXPECT_TRUE(holdsPaint(layer->paintCanvas()));

    // The same seed means the same cached texture, so the new picture costs nothing. Paint canvas
    // and coverage are given back and the base canvas is taken up: two less and one more leaves
    // one canvas, 9216 bytes, below the painted total.
    layer->commit(picture(h, 1));
    EXPECT_EQ(bytes(), painted - canvas) << "the base canvas holds the paint, the coverage and the paint canvas nothing";
    EXPECT_FALSE(holdsPaint(layer->paintCanvas()));
    EXPECT_TRUE(holdsPaint(layer->baseCanvas()));

    Ref<Sprite> stamp = Sprite::create("layer/picture1");
    stamp->setBlendFunc({engine::blend::ZERO, engine::blend::ONE_MINUS_SRC_ALPHA});
    layer->paint({10, 10}, 4);
    // The first step leaves the paint partly visible; the step at opacity 0 ends the fade, and
    // after it both canvases must be empty.
    for (uint8_t opacity : {120, 0}) {
        layer->picture()->setOpacity(opacity);
        layer->fadeStep(*stamp);
    }
    EXPECT_FALSE(holdsPaint(layer->paintCanvas()));
    EXPECT_FALSE(holdsPaint(layer->baseCanvas()));
    EXPECT_EQ(bytes(), painted - canvas) << "faded out: the picture and the layer's coverage, no canvas shown";

    // The fade left the picture at opacity 0, and a dot painted with it would not show.
    layer->picture()->setOpacity(255);
    layer->paint({30, 30}, 4);
    EXPECT_TRUE(holdsPaint(layer->paintCanvas()));
    EXPECT_EQ(bytes(), painted);
}

// A removable layer starts with its whole picture on the base canvas. It has no paint canvas and
// no brush until rubbing starts, so callers must expect null from both, and rub and paint then
// leave the canvas as it was.
TEST(PaintLayer, ARemovableLayerShowsItsPictureAndRubsOnlyWithARubbingBrush) {
    test::GameHarness h(test::GameHarness::Options().withGl());
    std::unique_ptr<PaintLayer> layer = PaintLayer::createRemovable(picture(h, 1), nullptr, {24, 24}, 1);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->paintCanvas(), nullptr);
    EXPECT_EQ(layer->brush(), nullptr);
    const std::vector<uint8_t> whole = pixels(layer->baseCanvas());
    layer->rub({24, 24}, 6);
    layer->paint({24, 24}, 6);
    EXPECT_EQ(pixels(layer->baseCanvas()), whole) << "no rubbing brush yet, and nothing to paint";
    layer->startRubbing();
    layer->rub({24, 24}, 6);
    EXPECT_EQ(layer->baseCanvas()->readPixels().pixelFromBottom(24, 24).a, 0);
    // A painted layer cannot be made without a picture: the factory returns null, which callers
    // have to check.
    EXPECT_EQ(PaintLayer::createPainted(nullptr, nullptr, {}, 0), nullptr);
}

} // namespace
} // namespace game::testing
