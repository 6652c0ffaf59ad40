#include "engine/render/DrawQueue.h"

#include <algorithm>
#include <optional>

namespace engine {
namespace {

struct Box {
    float x0, y0, x1, y1;
    bool overlaps(const Box& b) const { return x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1; }
    float area() const { return (x1 - x0) * (y1 - y0); }
};

Box boxOf(const Vertex* v, size_t count) {
    Box b{v[0].x, v[0].y, v[0].x, v[0].y};
    for (size_t i = 1; i < count; ++i) {
        b.x0 = std::min(b.x0, v[i].x);
        b.x1 = std::max(b.x1, v[i].x);
        b.y0 = std::min(b.y0, v[i].y);
        b.y1 = std::max(b.y1, v[i].y);
    }
    return b;
}

// The box an unblended quad surely replaces: the quad itself when its sides run along the axes, to
// within the float error a transform leaves (a sprite's scale gives 1.9999 beside 2.0001), then the
// box inside its corners. Nothing for a turned quad.
std::optional<Box> coverBox(const QuadVertices& q) {
    constexpr float kSlack = 1.0f / 64;
    const Vertex* v[4] = {&q.bl, &q.br, &q.tl, &q.tr};
    float xs[4], ys[4];
    for (int i = 0; i < 4; ++i) {
        xs[i] = v[i]->x;
        ys[i] = v[i]->y;
    }
    std::sort(xs, xs + 4);
    std::sort(ys, ys + 4);
    if (xs[1] - xs[0] > kSlack || xs[3] - xs[2] > kSlack || ys[1] - ys[0] > kSlack || ys[3] - ys[2] > kSlack ||
        xs[2] <= xs[1] || ys[2] <= ys[1])
        return std::nullopt;
    // Each corner in its own quarter, bl facing tr and br facing tl: the two triangles fill the box.
    auto quarter = [&](const Vertex* c) { return (c->x > xs[1] ? 1 : 0) | (c->y > ys[1] ? 2 : 0); };
    if ((quarter(v[0]) ^ quarter(v[3])) != 3 || (quarter(v[1]) ^ quarter(v[2])) != 3) return std::nullopt;
    return Box{xs[1], ys[1], xs[2], ys[2]};
}

// Sides along the axes, and (for cutting) u following x only and v following y only.
bool axisAligned(const QuadVertices& q) {
    return q.bl.y == q.br.y && q.tl.y == q.tr.y && q.bl.x == q.tl.x && q.br.x == q.tr.x && q.bl.x != q.br.x &&
           q.bl.y != q.tl.y;
}
bool mappedAlongAxes(const QuadVertices& q) {
    return q.bl.u == q.tl.u && q.br.u == q.tr.u && q.bl.v == q.br.v && q.tl.v == q.tr.v;
}
bool oneColour(const QuadVertices& q) {
    return q.bl.color == q.br.color && q.bl.color == q.tl.color && q.bl.color == q.tr.color;
}

// `a` less `b`: up to four boxes, below, above, left and right of `b`.
void subtract(const Box& a, const Box& b, std::vector<Box>& out) {
    if (!a.overlaps(b)) {
        out.push_back(a);
        return;
    }
    if (a.y0 < b.y0) out.push_back({a.x0, a.y0, a.x1, b.y0});
    if (b.y1 < a.y1) out.push_back({a.x0, b.y1, a.x1, a.y1});
    float y0 = std::max(a.y0, b.y0), y1 = std::min(a.y1, b.y1);
    if (a.x0 < b.x0) out.push_back({a.x0, y0, b.x0, y1});
    if (b.x1 < a.x1) out.push_back({b.x1, y0, a.x1, y1});
}

// The part of `q` over `r`, a box inside it: corners on the quad's own sides keep their values
// exactly, new ones take the texture coordinates in proportion.
QuadVertices piece(const QuadVertices& q, const Box& r) {
    auto u = [&q](float x) {
        if (x == q.bl.x) return q.bl.u;
        if (x == q.br.x) return q.br.u;
        return q.bl.u + (q.br.u - q.bl.u) * ((x - q.bl.x) / (q.br.x - q.bl.x));
    };
    auto v = [&q](float y) {
        if (y == q.bl.y) return q.bl.v;
        if (y == q.tl.y) return q.tl.v;
        return q.bl.v + (q.tl.v - q.bl.v) * ((y - q.bl.y) / (q.tl.y - q.bl.y));
    };
    auto at = [&](float x, float y) { return Vertex{x, y, q.bl.color, u(x), v(y)}; };
    return {at(r.x0, r.y0), at(r.x1, r.y0), at(r.x0, r.y1), at(r.x1, r.y1)};
}

// Whether `box` lies wholly under the union of `covers` (a picture under two bars side by side, or
// under a picture's solid parts): what is left of it once each overlapping cover is taken away is
// nothing. Gives up (not covered) when the remains split into too many pieces to follow.
bool coveredTogether(const Box& box, const std::vector<Box>& covers, std::vector<Box>& left, std::vector<Box>& next) {
    constexpr size_t kMaxRemains = 64;
    left.assign(1, box);
    for (const Box& c : covers) {
        if (!c.overlaps(box)) continue;
        next.clear();
        for (const Box& p : left) subtract(p, c, next);
        if (next.size() > kMaxRemains) return false;
        left.swap(next);
        if (left.empty()) return true;
    }
    return false;
}

} // namespace

void DrawQueue::add(const DrawState& state, Kind kind, bool exact, const Vertex* vertices, const Rect& clip,
                    const Rect* scissor) {
    items_.push_back({state, kind, exact, vertices_.size(), scissor != nullptr, scissor ? *scissor : Rect(), clip});
    vertices_.insert(vertices_.end(), vertices, vertices + (kind == Kind::Quad ? 4 : 3));
}

void DrawQueue::clear() {
    items_.clear();
    vertices_.clear();
}

void DrawQueue::dropCovered() {
    const BlendFunc unblended{blend::ONE, blend::ZERO};
    std::vector<Box> covers, largeCovers;
    std::vector<Item> kept;
    std::vector<Vertex> keptVertices;
    std::vector<Box> pieces, next;
    auto keep = [&](const Item& item, const Vertex* v, size_t count) {
        kept.push_back(item);
        kept.back().first = keptVertices.size();
        keptVertices.insert(keptVertices.end(), v, v + count);
    };
    // Back to front: everything later than an item is known when it is looked at.
    for (size_t i = items_.size(); i-- > 0;) {
        const Item& item = items_[i];
        const Vertex* v = vertices_.data() + item.first;
        const size_t count = item.kind == Kind::Quad ? 4 : 3;
        const Box box = boxOf(v, count);
        if (coveredTogether(box, covers, pieces, next)) continue;

        QuadVertices quad{};
        if (item.kind == Kind::Quad) quad = {v[0], v[1], v[2], v[3]};
        const bool aligned = item.kind == Kind::Quad && axisAligned(quad);
        const bool cuttable = aligned && box.area() >= kMinCutArea && mappedAlongAxes(quad) && oneColour(quad) &&
                              std::any_of(largeCovers.begin(), largeCovers.end(), [&box](const Box& c) { return c.overlaps(box); });
        if (cuttable) {
            // Largest covers first; one that would cut too many pieces is passed over.
            pieces.assign(1, box);
            for (const Box& c : largeCovers) {
                next.clear();
                for (const Box& p : pieces) subtract(p, c, next);
                if (next.size() <= kMaxPieces) pieces.swap(next);
            }
            for (const Box& p : pieces) {
                QuadVertices cut = piece(quad, p);
                keep(item, &cut.bl, 4);
            }
        } else {
            keep(item, v, count);
        }
        std::optional<Box> cover;
        if (item.kind == Kind::Quad && !item.scissored && !item.state.program && item.state.blend == unblended)
            cover = coverBox(quad);
        if (cover) {
            covers.push_back(*cover);
            if (cover->area() >= kMinCutArea) {
                auto larger = [](const Box& a, const Box& b) { return a.area() > b.area(); };
                largeCovers.insert(std::upper_bound(largeCovers.begin(), largeCovers.end(), *cover, larger), *cover);
            }
        }
    }
    std::reverse(kept.begin(), kept.end());
    items_.swap(kept);
    vertices_.swap(keptVertices);
}

bool DrawQueue::uses(const Texture* texture) const {
    return std::any_of(items_.begin(), items_.end(), [texture](const Item& i) { return i.state.texture == texture; });
}

bool DrawQueue::uses(const ShaderProgram* program) const {
    return std::any_of(items_.begin(), items_.end(), [program](const Item& i) { return i.state.program == program; });
}

} // namespace engine
