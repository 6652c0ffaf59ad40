/*
 * Wraps the picture's own bytes in an SDL surface and has SDL_image write that as a PNG, logging
 * the reason when a step fails.
 */
#include "engine/render/Image.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

bool Image::savePng(const std::string& path) const {
    // The size test keeps SDL from reading past the end of a buffer shorter than width and height
    // claim.
    if (empty() || rgba.size() < size_t(width) * size_t(height) * 4) {
        logWarning("cannot save an empty image as " + path);
        return false;
    }
    // SDL only reads the pixels; the cast drops const for its API.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logWarning(std::string("cannot wrap pixels for ") + path + ": " + SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) logWarning("cannot write " + path + ": " + IMG_GetError());
    // Frees the surface alone: the pixels still belong to `rgba`.
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace engine
