#include "engine/render/ScaledCopies.h"

#include "engine/render/DrawCulling.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Two mappings this close put every texel centre within 1/64 pixel of the same place.
constexpr float kSlack = 1.0f / 64;
// Copies pay for large pictures mostly in sight only: drawn over a quarter of the window at least,
// and over half the copy's texels (a backdrop mostly hidden under other pictures is not worth its
// memory).
constexpr double kMinShareOfWindow = 1.0 / 4;
constexpr double kMinShareOfCopy = 1.0 / 2;
// One copy at most the size of one and a half windows, all of them of two and a half: a
// phone-sized window is 8 MB.
constexpr double kMaxCopyWindows = 1.5;
constexpr double kMaxAllWindows = 2.5;

} // namespace

bool ScaledCopies::Mapping::near(const Mapping& o) const {
    return std::fabs(offsetX - o.offsetX) <= kSlack && std::fabs(scaleX - o.scaleX) <= kSlack &&
           std::fabs(offsetY - o.offsetY) <= kSlack && std::fabs(scaleY - o.scaleY) <= kSlack;
}

bool ScaledCopies::mappingOf(const DrawQueue::Item& item, const Vertex* q, const PixelGrid& grid,
                             Mapping& out) {
    const DrawState& state = item.state;
    Texture* texture = state.texture;
    if (item.kind != DrawQueue::Kind::Quad || item.scissored || item.exact || !texture ||
        texture->isGpuOnly() || state.program || texture->filter() != Texture::Filter::Linear)
        return false;
    // Blended only: an unblended draw from a copy measured no quicker.
    if (!(state.blend == BlendFunc::premultiplied())) return false;
    // bl, br, tl, tr: sides along the axes, u following x and v following y.
    const Vertex &bl = q[0], &br = q[1], &tl = q[2], &tr = q[3];
    if (!(bl.y == br.y && tl.y == tr.y && bl.x == tl.x && br.x == tr.x)) return false;
    if (!(bl.u == tl.u && br.u == tr.u && bl.v == br.v && tl.v == tr.v) || br.u == bl.u || tl.v == bl.v)
        return false;
    float x0 = grid.offsetX + bl.x * grid.scaleX, x1 = grid.offsetX + br.x * grid.scaleX;
    float y0 = grid.offsetY + bl.y * grid.scaleY, y1 = grid.offsetY + tl.y * grid.scaleY;
    out.scaleX = (x1 - x0) / (br.u - bl.u);
    out.offsetX = x0 - out.scaleX * bl.u;
    out.scaleY = (y1 - y0) / (tl.v - bl.v);
    out.offsetY = y0 - out.scaleY * bl.v;
    // Upright only, and stretched: drawn at its own size it already goes a texel a pixel.
    if (!(out.scaleX > 0 && out.scaleY < 0)) return false;
    return std::fabs(out.scaleX - float(texture->storedWidth())) > 0.5f ||
           std::fabs(-out.scaleY - float(texture->storedHeight())) > 0.5f;
}

void ScaledCopies::prepare(const std::vector<DrawQueue::Item>& items, const std::vector<Vertex>& vertices,
                           const PixelGrid& grid, std::vector<Copy*>& perItem) {
    perItem.assign(items.size(), nullptr);
    const double window = double(grid.width) * double(grid.height);
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawQueue::Item& item = items[i];
        const Vertex* quad = vertices.data() + item.first;
        Mapping mapping;
        if (!mappingOf(item, quad, grid, mapping)) continue;
        Texture* texture = item.state.texture;
        auto [seen, first] = thisFrame_.try_emplace(texture, Seen{mapping});
        if (!first && !seen->second.mapping.near(mapping)) seen->second.moved = true;
        QuadVertices q{quad[0], quad[1], quad[2], quad[3]};
        seen->second.pixels += DrawCulling::quadAreaInside(q, item.clip) * grid.scaleX * grid.scaleY;
        if (seen->second.moved) continue;

        auto held = copies_.find(texture);
        if (held != copies_.end() && !held->second->mapping.near(mapping)) continue; // dropped next frame
        Copy* copy = held != copies_.end() ? held->second.get() : nullptr;
        if (!copy) {
            auto last = lastFrame_.find(texture);
            if (last == lastFrame_.end() || last->second.moved || !last->second.mapping.near(mapping) ||
                last->second.pixels < window * kMinShareOfWindow || refused_.count(texture))
                continue;
            copy = make(texture, mapping, grid, last->second.pixels);
            if (!copy) continue;
        }
        copy->used = true;
        perItem[i] = copy;
    }
}

