#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// What libplist cannot be trusted with, looked at before it sees the bytes:
// - nesting: it parses and frees nested lists by recursion, so a file nesting lists a few hundred
//   thousand deep (easily made, half a megabyte) overflows the stack;
// - NUL characters in strings and keys: its accessors assert that a string's length is the length
//   up to its first NUL, so such a file (binary UTF-16 text holding U+0000) aborts the program.
// XML is looked at by its tags and bytes, binary by walking its object table without recursion.
class PropertyListCheck {
public:
    static constexpr int kMaxDepth = 256;

    // False when lists or dictionaries nest deeper than maxDepth, a string or key holds NUL, or a
    // binary list's object table cannot be followed (libplist would refuse such a file anyway).
    static bool isSafe(const std::vector<uint8_t>& bytes, int maxDepth = kMaxDepth);

private:
    static bool xmlSafe(const std::vector<uint8_t>& bytes, int maxDepth);
    static bool binarySafe(const std::vector<uint8_t>& bytes, int maxDepth);
};

} // namespace engine
