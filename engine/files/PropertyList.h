#pragma once

#include "engine/files/Value.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// Reads property lists (XML or binary, told apart by their first bytes) into values through libplist.
class PropertyList {
public:
    // The root value, or nothing when the bytes are not a property list.
    static std::optional<Value> parse(const std::vector<uint8_t>& bytes);
};

} // namespace engine
