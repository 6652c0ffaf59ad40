/*
 * Derives the design height from the page's clamped width-to-height ratio.
 */
#include "web/PageLayout.h"

#include <algorithm>
#include <cmath>

namespace web {
namespace {

constexpr float kWidth = 640;
constexpr float kWidest = 3.0f / 4.0f;
constexpr float kNarrowest = 9.0f / 21.0f;

} // namespace

engine::Size PageLayout::designSize(int pageWidth, int pageHeight) {
    if (pageWidth <= 0 || pageHeight <= 0) return {kWidth, 960};
    // 390 by 844 gives 640 by 1385; 1920 by 1080 clamps to 3:4, giving 853.
    float shape = std::clamp(float(pageWidth) / float(pageHeight), kNarrowest, kWidest);
    return {kWidth, std::round(kWidth / shape)};
}

} // namespace web
