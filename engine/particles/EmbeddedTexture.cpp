#include "engine/particles/EmbeddedTexture.h"

#include "engine/particles/Base64.h"
#include "engine/render/ImageDecoder.h"

#include <zlib.h>

#include <algorithm>

namespace engine {
namespace {

// A picture bigger than this once inflated is not a particle texture; refuse rather than allocate.
constexpr size_t kMaxInflatedBytes = size_t(64) << 20;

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
    Ref<Texture> texture = ImageDecoder::decodeBytes(*file, key, why);
    if (!texture) error = "the embedded picture cannot be decoded: " + why;
    return texture;
}

} // namespace engine
