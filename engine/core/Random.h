#pragma once

#include <cstdint>
#include <random>

namespace engine {

// A seedable stream of uniform 32-bit numbers. The engine keeps two: the game's uniform source and
// one standing in for the C library's rand(), each seeded on its own so a run replays exactly.
class Random {
public:
    static constexpr uint32_t kCRandMax = 0x7fffffff;

    explicit Random(uint32_t seed = 5489u) : gen_(seed) {}
    void seed(uint32_t s) { gen_.seed(s); }

    // Uniform over the whole 32-bit range.
    uint32_t next() { return uint32_t(gen_()); }
    // Like the C library's rand(): uniform over 0 to kCRandMax.
    int nextCRand() { return int(next() & kCRandMax); }
    // Uniform in [0, 1).
    float nextFloat() { return float(next() >> 8) * (1.0f / 16777216.0f); }
    // Uniform in [-1, 1), for particle variances.
    float nextSigned() { return nextFloat() * 2.0f - 1.0f; }

private:
    std::mt19937 gen_;
};

} // namespace engine
