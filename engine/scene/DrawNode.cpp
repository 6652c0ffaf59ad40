/*
 * Turns discs, bars and lines into coloured triangles and keeps them from one draw to the next.
 * The drawing methods work out corners and hand them to the append helpers, which add to local_;
 * draw() then has updateWorldVertices() carry the vertices into world_ and sends from there.
 * Vertex i of one array matches vertex i of the other, so the length of world_ tells how much has
 * been carried over. That holds only while local_ grows at its end and clear() empties both
 * together.
 */
#include "engine/scene/DrawNode.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kMaxEdgeError = 0.25f; // points between the fan's edge and the true circle
constexpr int kMinSegments = 8;
constexpr int kMaxSegments = 256;

// Exact comparison on purpose: even a tiny move has to rebuild the world copy, or old and new
// shapes would sit apart.
bool sameTransform(const AffineTransform& x, const AffineTransform& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

// Multiplies two bytes as fractions of 255, rounded, so 255 leaves the value unchanged and 0
// clears it.
uint8_t scaleByte(uint8_t v, uint8_t by) { return uint8_t((unsigned(v) * by + 127) / 255); }

} // namespace

Ref<DrawNode> DrawNode::create(float lineWidth) { return Ref<DrawNode>(new DrawNode(lineWidth)); }

int DrawNode::segmentsForRadius(float radius) {
    // Written as a negation so that NaN also ends here; at or below the error limit the formula
    // has nothing useful to give.
    if (!(radius > kMaxEdgeError)) return kMinSegments;
    // An inscribed n-gon misses the circle by r·(1 − cos(π/n)) at the middle of each edge.
    double n = std::ceil(std::numbers::pi / std::acos(1.0 - double(kMaxEdgeError) / radius));
    // Radius 100 gives acos(0.9975), about 0.0707, so 44.4 rounds up to 45 segments. The upper
    // clamp bounds the vertex count of huge discs, whose edge may then stray further than the
    // limit.
    return std::clamp(int(n), kMinSegments, kMaxSegments);
}

void DrawNode::appendTriangle(Vec2 a, Vec2 b, Vec2 c, Color4B color) { appendTriangle(a, color, b, color, c, color); }

void DrawNode::appendTriangle(Vec2 a, Color4B ca, Vec2 b, Color4B cb, Vec2 c, Color4B cc) {
    local_.push_back(Vertex{a.x, a.y, ca, 0, 0});
    local_.push_back(Vertex{b.x, b.y, cb, 0, 0});
    local_.push_back(Vertex{c.x, c.y, cc, 0, 0});
}

// The corners must follow one another around the outline, since the quad is split along the
// diagonal from a to c.
void DrawNode::appendQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color4B color) {
    appendTriangle(a, b, c, color);
    appendTriangle(a, c, d, color);
}

void DrawNode::appendFan(Vec2 center, float radius, Color4B color, float fromAngle, float sweep) {
    int full = segmentsForRadius(radius);
    // A partial sweep gets its share of the full circle's segments: a half disc of radius 100
    // takes 22.5 of 45, rounded up to 23.
    int segments = std::max(2, int(std::ceil(full * std::abs(sweep) / (2 * std::numbers::pi_v<float>))));
    float step = sweep / float(segments);
    Vec2 previous = center + Vec2(std::cos(fromAngle), std::sin(fromAngle)) * radius;
    local_.reserve(local_.size() + size_t(segments) * 3);
    for (int i = 1; i <= segments; ++i) {
        float angle = fromAngle + step * float(i);
        Vec2 next = center + Vec2(std::cos(angle), std::sin(angle)) * radius;
        appendTriangle(center, previous, next, color);
        previous = next;
    }
}

void DrawNode::drawDot(Vec2 center, float radius, Color4F color) {
    if (!(radius > 0)) return;
    appendFan(center, radius, color.premultipliedBytes(), 0, 2 * std::numbers::pi_v<float>);
}

// A fan out to the inner rim and a ring from there to the outer rim, on the same spokes so they
// meet without cracks; the colour falls off linearly across the ring, as GL interpolates it.
void DrawNode::drawSoftDot(Vec2 center, float radius, float edge, Color4F color) {
    if (!(edge > 0)) {
        drawDot(center, radius, color);
        return;
    }
    if (!(radius > 0)) return;
    const Color4B c = color.premultipliedBytes();
    const Color4B none{0, 0, 0, 0};
    const float inner = std::max(0.0f, radius - edge / 2);
    const float outer = radius + edge / 2;
    // When the band reaches the centre, the centre keeps the share of the colour it has there.
    Color4F centreColour = color;
    // With radius 1 and edge 4 the band would run from -1 to 3, so the centre lies three quarters
    // of the way in from the outer rim and gets 0.75 of the alpha.
    centreColour.a *= std::min(1.0f, outer / edge);
    const Color4B middle = inner > 0 ? c : centreColour.premultipliedBytes();
    const int segments = segmentsForRadius(outer);
    const float step = 2 * std::numbers::pi_v<float> / float(segments);
    local_.reserve(local_.size() + size_t(segments) * (inner > 0 ? 9 : 3));
    Vec2 spoke{1, 0};
    for (int i = 1; i <= segments; ++i) {
        const float angle = step * float(i);
        // The last spoke is set to the first one exactly, because the cosine and sine of a rounded
        // full turn could leave a sliver open.
        const Vec2 next = i == segments ? Vec2{1, 0} : Vec2{std::cos(angle), std::sin(angle)};
        if (inner > 0) {
            appendTriangle(center, center + spoke * inner, center + next * inner, c);
            // The ring's piece between two spokes is a quad in two triangles, coloured on the
            // inner rim and clear on the outer.
            appendTriangle(center + spoke * inner, c, center + spoke * outer, none, center + next * outer, none);
            appendTriangle(center + spoke * inner, c, center + next * outer, none, center + next * inner, c);
        } else {
            appendTriangle(center, middle, center + spoke * outer, none, center + next * outer, none);
        }
        spoke = next;
    }
}