ScaledCopies::Copy* ScaledCopies::make(Texture* source, const Mapping& m, const PixelGrid& grid,
                                       double drawn) {
    // The pixels the picture covers, within the window.
    int x0 = std::max(int(std::floor(m.offsetX)), int(std::floor(grid.offsetX)));
    int x1 = std::min(int(std::ceil(m.offsetX + m.scaleX)), int(std::floor(grid.offsetX)) + grid.width);
    int y0 = std::max(int(std::floor(m.offsetY + m.scaleY)), int(std::floor(grid.offsetY)));
    int y1 = std::min(int(std::ceil(m.offsetY)), int(std::floor(grid.offsetY)) + grid.height);
    if (x1 <= x0 || y1 <= y0) return nullptr;
    const double window = double(grid.width) * double(grid.height);
    const size_t bytes = size_t(x1 - x0) * size_t(y1 - y0) * 4;
    const double texels = double(x1 - x0) * double(y1 - y0);
    if (texels > window * kMaxCopyWindows || drawn < texels * kMinShareOfCopy ||
        double(bytes_ + bytes) > window * 4 * kMaxAllWindows)
        return nullptr;
    auto copy = std::make_unique<Copy>();
    copy->source = Ref<Texture>(source);
    copy->target =
        std::make_unique<RenderTarget>(x1 - x0, y1 - y0, "copy of " + source->path() + " at its drawn size");
    copy->mapping = m;
    copy->originX = x0;
    copy->originY = y0;
    bytes_ += bytes;
    Copy* made = copy.get();
    copies_[source] = std::move(copy);
    return made;
}

std::vector<ScaledCopies::Copy*> ScaledCopies::unmade() const {
    std::vector<Copy*> out;
    for (const auto& [source, copy] : copies_) {
        if (!copy->made) out.push_back(copy.get());
    }
    return out;
}

void ScaledCopies::dropUnmade(Renderer& renderer, std::vector<Copy*>& perItem) {
    for (Copy*& copy : perItem) {
        if (copy && !copy->made) copy = nullptr;
    }
    std::vector<const Texture*> failed;
    for (const auto& [source, copy] : copies_) {
        if (!copy->made) failed.push_back(source);
    }
    for (const Texture* source : failed) {
        refused_.insert(source);
        drop(renderer, source);
    }
}

QuadVertices ScaledCopies::fill(const Copy& c) {
    const Mapping& m = c.mapping;
    const float left = m.offsetX - float(c.originX), right = left + m.scaleX;
    const float top = m.offsetY - float(c.originY), bottom = top + m.scaleY;
    const Color4B white{255, 255, 255, 255};
    return {Vertex{left, bottom, white, 0, 1}, Vertex{right, bottom, white, 1, 1},
            Vertex{left, top, white, 0, 0}, Vertex{right, top, white, 1, 0}};
}

void ScaledCopies::retarget(Vertex* quad, const Copy& c, const PixelGrid& grid) {
    // The copy's rows are bottom-up, as GL keeps a render target's: v counts from the bottom too.
    const float w = float(c.target->width()), h = float(c.target->height());
    for (int i = 0; i < 4; ++i) {
        Vertex& v = quad[i];
        v.u = (grid.offsetX + v.x * grid.scaleX - float(c.originX)) / w;
        v.v = (grid.offsetY + v.y * grid.scaleY - float(c.originY)) / h;
    }
}

void ScaledCopies::beginFrame(Renderer& renderer) {
    lastFrame_.swap(thisFrame_);
    thisFrame_.clear();
    std::vector<const Texture*> unused;
    for (auto& [source, copy] : copies_) {
        if (!copy->used) unused.push_back(source);
        copy->used = false;
    }
    for (const Texture* source : unused)
        drop(renderer, source);
}

void ScaledCopies::clear(Renderer& renderer) {
    while (!copies_.empty())
        drop(renderer, copies_.begin()->first);
    lastFrame_.clear();
    thisFrame_.clear();
}

void ScaledCopies::drop(Renderer& renderer, const Texture* source) {
    auto it = copies_.find(source);
    if (it == copies_.end()) return;
    RenderTarget& target = *it->second->target;
    bytes_ -= size_t(target.width()) * size_t(target.height()) * 4;
    renderer.releaseRenderTarget(target);
    renderer.releaseTexture(*target.texture());
    copies_.erase(it);
}

} // namespace engine
