#pragma once

#include "engine/core/Color4B.h"

#include <algorithm>
#include <cstdint>

namespace engine {

// A colour with alpha, 0 to 1 a channel, not premultiplied: how drawing calls and particle files
// state colours. Vertices take it premultiplied as bytes.
struct Color4F {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color4F white() { return {1, 1, 1, 1}; }
    static constexpr Color4F fromBytes(Color4B c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

    // (r·a, g·a, b·a, a) in bytes, each channel clamped to [0, 1] first.
    Color4B premultipliedBytes() const {
        float alpha = std::clamp(a, 0.0f, 1.0f);
        auto byte = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        return {byte(r * alpha), byte(g * alpha), byte(b * alpha), byte(alpha)};
    }
    constexpr bool operator==(const Color4F&) const = default;
};

} // namespace engine
