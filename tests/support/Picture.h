#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace test {

// A PNG (a `shot` of a scripted run) as straight RGBA rows, top to bottom. Empty when the file
// cannot be read.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;

    explicit Picture(const std::filesystem::path& png);
    bool empty() const { return rgba.empty(); }
    // The pixel at x from the left and y from the top.
    const uint8_t* at(int x, int y) const { return rgba.data() + (size_t(y) * size_t(w) + size_t(x)) * 4; }
    // The pixel at x from the left and y from the bottom, as design points count.
    const uint8_t* fromBottom(int x, int y) const { return at(x, h - 1 - y); }
};

// The sum of the red, green and blue differences of two pixels.
inline int colourDifference(const uint8_t* a, const uint8_t* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

} // namespace test
