#include "engine/particles/EmbeddedTexture.h"

#include "engine/particles/Base64.h"

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace engine {
namespace {

// A picture bigger than this once inflated is not a particle texture; refuse rather than allocate.
constexpr size_t kMaxInflatedBytes = size_t(64) << 20;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceFree>;

} // namespace

std::optional<std::vector<uint8_t>> inflateCompressed(const std::vector<uint8_t>& compressed) {
    if (compressed.empty()) return std::nullopt;
    z_stream stream{};
    // 15 window bits + 32: accept a gzip or a zlib header, whichever the data has.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return std::nullopt;
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = uInt(compressed.size());
    std::vector<uint8_t> out;
    int status = Z_OK;
    while (status == Z_OK) {
        size_t used = out.size();
        if (used >= kMaxInflatedBytes) break;
        out.resize(used + std::max<size_t>(compressed.size() * 4, 16384));
        stream.next_out = out.data() + used;
        stream.avail_out = uInt(out.size() - used);
        status = inflate(&stream, Z_NO_FLUSH);
        out.resize(out.size() - stream.avail_out);
        // No progress with input left means the stream is cut short.
        if (status == Z_BUF_ERROR && stream.avail_in == 0) break;
        if (status == Z_BUF_ERROR) status = Z_OK;
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) return std::nullopt;
    return out;
}

Ref<Texture> decodeImageInMemory(const std::vector<uint8_t>& bytes, const std::string& key, std::string& error) {
    if (bytes.empty()) {
        error = "no picture data";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    SurfaceHandle decoded(IMG_Load_RW(rw, 1)); // 1: IMG_Load_RW closes rw
    if (!decoded) {
        error = IMG_GetError();
        return nullptr;
    }
    SurfaceHandle rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        error = SDL_GetError();
        return nullptr;
    }
    if (SDL_MUSTLOCK(rgba.get()) && SDL_LockSurface(rgba.get()) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    const size_t rowBytes = size_t(rgba->w) * 4;
    std::vector<uint8_t> packed(rowBytes * size_t(rgba->h));
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(packed.data() + size_t(y) * rowBytes, src + size_t(y) * size_t(rgba->pitch), rowBytes);
    if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
    return Texture::createFromStraightRgba(key, rgba->w, rgba->h, packed.data());
}

Ref<Texture> textureFromEmbeddedData(std::string_view base64, const std::string& key, std::string& error) {
    std::optional<std::vector<uint8_t>> compressed = decodeBase64(base64);
    if (!compressed) {
        error = "the embedded picture is not base64";
        return nullptr;
    }
    std::optional<std::vector<uint8_t>> file = inflateCompressed(*compressed);
    if (!file) {
        error = "the embedded picture is not a complete gzip stream";
        return nullptr;
    }
    std::string why;
    Ref<Texture> texture = decodeImageInMemory(*file, key, why);
    if (!texture) error = "the embedded picture cannot be decoded: " + why;
    return texture;
}

} // namespace engine
