/*
 * Decodes an image with SDL_image into tightly packed RGBA bytes; a failed load or conversion
 * leaves size and pixels at zero.
 */
#include "tests/support/Picture.h"

#include <SDL_image.h>

#include <cstring>

namespace test {

Picture::Picture(const std::filesystem::path& png) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return;
    w = s->w;
    h = s->h;
    rgba.resize(size_t(w) * size_t(h) * 4);
    // Copied row by row, since a surface's pitch may exceed w * 4.
    for (int y = 0; y < h; ++y)
        std::memcpy(rgba.data() + size_t(y) * size_t(w) * 4, static_cast<const uint8_t*>(s->pixels) + y * s->pitch,
                    size_t(w) * 4);
    SDL_FreeSurface(s);
}

} // namespace test
