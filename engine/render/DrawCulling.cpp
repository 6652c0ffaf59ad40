/*
 * Judges from vertices and blend factors alone whether a draw can change pixels, and measures how
 * much of it lies within a clip rectangle. The area methods turn a quad or triangle into a
 * polygon, cut it by the rectangle's four sides in turn and sum what remains. The blend and colour
 * tests each answer one half of a question: transparent knows nothing of the blend, which
 * clearSourceKeepsTarget judges. Nothing is kept between calls.
 */
#include "engine/render/DrawCulling.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Point {
    float x, y;
};

// Sutherland–Hodgman against one side of the clip rectangle: keeps the points where
// `inside(p)` holds. A convex polygon of n points stays convex with at most n + 1 points.
template <typename Inside, typename Cross>
size_t clipSide(const Point* in, size_t n, Point* out, Inside inside, Cross cross) {
    size_t m = 0;
    for (size_t i = 0; i < n; ++i) {
        const Point& a = in[i];
        const Point& b = in[(i + 1) % n];
        bool ia = inside(a), ib = inside(b);
        if (ia) out[m++] = a;
        // The ends lie on opposite sides, so they differ in the clipped coordinate and cross never
        // divides by zero.
        if (ia != ib) out[m++] = cross(a, b);
    }
    return m;
}

float polygonAreaInside(Point* poly, size_t n, const Rect& clip) {
    float x0 = clip.minX(), x1 = clip.maxX(), y0 = clip.minY(), y1 = clip.maxY();
    if (x1 <= x0 || y1 <= y0) return 0;
    float minX = poly[0].x, maxX = poly[0].x, minY = poly[0].y, maxY = poly[0].y;
    for (size_t i = 1; i < n; ++i) {
        minX = std::min(minX, poly[i].x);
        maxX = std::max(maxX, poly[i].x);
        minY = std::min(minY, poly[i].y);
        maxY = std::max(maxY, poly[i].y);
    }
    // A polygon that only touches a side covers no area, so it counts as outside.
    if (maxX <= x0 || minX >= x1 || maxY <= y0 || minY >= y1) return 0;

    // Each of the four cuts adds at most one point, so a quad reaches at most 4 + 4 = 8.
    Point a[8], b[8];
    Point* cur = poly;
    if (minX < x0 || maxX > x1 || minY < y0 || maxY > y1) {
        auto atX = [](float x) {
            return [x](const Point& p, const Point& q) { return Point{x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x)}; };
        };
        auto atY = [](float y) {
            return [y](const Point& p, const Point& q) { return Point{p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y}; };
        };
        // The passes alternate between a and b because clipSide reads its input while writing; the
        // fourth leaves the result in b.
        n = clipSide(cur, n, a, [x0](const Point& p) { return p.x >= x0; }, atX(x0));
        n = clipSide(a, n, b, [x1](const Point& p) { return p.x <= x1; }, atX(x1));
        n = clipSide(b, n, a, [y0](const Point& p) { return p.y >= y0; }, atY(y0));
        n = clipSide(a, n, b, [y1](const Point& p) { return p.y <= y1; }, atY(y1));
        cur = b;
    }
    // Shoelace sum, whose sign depends on the winding, hence the absolute value below. A 2 by 2
    // square sums to 8 and gives 4; no points left gives 0.
    float twice = 0;
    for (size_t i = 0; i < n; ++i) {
        const Point& p = cur[i];
        const Point& q = cur[(i + 1) % n];
        twice += p.x * q.y - q.x * p.y;
    }
    return std::fabs(twice) * 0.5f;
}

bool near(float a, float b) { return std::fabs(a - b) < 1e-3f; }
bool whole(float v) { return near(v, std::round(v)); }

} // namespace

bool DrawCulling::clearSourceKeepsTarget(const DrawState& state) {
    if (state.program) return false;
    // With a zero source the result is dst · dstFactor; these factors are then 1.
    uint32_t d = state.blend.dst;
    return d == blend::ONE || d == blend::ONE_MINUS_SRC_ALPHA || d == blend::ONE_MINUS_SRC_COLOR;
}

bool DrawCulling::keepsClearTarget(const DrawState& state) {
    uint32_t s = state.blend.src;
    return s == blend::ZERO || s == blend::DST_ALPHA || s == blend::DST_COLOR;
}

bool DrawCulling::transparent(const Vertex* v, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const Color4B& c = v[i].color;
        // Colour with zero alpha still adds light under a premultiplied blend, so all four
        // channels must be zero.
        if (c.r | c.g | c.b | c.a) return false;
    }
    return true;
}

bool DrawCulling::opaque(const Vertex* v, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (v[i].color.a != 255) return false;
    return true;
}

float DrawCulling::quadAreaInside(const QuadVertices& q, const Rect& clip) {
    // Corners in order around the quad: bl, br, tr, tl.
    Point poly[4] = {{q.bl.x, q.bl.y}, {q.br.x, q.br.y}, {q.tr.x, q.tr.y}, {q.tl.x, q.tl.y}};
    return polygonAreaInside(poly, 4, clip);
}

float DrawCulling::triangleAreaInside(const Vertex& a, const Vertex& b, const Vertex& c, const Rect& clip) {
    Point poly[3] = {{a.x, a.y}, {b.x, b.y}, {c.x, c.y}};
    return polygonAreaInside(poly, 3, clip);
}

bool DrawCulling::oneTexelPerPixel(const QuadVertices& q, float sx, float sy, float ox, float oy, int tw, int th) {
    if (!(near(q.bl.y, q.br.y) && near(q.tl.y, q.tr.y) && near(q.bl.x, q.tl.x) && near(q.br.x, q.tr.x))) return false;
    if (!(near(q.bl.u, q.tl.u) && near(q.br.u, q.tr.u) && near(q.bl.v, q.br.v) && near(q.tl.v, q.tr.v))) return false;
    float x0 = ox + q.bl.x * sx, x1 = ox + q.br.x * sx;
    float y0 = oy + q.bl.y * sy, y1 = oy + q.tl.y * sy;
    if (!(whole(x0) && whole(x1) && whole(y0) && whole(y1))) return false;
    float u0 = q.bl.u * float(tw), u1 = q.br.u * float(tw);
    float v0 = q.bl.v * float(th), v1 = q.tl.v * float(th);
    // The far texel edges need no test: the pixel edges are whole and the spans must match below.
    if (!(whole(u0) && whole(v0))) return false;
    // Absolute spans let mirrored quads pass. At scale 2, a quad 32 points wide covers 64 pixels,
    // so u from 0 to 0.5 of a 128-texel texture fits.
    return near(std::fabs(x1 - x0), std::fabs(u1 - u0)) && near(std::fabs(y1 - y0), std::fabs(v1 - v0));
}

} // namespace engine
