#pragma once

#include "engine/core/Color4B.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Pixels read back from a render target or the screen: RGBA, 8 bits a channel, rows top to bottom
// (the order image files use). Colours are as the target holds them, premultiplied by alpha.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    // x from the left, y from the top.
    Color4B pixel(int x, int y) const {
        const uint8_t* p = rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // x from the left, y from the bottom: the way points are counted in the scene.
    Color4B pixelFromBottom(int x, int y) const { return pixel(x, height - 1 - y); }

    // Writes a PNG (through SDL_image); false, with a log line, when it cannot.
    bool savePng(const std::string& path) const;
};

} // namespace engine
