/*
 * Tests the easing curves as plain functions of t, with no nodes or actions involved. A table pins
 * chosen points of each curve to hand-computed values, a second test demands exact end points, and
 * a third checks the shape of inOut over its whole range. Curves that take a rate or period are
 * wrapped in lambdas, so that all share one float-to-float signature.
 */
#include "engine/actions/Easing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using engine::easing::backIn;
using engine::easing::bounceOut;
using engine::easing::elasticIn;
using engine::easing::elasticOut;
using engine::easing::in;
using engine::easing::inOut;
using engine::easing::out;

// One point on one curve. For example, out with rate 2 at 0.25 is 0.25^(1/2) = 0.5, and inOut with
// rate 2 at 0.75 is 1 - 0.5·0.5² = 0.875.
struct EaseCase {
    std::string name;
    std::function<float(float)> curve;
    float t;
    float expected;
};

// Values worked out by hand from the curves' definitions.
const EaseCase kCases[] = {
    {"in rate 2", [](float t) { return in(t, 2); }, 0.5f, 0.25f},
    {"in rate 3", [](float t) { return in(t, 3); }, 0.5f, 0.125f},
    {"out rate 2", [](float t) { return out(t, 2); }, 0.25f, 0.5f},
    {"out rate 3", [](float t) { return out(t, 3); }, 0.125f, 0.5f},
    {"out rate 0.5", [](float t) { return out(t, 0.5f); }, 0.5f, 0.25f},
    {"inOut rate 2 first half", [](float t) { return inOut(t, 2); }, 0.25f, 0.125f},
    {"inOut rate 2 middle", [](float t) { return inOut(t, 2); }, 0.5f, 0.5f},
    {"inOut rate 2 second half", [](float t) { return inOut(t, 2); }, 0.75f, 0.875f},
    {"inOut rate 3 first half", [](float t) { return inOut(t, 3); }, 0.25f, 0.0625f},
    {"inOut rate 3 second half", [](float t) { return inOut(t, 3); }, 0.75f, 0.9375f},
    // −2^(10(t−1))·sin((t − 1 − p/4)·2π/p) with p = 0.3: at t = 0.5, −(1/32)·sin(−23π/6) = −1/64.
    {"elasticIn p0.3", [](float t) { return elasticIn(t, 0.3f); }, 0.5f, -0.015625f},
    // 2^(−10t)·sin((t − p/4)·2π/p) + 1: at t = 0.5, 1 + (1/32)·sin(17π/6) = 1 + 1/64.
    {"elasticOut p0.3", [](float t) { return elasticOut(t, 0.3f); }, 0.5f, 1.015625f},
    // Period 0.4: at t = 0.1, 2^−1·sin(0) + 1 = 1.
    {"elasticOut p0.4", [](float t) { return elasticOut(t, 0.4f); }, 0.1f, 1.0f},
    {"elasticOut p0.4 peak", [](float t) { return elasticOut(t, 0.4f); }, 0.2f, 1.25f},
    {"bounceOut first arc", bounceOut, 0.2f, 0.3025f},
    {"bounceOut second landing", bounceOut, 2 / 2.75f, 1.0f},
    {"bounceOut second arc top", bounceOut, 1.5f / 2.75f, 0.75f},
    {"bounceOut third arc top", bounceOut, 2.25f / 2.75f, 0.9375f},
    {"bounceOut last arc top", bounceOut, 2.625f / 2.75f, 0.984375f},
    // t²((s + 1)t − s) with s = 1.70158.
    {"backIn quarter", backIn, 0.25f, -0.06413656f},
    {"backIn half", backIn, 0.5f, -0.08769750f},
    {"backIn three quarters", backIn, 0.75f, 0.18259031f},
};

TEST(Easing, CurveValuesAtSamplePoints) {
    for (const EaseCase& c : kCases) EXPECT_NEAR(c.curve(c.t), c.expected, 1e-5f) << c.name;
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    // Exact ends do not follow from the formulas alone. With period 0.3 the elasticOut expression
    // gives 1 + 2^-10·0.5, about 1.0005, at t = 1, and elasticIn misses 0 by as much at t = 0, so
    // these points need exact results of their own.
    const std::function<float(float)> curves[] = {
        [](float t) { return in(t, 2.5f); },        [](float t) { return out(t, 2.5f); },
        [](float t) { return inOut(t, 2.5f); },     [](float t) { return elasticIn(t, 0.3f); },
        [](float t) { return elasticOut(t, 0.3f); }, [](float t) { return elasticOut(t, 0.45f); },
        bounceOut,                                   backIn,
    };
    for (size_t i = 0; i < std::size(curves); ++i) {
        EXPECT_EQ(curves[i](0), 0.0f) << i;
        EXPECT_EQ(curves[i](1), 1.0f) << i;
    }
}

TEST(Easing, InOutIsSymmetricAndMonotonic) {
    for (float rate : {1.5f, 2.0f, 3.0f}) {
        // Zero is the curve's value at t = 0, so the first sample is checked against the start as
        // well.
        float previous = 0;
        for (int i = 1; i <= 100; ++i) {
            float t = float(i) / 100;
            float v = inOut(t, rate);
            EXPECT_GE(v, previous) << rate << " " << t;
            // Symmetry is about the point (0.5, 0.5): at rate 2, 0.25 gives 0.125 and 0.75 gives
            // 0.875, which add up to 1.
            EXPECT_NEAR(v, 1 - inOut(1 - t, rate), 1e-5f) << rate << " " << t;
            previous = v;
        }
    }
}

} // namespace
