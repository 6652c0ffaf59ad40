#include "engine/render/Texture.h"

#include "engine/Engine.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {

std::atomic<size_t> liveTextures{0};

} // namespace

Texture::Texture(std::string path, int w, int h)
    : path_(std::move(path)), width_(w), height_(h), stored_(0, 0, float(w), float(h)), held_(stored_) {
    ++liveTextures;
}

bool Texture::applyTrim(const PictureTrim& trim) {
    if (trim.kept.size.width != float(width_) || trim.kept.size.height != float(height_) || gpuHandle_ != 0) return false;
    width_ = trim.fullWidth;
    height_ = trim.fullHeight;
    stored_ = trim.kept;
    parts_ = trim.parts;
    if (!holdsNothing()) held_ = stored_;
    return true;
}

void Texture::markDrawn(const Rect& pixels) {
    float x0 = std::max(std::floor(pixels.minX()) - 1, 0.0f), y0 = std::max(std::floor(pixels.minY()) - 1, 0.0f);
    float x1 = std::min(std::ceil(pixels.maxX()) + 1, float(width_));
    float y1 = std::min(std::ceil(pixels.maxY()) + 1, float(height_));
    if (x1 <= x0 || y1 <= y0) return;
    if (!holdsNothing()) {
        x0 = std::min(x0, held_.minX());
        y0 = std::min(y0, held_.minY());
        x1 = std::max(x1, held_.maxX());
        y1 = std::max(y1, held_.maxY());
    }
    held_ = Rect(x0, y0, x1 - x0, y1 - y0);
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
    t->setHoldsNothing(width > 0 && anyAlpha == 0);
    return t;
}

Ref<Texture> Texture::createGpuOnly(std::string path, int width, int height) {
    Ref<Texture> t(new Texture(std::move(path), width, height));
    t->setHoldsNothing(true); // the GPU copy starts transparent
    t->gpuOnly_ = true;
    return t;
}

Texture::~Texture() {
    --liveTextures;
    if (gpuHandle_ != 0) {
        if (Engine* e = Engine::currentOrNull()) e->renderer().releaseTexture(*this);
    }
}

} // namespace engine
