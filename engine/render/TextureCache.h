#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class FileUtils;

// Pictures by resource path, loaded once (PNG or JPEG, through ImageDecoder) and premultiplied. A missing
// or broken picture logs one warning and gives null; callers show nothing. Pictures the game saved
// itself are named by their full path in the writable folder (FileUtils::isInWritableFolder).
class TextureCache {
public:
    explicit TextureCache(FileUtils& files) : files_(files) {}

    Texture* addImage(const std::string& path);
    // Registers a texture made elsewhere (render targets, embedded particle pictures) under a key.
    void addTexture(const std::string& key, Ref<Texture> texture);
    Texture* textureForKey(const std::string& path) const;
    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& path);
    // Drops every texture that nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t count() const { return textures_.size(); }
    // The pixel bytes of the pictures held, each counted once however many keys it has.
    size_t byteSize() const;

private:
    FileUtils& files_;
    std::unordered_map<std::string, Ref<Texture>> textures_;
    std::unordered_set<std::string> failed_; // paths already warned about
};

} // namespace engine
