#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The picture a particle file may carry inside itself: base64 text of a gzip (or zlib) stream of a
// PNG or TIFF file. Each step returns nothing on bad input; textureFromEmbeddedData says which step
// failed in `error`.

// Inflates a gzip or zlib stream (the header is detected); nothing when it is damaged or truncated.
std::optional<std::vector<uint8_t>> inflateCompressed(const std::vector<uint8_t>& compressed);
// The whole chain: base64, inflate, then the picture through ImageDecoder.
Ref<Texture> textureFromEmbeddedData(std::string_view base64, const std::string& key, std::string& error);

} // namespace engine
