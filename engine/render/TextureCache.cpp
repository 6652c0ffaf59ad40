#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/ImageDecoder.h"

namespace engine {

Texture* TextureCache::addImage(const std::string& path) {
    if (auto it = textures_.find(path); it != textures_.end()) return it->second.get();
    // Resources never change while the game runs, so a failed one stays failed. A file in the
    // writable folder (the saved photo) may be written later, so it is tried again each time.
    const bool writable = files_.isInWritableFolder(path);
    if (!writable && failed_.count(path)) return nullptr;
    auto failOnce = [&](const std::string& message) {
        if (failed_.insert(path).second && !message.empty()) logWarning(message);
        return nullptr;
    };

    std::optional<std::string> full = writable ? files_.fullPathForWritableFile(path) : files_.fullPathForResource(path);
    if (!full) {
        // FileUtils has logged a refused path itself.
        bool refused = !writable && !FileUtils::isAcceptableResourcePath(path);
        return failOnce(refused ? std::string() : "picture missing: " + path);
    }
    std::string error;
    Ref<Texture> texture = ImageDecoder::decodeFile(*full, path, error);
    if (!texture) return failOnce("picture " + path + " cannot be read: " + error);
    failed_.erase(path);
    textures_[path] = texture;
    return texture.get();
}

void TextureCache::addTexture(const std::string& key, Ref<Texture> texture) {
    if (!texture) {
        textures_.erase(key);
        return;
    }
    failed_.erase(key);
    textures_[key] = std::move(texture);
}

Texture* TextureCache::textureForKey(const std::string& path) const {
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture* texture) {
    if (!texture) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.get() == texture) it = textures_.erase(it);
        else ++it;
    }
}

void TextureCache::removeTextureForKey(const std::string& path) { textures_.erase(path); }

void TextureCache::removeUnusedTextures() {
    // Unused means only the cache holds it; a texture kept under two keys holds two of its counts.
    std::unordered_map<const Texture*, int> heldByCache;
    for (const auto& entry : textures_) ++heldByCache[entry.second.get()];
    for (auto it = textures_.begin(); it != textures_.end();) {
        int& held = heldByCache[it->second.get()];
        if (it->second->referenceCount() == held) {
            --held; // the erase below drops one of them
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

size_t TextureCache::byteSize() const {
    std::unordered_set<const Texture*> counted;
    size_t bytes = 0;
    for (const auto& entry : textures_)
        if (counted.insert(entry.second.get()).second) bytes += entry.second->byteSize();
    return bytes;
}

void TextureCache::removeAllTextures() {
    // Moved out first: a texture's destructor may reach back into the cache through the engine.
    auto textures = std::move(textures_);
    textures_.clear();
    textures.clear();
}

} // namespace engine
