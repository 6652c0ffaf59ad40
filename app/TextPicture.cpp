/*
 * Draws text with SDL_ttf into a surface, converts it to RGBA bytes, packs the rows and makes a
 * texture from them. The font search and the library start happen once in the process, while the
 * font is opened and closed on each call. Each early return gives null and has already released
 * what was acquired before it.
 */
#include "app/TextPicture.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <mutex>

namespace app {

const std::string& TextPicture::fontPath() {
    // The search runs on the first call only and its result is kept, even a failed one. So the
    // warning appears once, and a font installed later is found only after a restart.
    static const std::string path = [] {
        for (const char* candidate :
             {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
              "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf"}) {
            // With an error code, a path that cannot be examined counts as absent instead of
            // throwing.
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec)) return std::string(candidate);
        }
        engine::logWarning(
            "text: DejaVu Sans Bold is not installed (fonts-dejavu-core); message boxes show no text");
        return std::string();
    }();
    return path;
}

engine::Ref<engine::Texture> TextPicture::render(const std::string& text, int pixelSize,
                                                 engine::Color3B color, int wrapWidth) {
    if (text.empty() || fontPath().empty()) return nullptr;
    static std::once_flag started;
    std::call_once(started, [] {
        if (TTF_Init() != 0)
            engine::logWarning(std::string("text: SDL_ttf does not start: ") + TTF_GetError());
    });
    // call_once does not repeat a start that failed, so later calls end here without another
    // warning.
    if (!TTF_WasInit()) return nullptr;

    TTF_Font* font = TTF_OpenFont(fontPath().c_str(), pixelSize);
    if (!font) {
        engine::logWarning(std::string("text: cannot open the font: ") + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    SDL_Color ink{color.r, color.g, color.b, 255};
    // SDL_ttf takes a wrap width of 0 as "break only at newlines", and a negative one would turn
    // into a huge unsigned value, hence the minimum of 1.
    SDL_Surface* drawn =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), ink, Uint32(std::max(wrapWidth, 1)));
    TTF_CloseFont(font);
    if (!drawn) {
        engine::logWarning(std::string("text: cannot draw '") + text + "': " + TTF_GetError());
        return nullptr;
    }
    // Bytes in memory R, G, B, A, whatever the machine's byte order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) return nullptr;
    std::vector<uint8_t> pixels(size_t(rgba->w) * size_t(rgba->h) * 4);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows in a surface may be padded, so `pitch` can exceed the 4 bytes per pixel that hold
        // the picture. Copying row by row drops the padding: a width of 3 gives exactly 12 bytes a
        // row.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch);
        std::copy(row, row + size_t(rgba->w) * 4,
                  pixels.begin() + std::ptrdiff_t(size_t(y) * size_t(rgba->w) * 4));
    }
    engine::Ref<engine::Texture> texture = engine::Texture::createFromStraightRgba(
        "text:" + text.substr(0, 32), rgba->w, rgba->h, pixels.data());
    SDL_FreeSurface(rgba);
    return texture;
}

} // namespace app
