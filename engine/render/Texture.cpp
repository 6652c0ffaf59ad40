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

bool Texture::applyTrim(const PictureTrim& trim) {
    if (trim.kept.size.width != float(width_) || trim.kept.size.height != float(height_) || gpuHandle_ != 0) return false;
    width_ = trim.fullWidth;
    height_ = trim.fullHeight;
    stored_ = trim.kept;
    parts_ = trim.parts;
    return true;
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
