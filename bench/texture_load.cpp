// Loading a full-screen picture through the texture cache (decode, RGBA conversion, premultiply)
// beside SDL_image's decode alone, the least any loader does.
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/TextureCache.h"

#include <benchmark/benchmark.h>
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

namespace {

// A 640×960 picture with soft edges, like the game's backgrounds and overlays.
const std::string& pictureFolder() {
    // The static runs this once, on the first call. Both benchmarks call it before their loops, so
    // making the PNG is never timed and both read the same file.
    static const std::string dir = [] {
        std::filesystem::path d = std::filesystem::temp_directory_path() / "coral-bench-textures";
        std::filesystem::create_directories(d);
        // RGBA32 means the bytes lie as R, G, B, A in memory on any byte order, which the px[0] to
        // px[3] writes rely on.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_RGBA32);
        auto* p = static_cast<uint8_t*>(s->pixels);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                uint8_t* px = p + y * s->pitch + x * 4;
                px[0] = uint8_t(x);
                px[1] = uint8_t(y);
                px[2] = uint8_t(x ^ y);
                // Alpha rises by one every six steps of x + y, reaching 255 at 1535, then restarts
                // from 0 in the last corner: 1598 / 6 is 266, stored as 10.
                px[3] = uint8_t((x + y) / 6);
            }
        IMG_SavePNG(s, (d / "picture.png").c_str());
        SDL_FreeSurface(s);
        return d.string();
    }();
    return dir;
}

void BM_TextureCacheLoad(benchmark::State& state) {
    engine::setLogQuiet(true);
    engine::FileUtils files(pictureFolder(), pictureFolder() + "/writable");
    engine::TextureCache cache(files);
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.addImage("picture.png"));
        // Without this the next addImage would find the picture already cached and load nothing.
        // The emptying is part of the measured time.
        cache.removeAllTextures();
    }
}
BENCHMARK(BM_TextureCacheLoad)->Unit(benchmark::kMillisecond);

void BM_DecodeOnly(benchmark::State& state) {
    const std::string path = pictureFolder() + "/picture.png";
    for (auto _ : state) {
        // IMG_Load opens and reads the file too, so the figure includes that beside the decoding.
        SDL_Surface* s = IMG_Load(path.c_str());
        benchmark::DoNotOptimize(s);
        SDL_FreeSurface(s);
    }
}
BENCHMARK(BM_DecodeOnly)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
