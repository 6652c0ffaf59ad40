#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// libplist parses and frees nested lists by recursion, so a file nesting lists a few hundred
// thousand deep (easily made, half a megabyte) overflows the stack. This looks at the nesting
// before libplist does: XML by its tags, binary by walking its object table without recursion.
class PropertyListDepth {
public:
    static constexpr int kMaxDepth = 256;

    // False when lists or dictionaries nest deeper than maxDepth, or a binary list's object
    // table cannot be followed (libplist would refuse such a file anyway).
    static bool isWithin(const std::vector<uint8_t>& bytes, int maxDepth = kMaxDepth);

private:
    static bool xmlWithin(const std::vector<uint8_t>& bytes, int maxDepth);
    static bool binaryWithin(const std::vector<uint8_t>& bytes, int maxDepth);
};

} // namespace engine
