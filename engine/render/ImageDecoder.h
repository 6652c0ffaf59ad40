#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Picture files (PNG, JPEG and whatever else SDL2_image reads) decoded into premultiplied textures:
// the one decoder behind the texture cache and the pictures particle files carry. Each call gives
// null on a missing or broken picture, with the reason in `error`.
class ImageDecoder {
public:
    // The file at `fullPath`, as a texture named `key`.
    static Ref<Texture> decodeFile(const std::string& fullPath, const std::string& key, std::string& error);
    // A whole picture file held in memory, as a texture named `key`.
    static Ref<Texture> decodeBytes(const std::vector<uint8_t>& fileBytes, const std::string& key, std::string& error);
};

} // namespace engine
