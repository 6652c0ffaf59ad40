#pragma once

#include <cstdint>

namespace engine {

// A colour with alpha, 0 to 255 a channel: vertex colours and clear colours.
struct Color4B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    constexpr bool operator==(const Color4B&) const = default;
};

} // namespace engine