void DrawNode::drawSoftSegment(Vec2 from, Vec2 to, float radius, float edge, Color4F color) {
    const Vec2 d = to - from;
    const float length = d.length();
    if (!(radius > 0) || !(length > 0)) return;
    // A negative or NaN edge counts as none, which leaves just the solid bar of the full radius.
    if (!(edge > 0)) edge = 0;
    const Color4B c = color.premultipliedBytes();
    const Color4B none{0, 0, 0, 0};
    // Unit vector to the left of the direction of travel; the length test above keeps the division
    // valid.
    const Vec2 across = Vec2(-d.y, d.x) * (1 / length);
    const float inner = std::max(0.0f, radius - edge / 2);
    const Vec2 in = across * inner, out = across * (radius + edge / 2);
    if (inner > 0) appendQuad(from + in, from - in, to - in, to + in, c);
    if (edge == 0) return;
    // Each side: the band from the inner edge, in the colour, to the outer one, clear.
    for (float side : {1.0f, -1.0f}) {
        appendTriangle(from + in * side, c, from + out * side, none, to + out * side, none);
        appendTriangle(from + in * side, c, to + out * side, none, to + in * side, c);
    }
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, Color4F color) {
    if (!(radius > 0)) return;
    Color4B c = color.premultipliedBytes();
    Vec2 d = to - from;
    float length = d.length();
    // Without a length there is no direction to build the bar on, so the two round ends become one
    // whole disc.
    if (length <= 0) {
        appendFan(from, radius, c, 0, 2 * std::numbers::pi_v<float>);
        return;
    }
    Vec2 normal = Vec2(-d.y, d.x) * (radius / length);
    appendQuad(from + normal, from - normal, to - normal, to + normal, c);
    // Half discs at both ends, facing away from the bar.
    float angle = std::atan2(normal.y, normal.x);
    // The normal points left of the travel direction, so a positive half turn from it passes
    // behind the start; the other cap begins half a turn later and passes beyond the end. Caps and
    // bar share edges without overlapping, so a translucent colour is not laid down twice.
    appendFan(from, radius, c, angle, std::numbers::pi_v<float>);
    appendFan(to, radius, c, angle + std::numbers::pi_v<float>, std::numbers::pi_v<float>);
}

void DrawNode::drawLine(Vec2 from, Vec2 to, Color4F color) {
    Vec2 d = to - from;
    float length = d.length();
    if (length <= 0 || !(lineWidth_ > 0)) return;
    // Half the width goes to each side of the line, and the ends stay square.
    Vec2 normal = Vec2(-d.y, d.x) * (lineWidth_ * 0.5f / length);
    appendQuad(from + normal, from - normal, to - normal, to + normal, color.premultipliedBytes());
}

void DrawNode::clear() {
    local_.clear();
    world_.clear();
    // Back to zero with the arrays, or shapes added after a clear would count as already sent.
    drawnUpTo_ = 0;
}

void DrawNode::updateWorldVertices(const AffineTransform& m) {
    unsigned o = displayedOpacity();
    Color3B c = displayedColor();
    // The tint is premultiplied like the vertices, so multiplying channel by channel keeps them
    // premultiplied. Colour 200 at opacity 128 gives 100.
    Color4B tint{uint8_t(c.r * o / 255), uint8_t(c.g * o / 255), uint8_t(c.b * o / 255), uint8_t(o)};
    // Vertices before this index are already carried over and stay valid unless the transform or
    // tint has changed.
    size_t from = world_.size();
    if (!sameTransform(m, worldTransform_) || !(tint == worldTint_)) {
        worldTransform_ = m;
        worldTint_ = tint;
        from = 0;
    }
    world_.resize(local_.size());
    const bool plain = tint == Color4B{255, 255, 255, 255};
    for (size_t i = from; i < local_.size(); ++i) {
        const Vertex& v = local_[i];
        Vertex& w = world_[i];
        w.x = m.a * v.x + m.c * v.y + m.tx;
        w.y = m.b * v.x + m.d * v.y + m.ty;
        w.color = plain ? v.color
                        : Color4B{scaleByte(v.color.r, tint.r), scaleByte(v.color.g, tint.g),
                                  scaleByte(v.color.b, tint.b), scaleByte(v.color.a, tint.a)};
        w.u = v.u;
        w.v = v.v;
    }
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (local_.empty()) return;
    updateWorldVertices(nodeToWorld);
    // A move or fade rebuilds the whole world copy, yet in this mode the older shapes are still
    // not sent again.
    size_t first = onlyNew_ ? std::min(drawnUpTo_, world_.size()) : 0;
    // Recorded in both modes, so turning the only-new mode on later continues from what has
    // already been sent.
    drawnUpTo_ = world_.size();
    if (first >= world_.size()) return;
    renderer.drawTriangles(DrawState{nullptr, blend_, nullptr}, world_.data() + first, world_.size() - first);
}

} // namespace engine
