/*
 * Checks the triangles a DrawNode builds and then sends, without reading pixels. Shape tests look
 * at vertices(), which are in the node's own space; drawing tests call visit() directly and look
 * at what the CapturingRenderer received, in world space. Between visits no engine frame is
 * stepped, so nothing empties the captured list: submissions add up until a test clears them by
 * hand.
 */
#include "tests/engine/drawnode/DrawingTestEngine.h"

#include "engine/scene/DrawNode.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::testing {
namespace {

TEST(DrawNodeShapes, DotsAccumulateByAppendingAndClearEmpties) {
    DrawingTestEngine t;
    Ref<DrawNode> brush = DrawNode::create();
    EXPECT_EQ(brush->lineWidth(), 2.0f);
    EXPECT_EQ(brush->blendFunc(), BlendFunc::premultiplied());

    brush->drawDot({10, 10}, 5, Color4F::white());
    // A copy, not a reference: the next dot changes the node's array, and the old values are
    // needed for the comparison.
    std::vector<Vertex> first = brush->vertices();
    ASSERT_FALSE(first.empty());
    brush->drawDot({40, 10}, 8, Color4F::white());
    // Earlier dots are never rebuilt: the array only grows.
    ASSERT_GT(brush->vertices().size(), first.size());
    // Compared exactly, since untouched vertices must keep the very same floats.
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(brush->vertices()[i].x, first[i].x);
        EXPECT_EQ(brush->vertices()[i].y, first[i].y);
    }
    brush->clear();
    EXPECT_TRUE(brush->vertices().empty());
}

// Every fan vertex lies on the circle, and the fan's edges stray from it by at most a quarter point.
TEST(DrawNodeShapes, DiscFanFollowsTheCircleAtEveryRadius) {
    for (float radius : {0.5f, 3.0f, 12.0f, 40.0f, 150.0f, 600.0f}) {
        DrawingTestEngine t;
        Ref<DrawNode> brush = DrawNode::create();
        Vec2 centre{100, 50};
        brush->drawDot(centre, radius, Color4F::white());
        const std::vector<Vertex>& v = brush->vertices();
        ASSERT_EQ(v.size() % 3, 0u);
        // Each segment is a separate triangle of centre, rim, rim, so three vertices make one
        // segment.
        int segments = int(v.size() / 3);
        for (size_t i = 0; i < v.size(); i += 3) {
            EXPECT_FLOAT_EQ(v[i].x, centre.x);
            EXPECT_FLOAT_EQ(v[i].y, centre.y);
            for (size_t k = 1; k < 3; ++k)
                EXPECT_NEAR(Vec2(v[i + k].x, v[i + k].y).distance(centre), radius, radius * 1e-5f);
        }
        // The middle of a fan edge is its nearest point to the centre, at radius * cos(pi /
        // segments). For a radius of 40 to stay within 0.25, the fan needs at least 29 segments.
        // The extra 1e-4 allows for float rounding.
        float innerRadius = radius * std::cos(float(M_PI) / float(segments));
        EXPECT_GE(innerRadius, radius - 0.25f - 1e-4f) << "radius " << radius;
    }
}

TEST(DrawNodeDrawing, SendsWorldTrianglesPremultipliedWithTheNodesBlend) {
    DrawingTestEngine t;
    Ref<DrawNode> brush = DrawNode::create();
    brush->setPosition(100, 200);
    brush->setScale(2);
    brush->setBlendFunc({blend::ONE, blend::ZERO});
    brush->drawDot({10, 0}, 4, Color4F{1, 0.5f, 0, 0.5f});
    // With an identity parent, only the node's own scale and position count: x is 10 * 2 + 100 =
    // 120 and y is 0 * 2 + 200 = 200.
    brush->visit(t.engine().renderer(), AffineTransform::identity());

    auto& subs = t.capturing()->submissions;
    ASSERT_EQ(subs.size(), 1u);
    EXPECT_EQ(subs[0].state.texture, nullptr);
    EXPECT_EQ(subs[0].state.blend, (BlendFunc{blend::ONE, blend::ZERO}));
    ASSERT_EQ(subs[0].triangles.size(), brush->vertices().size());
    // The fan's centre, through the node's scale and position.
    EXPECT_FLOAT_EQ(subs[0].triangles[0].x, 120);
    EXPECT_FLOAT_EQ(subs[0].triangles[0].y, 200);
    // Colour is multiplied by alpha before rounding: red 1 * 0.5 gives 128, green 0.5 * 0.5 gives
    // 64, and alpha 0.5 gives 128.
    EXPECT_EQ(subs[0].triangles[0].color, (Color4B{128, 64, 0, 128}));
}

