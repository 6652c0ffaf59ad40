#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// Standard base64 (RFC 4648 alphabet, '=' padding). Whitespace is skipped, since property-list
// tools wrap long data over lines; any other stray character makes the text invalid.
std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text);

} // namespace engine
