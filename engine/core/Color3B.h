#pragma once

#include <cstdint>

namespace engine {

// An opaque colour, 0 to 255 a channel; a node's tint.
struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
    constexpr bool operator==(const Color3B&) const = default;
};

} // namespace engine
