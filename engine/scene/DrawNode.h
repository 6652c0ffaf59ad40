#pragma once

#include "engine/core/Color4F.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

#include <cstddef>
#include <vector>

namespace engine {

// Filled shapes drawn as plain triangles: dots (discs), segments with round ends and thin lines.
// Shapes accumulate until clear(). They are kept as one vertex array in the node's own coordinates
// that only grows by appending; the world-space copy sent to the renderer is updated for the new
// shapes alone while the node's transform and colour stay the same, so adding a dot to a brush of
// thousands costs the new dot, not a rebuild.
//
// Colours are given straight (not premultiplied) and drawn premultiplied, further scaled by the
// node's displayed colour and opacity. The default blend is the premultiplied one.
class DrawNode : public Node {
public:
    static constexpr float kDefaultLineWidth = 2;

    static Ref<DrawNode> create(float lineWidth = kDefaultLineWidth);
    const char* typeName() const override { return "DrawNode"; }

    // A filled disc; its fan has enough segments that the edge strays from the true circle by at
    // most a quarter of a point.
    void drawDot(Vec2 center, float radius, Color4F color);
    void drawDot(Vec2 center, float radius, Color4B color) { drawDot(center, radius, Color4F::fromBytes(color)); }
    // A disc whose rim fades from the colour to nothing across a band `edge` wide centred on the
    // radius: an anti-aliased edge without multisampling (edge = one pixel of the target, or a
    // little more for a softer one). A disc of a radius smaller than half the band fades from its
    // centre. An edge that is not positive draws the plain disc.
    void drawSoftDot(Vec2 center, float radius, float edge, Color4F color);
    // A bar of half-thickness `radius` from `from` to `to` whose long sides fade out like a soft
    // dot's rim, with square ends: soft dots at its ends round it off (a stroke's joints).
    void drawSoftSegment(Vec2 from, Vec2 to, float radius, float edge, Color4F color);
    // A bar of half-thickness `radius` from `from` to `to` with round ends.
    void drawSegment(Vec2 from, Vec2 to, float radius, Color4F color);
    // A straight line of the node's line width.
    void drawLine(Vec2 from, Vec2 to, Color4F color);
    // Drops every shape.
    void clear();

    float lineWidth() const { return lineWidth_; }
    void setLineWidth(float width) { lineWidth_ = width; }
    BlendFunc blendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc b) { blend_ = b; }

    // When set, each draw sends only the shapes added since the previous draw: for painting into a
    // render target that is kept (begun without a clear), where the older shapes are already there.
    void setDrawsOnlyNewShapes(bool on) { onlyNew_ = on; }
    bool drawsOnlyNewShapes() const { return onlyNew_; }

    // Triangle vertices (three a triangle) in the node's coordinates, straight colour.
    const std::vector<Vertex>& vertices() const { return local_; }
    size_t triangleCount() const { return local_.size() / 3; }
    // The number of fan segments a disc of this radius (in points) gets.
    static int segmentsForRadius(float radius);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    explicit DrawNode(float lineWidth) : lineWidth_(lineWidth) {}

private:
    void appendTriangle(Vec2 a, Vec2 b, Vec2 c, Color4B color);
    void appendTriangle(Vec2 a, Color4B ca, Vec2 b, Color4B cb, Vec2 c, Color4B cc);
    void appendFan(Vec2 center, float radius, Color4B color, float fromAngle, float sweep);
    void appendQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color4B color);
    // Brings the world copy up to date: all of it after a move or a fade, else only the new shapes.
    void updateWorldVertices(const AffineTransform& nodeToWorld);

    float lineWidth_;
    BlendFunc blend_ = BlendFunc::premultiplied();
    bool onlyNew_ = false;
    std::vector<Vertex> local_;  // premultiplied by the shape's own alpha
    std::vector<Vertex> world_;  // local_ transformed and tinted by the node, built incrementally
    AffineTransform worldTransform_;
    Color4B worldTint_{255, 255, 255, 255};
    size_t drawnUpTo_ = 0;        // vertices sent by the last draw (for drawsOnlyNewShapes)
};

} // namespace engine
