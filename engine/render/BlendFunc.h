#pragma once

#include <cstdint>

namespace engine {

// Blend factors by their OpenGL names and values, so data files and GL share one vocabulary.
namespace blend {
inline constexpr uint32_t ZERO = 0;
inline constexpr uint32_t ONE = 1;
inline constexpr uint32_t SRC_COLOR = 0x0300;
inline constexpr uint32_t ONE_MINUS_SRC_COLOR = 0x0301;
inline constexpr uint32_t SRC_ALPHA = 0x0302;
inline constexpr uint32_t ONE_MINUS_SRC_ALPHA = 0x0303;
inline constexpr uint32_t DST_ALPHA = 0x0304;
inline constexpr uint32_t ONE_MINUS_DST_ALPHA = 0x0305;
inline constexpr uint32_t DST_COLOR = 0x0306;
inline constexpr uint32_t ONE_MINUS_DST_COLOR = 0x0307;
inline constexpr uint32_t SRC_ALPHA_SATURATE = 0x0308; // a source factor only
} // namespace blend

// Source and destination factors. Pictures are premultiplied, so the normal blend is (ONE, ONE_MINUS_SRC_ALPHA).
struct BlendFunc {
    uint32_t src = blend::ONE;
    uint32_t dst = blend::ONE_MINUS_SRC_ALPHA;

    static constexpr BlendFunc premultiplied() { return {blend::ONE, blend::ONE_MINUS_SRC_ALPHA}; }
    static constexpr BlendFunc additive() { return {blend::SRC_ALPHA, blend::ONE}; }
    // Whether GL accepts `factor` on that side (the constant-colour factors are not used here).
    static constexpr bool isDestinationFactor(uint32_t factor) {
        return factor == blend::ZERO || factor == blend::ONE ||
               (factor >= blend::SRC_COLOR && factor <= blend::ONE_MINUS_DST_COLOR);
    }
    static constexpr bool isSourceFactor(uint32_t factor) {
        return isDestinationFactor(factor) || factor == blend::SRC_ALPHA_SATURATE;
    }
    constexpr bool operator==(const BlendFunc&) const = default;
};

} // namespace engine
