#include "engine/render/Texture.h"

#include "engine/Engine.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {

std::atomic<size_t> liveTextures{0};

} // namespace

Texture::Texture(std::string path, int w, int h)
    : path_(std::move(path)), width_(w), height_(h), stored_(0, 0, float(w), float(h)) {
    ++liveTextures;
}

void Texture::trimTransparentMargins() {
    if (isTrimmed() || pixels_.size() < size_t(width_) * size_t(height_) * 4 || width_ <= 0) return;
    int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
    for (int y = 0; y < height_; ++y) {
        const uint8_t* row = pixels_.data() + size_t(y) * size_t(width_) * 4;
        for (int x = 0; x < width_; ++x) {
            if (row[size_t(x) * 4 + 3] == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return; // nothing visible: kept whole, it costs a blank picture either way
    // One clear texel kept on each trimmed side: linear sampling at the edge then blends with
    // transparency, and sampling past it (clamped) gives transparency, as the whole picture would.
    x0 = std::max(0, x0 - 1);
    y0 = std::max(0, y0 - 1);
    x1 = std::min(width_ - 1, x1 + 1);
    y1 = std::min(height_ - 1, y1 + 1);
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    if (size_t(w) * size_t(h) * 5 > size_t(width_) * size_t(height_) * 4) return;
    std::vector<uint8_t> kept(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        const uint8_t* from = pixels_.data() + (size_t(y0 + y) * size_t(width_) + size_t(x0)) * 4;
        std::copy(from, from + size_t(w) * 4, kept.data() + size_t(y) * size_t(w) * 4);
    }
    pixels_ = std::move(kept);
    stored_ = Rect(float(x0), float(y0), float(w), float(h));
}

size_t Texture::liveCount() { return liveTextures; }

Ref<Texture> Texture::createFromStraightRgba(std::string path, int width, int height, const uint8_t* rgba,
                                             size_t rowStride) {
    // A nonsensical size gives an empty texture rather than a huge allocation.
    if (width <= 0 || height <= 0 || !rgba) width = height = 0;
    Ref<Texture> t(new Texture(std::move(path), width, height));
    const size_t rowBytes = size_t(width) * 4;
    if (rowStride < rowBytes) rowStride = rowBytes;
    t->pixels_.resize(rowBytes * size_t(height));
    uint8_t* out = t->pixels_.data();
    unsigned allAlpha = 255, anyAlpha = 0;
    for (int y = 0; y < height; ++y) {
        const uint8_t* s = rgba + size_t(y) * rowStride;
        uint8_t* d = out + size_t(y) * rowBytes;
        for (int x = 0; x < width; ++x, s += 4, d += 4) {
            const unsigned a = s[3];
            allAlpha &= a;
            anyAlpha |= a;
            // Rounded a·c/255, so a fully opaque texel keeps its colour exactly.
            d[0] = uint8_t((s[0] * a + 127) / 255);
            d[1] = uint8_t((s[1] * a + 127) / 255);
            d[2] = uint8_t((s[2] * a + 127) / 255);
            d[3] = uint8_t(a);
        }
    }
    // Every texel opaque: the renderer may draw it without blending.
    t->opaque_ = width > 0 && allAlpha == 255;
    // Every texel clear: drawn under a blend that keeps the target for a clear source, it changes nothing.
    t->holdsNothing_ = width > 0 && anyAlpha == 0;
    return t;
}

Ref<Texture> Texture::createGpuOnly(std::string path, int width, int height) {
    Ref<Texture> t(new Texture(std::move(path), width, height));
    t->holdsNothing_ = true; // the GPU copy starts transparent
    return t;
}

Texture::~Texture() {
    --liveTextures;
    if (gpuHandle_ != 0) {
        if (Engine* e = Engine::currentOrNull()) e->renderer().releaseTexture(*this);
    }
}

} // namespace engine
