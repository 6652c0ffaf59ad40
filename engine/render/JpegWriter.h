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
    // Encodes and writes the file atomically (AtomicFile): readers see the old file or the whole new
    // one, never a part. False with `error` set.
    static bool save(const Image& image, const std::string& path, int quality, std::string& error);
};

} // namespace engine
