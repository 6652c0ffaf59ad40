/*
 * Computes each pixel on its own from its distance to the rounded edge. That one distance gives
 * both the opacity, which fades over the outer edge, and the blend from fill to outline, so both
 * borders are smoothed over one pixel.
 */
#include "app/RoundedPanel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace app {

engine::Ref<engine::Texture> RoundedPanel::render(int width, int height, float radius, engine::Color3B fill,
                                                  engine::Color3B outline, float outlineWidth) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Beyond half the shorter side the corner circles would overlap: a 200 by 60 panel asked for
    // radius 50 gets 30.
    radius = std::clamp(radius, 0.0f, 0.5f * float(std::min(width, height)));
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    const float hw = 0.5f * float(width), hh = 0.5f * float(height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Signed distance from the pixel centre to the rounded rectangle's edge (negative inside).
            float px = std::fabs(float(x) + 0.5f - hw) - (hw - radius);
            float py = std::fabs(float(y) + 0.5f - hh) - (hh - radius);
            float outside = std::hypot(std::max(px, 0.0f), std::max(py, 0.0f));
            // The first term measures past the corner centres, the second is negative only when
            // both offsets are. At 100 by 40 with radius 10, pixel (0, 20) has px 9.5 and py -9.5,
            // so d is -0.5 and coverage is full.
            float d = outside + std::min(std::max(px, py), 0.0f) - radius;
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            float ink = std::clamp(d + outlineWidth + 0.5f, 0.0f, 1.0f); // 1 on the outline band
            uint8_t* p = pixels.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
            // The colour is not multiplied by the coverage, as the texture is created from
            // straight alpha.
            p[0] = uint8_t(std::lround(fill.r + (outline.r - fill.r) * ink));
            p[1] = uint8_t(std::lround(fill.g + (outline.g - fill.g) * ink));
            p[2] = uint8_t(std::lround(fill.b + (outline.b - fill.b) * ink));
            p[3] = uint8_t(std::lround(255.0f * coverage));
        }
    }
    return engine::Texture::createFromStraightRgba("panel", width, height, pixels.data());
}

} // namespace app
