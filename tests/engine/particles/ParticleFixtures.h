#pragma once

// Particle-definition files written by the tests: a tiny PNG made in memory, gzipped and base64'd
// into textureImageData, as the phone particle tools embed their pictures.

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <cstdint>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::testing {

// A w by h PNG file of one straight RGBA colour.
inline std::vector<uint8_t> makePng(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) throw std::runtime_error(SDL_GetError());
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            row[x * 4] = r;
            row[x * 4 + 1] = g;
            row[x * 4 + 2] = b;
            row[x * 4 + 3] = a;
        }
    }
    std::vector<uint8_t> buffer(65536);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), int(buffer.size()));
    int failed = IMG_SavePNG_RW(s, rw, 0);
    Sint64 size = SDL_RWtell(rw);
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    if (failed != 0 || size <= 0) throw std::runtime_error("cannot write the test PNG");
    buffer.resize(size_t(size));
    return buffer;
}

inline std::vector<uint8_t> gzip(const std::vector<uint8_t>& data) {
    z_stream z{};
    // 15 window bits + 16: a gzip header, as the tools write.
    if (deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw std::runtime_error("deflate");
    std::vector<uint8_t> out(deflateBound(&z, uLong(data.size())) + 32);
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = uInt(data.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    int status = deflate(&z, Z_FINISH);
    out.resize(out.size() - z.avail_out);
    deflateEnd(&z);
    if (status != Z_STREAM_END) throw std::runtime_error("deflate did not finish");
    return out;
}

inline std::string base64(const std::vector<uint8_t>& data) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < data.size(); i += 3) {
        uint32_t n = uint32_t(data[i]) << 16;
        if (i + 1 < data.size()) n |= uint32_t(data[i + 1]) << 8;
        if (i + 2 < data.size()) n |= data[i + 2];
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += i + 1 < data.size() ? alphabet[(n >> 6) & 63] : '=';
        out += i + 2 < data.size() ? alphabet[n & 63] : '=';
        // Tools wrap the text; the reader must skip the line breaks.
        if ((i / 3) % 19 == 18) out += '\n';
    }
    return out;
}

// The keys of a definition; numbers are written as <real>, text as <string>.
struct ParticlePlist {
    std::map<std::string, double> numbers;
    std::map<std::string, std::string> strings;

    // A steady, still emitter: particles appear at the source and stay there for their life.
    static ParticlePlist still(int maxParticles, double lifespan) {
        ParticlePlist p;
        p.numbers = {{"maxParticles", maxParticles}, {"particleLifespan", lifespan}, {"duration", -1},
                     {"emitterType", 0}, {"startParticleSize", 8}, {"finishParticleSize", -1},
                     {"startColorRed", 1}, {"startColorGreen", 1}, {"startColorBlue", 1}, {"startColorAlpha", 1},
                     {"finishColorRed", 1}, {"finishColorGreen", 1}, {"finishColorBlue", 1}, {"finishColorAlpha", 1},
                     {"blendFuncSource", 770}, {"blendFuncDestination", 1}};
        return p;
    }

    std::string xml() const {
        std::ostringstream s;
        s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
             "<plist version=\"1.0\">\n<dict>\n";
        for (const auto& [k, v] : numbers) s << "\t<key>" << k << "</key>\n\t<real>" << v << "</real>\n";
        for (const auto& [k, v] : strings) s << "\t<key>" << k << "</key>\n\t<string>" << v << "</string>\n";
        s << "</dict>\n</plist>\n";
        return s.str();
    }
};

} // namespace engine::testing
