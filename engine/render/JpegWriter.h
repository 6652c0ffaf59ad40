#pragma once

#include "engine/render/Image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// JPEG files through TurboJPEG. Alpha is dropped: the pixels are premultiplied, so what is left is
// the picture over black, as the screen shows it.
class JpegWriter {
public:
    // Empty on failure (with `error` set).
    static std::vector<uint8_t> encode(const Image& image, int quality, std::string& error);
    // Writes `bytes` as `path` atomically: a temporary file beside it, fsync, rename over any earlier
    // file, then fsync of the folder. Readers see the old file or the whole new one, never a part.
    static bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                                    std::string& error);
    // Both steps; false with `error` set.
    static bool save(const Image& image, const std::string& path, int quality, std::string& error);
};

} // namespace engine
