#include "engine/render/ImageDecoder.h"

#include "engine/core/Log.h"
#include "engine/render/PictureTrim.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <memory>

namespace engine {
namespace {

// SDL_image loads its PNG and JPEG decoders on first use; doing it once up front keeps the cost out
// of the first scene.
void initImageLoaders() {
    static const bool ready = [] {
        const int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
        int got = IMG_Init(wanted);
        if ((got & wanted) != wanted) logWarning(std::string("SDL_image decoders missing: ") + IMG_GetError());
        return true;
    }();
    (void)ready;
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The decoded picture as a texture; null with the reason when SDL_image gave nothing.
Ref<Texture> toTexture(SurfaceHandle decoded, const std::string& key, std::string& error) {
    if (!decoded) {
        error = IMG_GetError();
        return nullptr;
    }
    // PNGs with alpha usually decode as RGBA already; anything else is converted first.
    SurfaceHandle converted;
    SDL_Surface* rgba = decoded.get();
    if (rgba->format->format != SDL_PIXELFORMAT_RGBA32) {
        converted.reset(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted) {
            error = SDL_GetError();
            return nullptr;
        }
        rgba = converted.get();
    }
    if (SDL_MUSTLOCK(rgba) && SDL_LockSurface(rgba) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Ref<Texture> texture = Texture::createFromStraightRgba(key, rgba->w, rgba->h,
                                                           static_cast<const uint8_t*>(rgba->pixels), size_t(rgba->pitch));
    if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
    return texture;
}

// A trimmed picture (its trim read from the file) stands for the whole picture; a trim that does
// not fit is left out with one line, the stored part then showing as it is.
Ref<Texture> withTrim(Ref<Texture> texture, const std::optional<PictureTrim>& trim, const std::string& key,
                      const std::string& error) {
    if (!texture) return texture;
    if (!error.empty()) logWarning("picture " + key + ": " + error + "; drawn as stored");
    else if (trim && !texture->applyTrim(*trim)) logWarning("picture " + key + ": its trim does not fit; drawn as stored");
    return texture;
}

} // namespace

Ref<Texture> ImageDecoder::decodeFile(const std::string& fullPath, const std::string& key, std::string& error) {
    initImageLoaders();
    // IMG_Load, not a memory read: it takes the file's ending as a hint for formats without a header.
    Ref<Texture> texture = toTexture(SurfaceHandle(IMG_Load(fullPath.c_str())), key, error);
    if (!texture) return texture;
    std::string trimError;
    std::optional<PictureTrim> trim = PictureTrim::readFromPng(fullPath, trimError);
    return withTrim(texture, trim, key, trimError);
}

Ref<Texture> ImageDecoder::decodeBytes(const std::vector<uint8_t>& bytes, const std::string& key, std::string& error) {
    if (bytes.empty()) {
        error = "no picture data";
        return nullptr;
    }
    if (bytes.size() > size_t(INT_MAX)) {
        error = "the picture data is too large";
        return nullptr;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!source) {
        error = SDL_GetError();
        return nullptr;
    }
    initImageLoaders();
    Ref<Texture> texture = toTexture(SurfaceHandle(IMG_Load_RW(source, 1)), key, error); // 1: closes the source
    if (!texture) return texture;
    std::string trimError;
    std::optional<PictureTrim> trim = PictureTrim::readFromPngBytes(bytes, trimError);
    return withTrim(texture, trim, key, trimError);
}

} // namespace engine