// The world copy is kept between draws and extended for new dots; a moved or faded node must still
// get every vertex right.
TEST(DrawNodeDrawing, KeptWorldCopyFollowsMovesFadesAndNewDots) {
    DrawingTestEngine t;
    Renderer& r = t.engine().renderer();
    Ref<DrawNode> brush = DrawNode::create();
    brush->drawDot({0, 0}, 3, Color4F::white());
    brush->visit(r, AffineTransform::identity());
    brush->drawDot({20, 0}, 3, Color4F::white());
    brush->setPosition(5, 7);
    brush->setOpacity(102);
    t.capturing()->submissions.clear();
    brush->visit(r, AffineTransform::identity());
    brush->drawDot({40, 0}, 3, Color4F::white());
    t.capturing()->submissions.clear();
    brush->visit(r, AffineTransform::identity());

    const auto& sent = t.capturing()->submissions.at(0).triangles;
    const auto& local = brush->vertices();
    ASSERT_EQ(sent.size(), local.size());
    for (size_t i = 0; i < local.size(); ++i) {
        EXPECT_FLOAT_EQ(sent[i].x, local[i].x + 5);
        EXPECT_FLOAT_EQ(sent[i].y, local[i].y + 7);
        // White at opacity 102 is 0.4 of full, and premultiplying brings red, green and blue down
        // to 102 along with alpha.
        EXPECT_EQ(sent[i].color, (Color4B{102, 102, 102, 102}));
    }
}

TEST(DrawNodeDrawing, DrawingOnlyNewShapesSendsEachDotOnce) {
    DrawingTestEngine t;
    Renderer& r = t.engine().renderer();
    Ref<DrawNode> brush = DrawNode::create();
    brush->setDrawsOnlyNewShapes(true);
    brush->drawDot({0, 0}, 3, Color4F::white());
    size_t firstDot = brush->vertices().size();
    brush->visit(r, AffineTransform::identity());
    brush->drawDot({30, 0}, 3, Color4F::white());
    brush->visit(r, AffineTransform::identity());
    brush->visit(r, AffineTransform::identity()); // nothing new: nothing sent

    auto& subs = t.capturing()->submissions;
    // Three visits but two submissions: the last visit must send nothing at all, not an empty
    // batch.
    ASSERT_EQ(subs.size(), 2u);
    EXPECT_EQ(subs[0].triangles.size(), firstDot);
    EXPECT_EQ(subs[1].triangles.size(), brush->vertices().size() - firstDot);
    // A dot's first vertex is its centre, so x = 30 shows that the second batch starts with the
    // second dot.
    EXPECT_FLOAT_EQ(subs[1].triangles[0].x, 30);
}

TEST(DrawNodeShapes, SegmentAndLineCoverTheirLength) {
    DrawingTestEngine t;
    Ref<DrawNode> node = DrawNode::create();
    node->drawLine({0, 0}, {100, 0}, Color4F::white());
    const auto& v = node->vertices();
    // A line is one rectangle of two triangles with no round ends, which is why its length below
    // is exactly 100.
    ASSERT_EQ(v.size(), 6u);
    float minY = 1e9f, maxY = -1e9f, minX = 1e9f, maxX = -1e9f;
    for (const Vertex& p : v) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    EXPECT_FLOAT_EQ(maxY - minY, 2); // the line width
    EXPECT_FLOAT_EQ(maxX - minX, 100);

    // Drops the line's vertices so that they cannot widen the segment's bounds.
    node->clear();
    node->drawSegment({0, 0}, {0, 50}, 5, Color4F::white());
    minY = 1e9f, maxY = -1e9f;
    for (const Vertex& p : node->vertices()) minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    // Round ends reach a radius past each end (within the fan's quarter point).
    EXPECT_NEAR(minY, -5, 0.25);
    EXPECT_NEAR(maxY, 55, 0.25);
}

} // namespace
} // namespace engine::testing
