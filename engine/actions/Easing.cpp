/*
 * Computes the easing curves as stateless functions of progress. Each one returns 0 and 1
 * untouched before doing any arithmetic, so an eased action lands exactly on its ends.
 */
#include "engine/actions/Easing.h"

#include <cmath>
#include <numbers>

namespace engine::easing {
namespace {
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
// The usual back overshoot: the curve dips 10 % below its start.
constexpr float kBackOvershoot = 1.70158f;

bool isEnd(float t) { return t == 0 || t == 1; }
} // namespace

float in(float t, float rate) { return isEnd(t) ? t : std::pow(t, rate); }

float out(float t, float rate) { return isEnd(t) ? t : std::pow(t, 1 / rate); }

float inOut(float t, float rate) {
    if (isEnd(t)) return t;
    if (t < 0.5f) return 0.5f * std::pow(2 * t, rate);
    return 1 - 0.5f * std::pow(2 - 2 * t, rate);
}

float elasticIn(float t, float period) {
    if (isEnd(t)) return t;
    // A quarter-period shift puts the sine at its trough when u is 0, so the negated product
    // reaches 1 there.
    const float shift = period / 4;
    const float u = t - 1;
    return -std::pow(2.0f, 10 * u) * std::sin((u - shift) * kTwoPi / period);
}

float elasticOut(float t, float period) {
    if (isEnd(t)) return t;
    const float shift = period / 4;
    // The swing still has an amplitude of 2^-10 at t 1, which is why the ends are returned early.
    return std::pow(2.0f, -10 * t) * std::sin((t - shift) * kTwoPi / period) + 1;
}

float bounceOut(float t) {
    if (isEnd(t)) return t;
    // Four parabolas of falling heights, each touching 1 where the next begins.
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return k * t * t;
    if (t < 2 / d) {
        // Centres t on this parabola's lowest point, 0.75; at both edges t is 0.5 / d off, adding
        // 0.25 to reach 1.
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

float backIn(float t) {
    if (isEnd(t)) return t;
    // At t 0.5 this is 0.25 * (1.35079 - 1.70158), about -0.088.
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}

} // namespace engine::easing
