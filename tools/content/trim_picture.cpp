// The content build's trimming of a rendered picture: trim_picture WHOLE.png OUT.png
//
// Writes only the rectangle around the picture's visible texels, with the whole picture's size
// and the parts worth drawing in a chunk of the PNG (engine/render/PictureTrim.h), or the picture
// as it was when trimming would save nothing. The game's loader reads the chunk back, so sprites
// keep the whole picture's size while drawing only what shows.

#include "engine/render/PictureTrim.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out.flush());
}

int fail(const std::string& message) {
    std::fprintf(stderr, "trim_picture: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail("usage: trim_picture WHOLE.png OUT.png");
    const std::string input = argv[1], output = argv[2];
    std::vector<uint8_t> whole = readFile(input);
    if (whole.empty()) return fail("cannot read " + input);

    SDL_Surface* decoded = IMG_Load(input.c_str());
    if (!decoded) return fail(input + ": " + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return fail(input + ": " + SDL_GetError());
    const int w = rgba->w, h = rgba->h;
    std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < h; ++y)
        std::memcpy(pixels.data() + size_t(y) * size_t(w) * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch), size_t(w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);

    std::optional<engine::PictureTrim> trim = engine::PictureTrim::find(pixels.data(), w, h);
    if (!trim) return writeFile(output, whole) ? 0 : fail("cannot write " + output);

    std::vector<uint8_t> kept = trim->keptPixels(pixels.data(), w);
    const int kw = int(trim->kept.size.width), kh = int(trim->kept.size.height);
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormatFrom(kept.data(), kw, kh, 32, kw * 4, SDL_PIXELFORMAT_RGBA32);
    if (!part) return fail(SDL_GetError());
    // SDL_image writes to a file only; the chunk is added to what it wrote.
    const std::string plain = output + ".plain";
    const bool saved = IMG_SavePNG(part, plain.c_str()) == 0;
    SDL_FreeSurface(part);
    if (!saved) return fail(plain + ": " + IMG_GetError());
    std::vector<uint8_t> png = readFile(plain);
    std::remove(plain.c_str());
    if (png.empty()) return fail("cannot read back " + plain);
    return writeFile(output, engine::PictureTrim::addToPng(png, *trim)) ? 0 : fail("cannot write " + output);
}
