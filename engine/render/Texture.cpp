#include "engine/render/Texture.h"

#include "engine/Engine.h"
#include "engine/render/Renderer.h"

namespace engine {

Texture* Texture::createFromStraightRgba(std::string path, int width, int height, const uint8_t* rgba) {
    // A nonsensical size gives an empty texture rather than a huge allocation.
    if (width <= 0 || height <= 0 || !rgba) width = height = 0;
    auto* t = new Texture(std::move(path), width, height);
    size_t n = size_t(width) * size_t(height);
    t->pixels_.resize(n * 4);
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* s = rgba + i * 4;
        uint8_t* d = t->pixels_.data() + i * 4;
        unsigned a = s[3];
        // Rounded a·c/255, so a fully opaque texel keeps its colour exactly.
        d[0] = uint8_t((s[0] * a + 127) / 255);
        d[1] = uint8_t((s[1] * a + 127) / 255);
        d[2] = uint8_t((s[2] * a + 127) / 255);
        d[3] = uint8_t(a);
    }
    return t;
}

Texture* Texture::createGpuOnly(std::string path, int width, int height) {
    return new Texture(std::move(path), width, height);
}

Texture::~Texture() {
    if (gpuHandle_ != 0) {
        if (Engine* e = Engine::currentOrNull()) e->renderer().releaseTexture(*this);
    }
}

} // namespace engine
