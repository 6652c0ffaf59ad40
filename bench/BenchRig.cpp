/*
 * Sets up an engine for benchmarks in a temporary folder, on an offscreen GL context or without
 * GL, and steps it by a fixed 1/60 s. If the context cannot be created, the constructor returns
 * early and the engine stays null, so ready() must be checked before the engine is used.
 */
#include "bench/BenchRig.h"

#include "engine/core/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/TextureCache.h"

#include <GLES2/gl2.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

using namespace engine;

BenchRig::BenchRig(const Setup& setup)
    : dir_(std::filesystem::temp_directory_path() / (std::string("coral-bench-") + setup.name)) {
    // The final 0 keeps a value already set in the environment. This has to come before the
    // context is created to affect it.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (setup.rasteriserThreads > 0) setenv("LP_NUM_THREADS", std::to_string(setup.rasteriserThreads).c_str(), 0);
    if (setup.quietLog) setLogQuiet(true);
    EngineConfig config;
    if (setup.gl) {
        context_ = GLContext::create(setup.name, setup.width, setup.height, true);
        if (!context_) return;
        auto renderer = std::make_unique<GLRenderer>(*context_);
        // The engine takes ownership through the config, so this plain pointer is valid only as
        // long as the engine lives.
        renderer_ = renderer.get();
        config.renderer = std::move(renderer);
    }
    if (setup.points.width > 0 && setup.points.height > 0) config.windowSize = setup.points;
    std::filesystem::create_directories(resources());
    config.resourceDir = setup.resourceDir.empty() ? resources().string() : setup.resourceDir;
    config.writableDir = (dir_ / "rw").string();
    engine_ = std::make_unique<Engine>(std::move(config));
}

BenchRig::~BenchRig() {
    // The renderer inside the engine was built on the context, so the engine has to go first; the
    // folder follows once both are gone.
    engine_.reset();
    context_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

Texture* BenchRig::addPicture(const std::string& name, int width, int height,
                              const std::function<Pixel(int x, int y)>& pixel) {
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Pixel p = pixel(x, y);
            // Rows are packed from y = 0 with 4 bytes a pixel: at width 4, pixel (1, 2) starts at
            // byte (2 × 4 + 1) × 4 = 36.
            std::copy(p.begin(), p.end(), rgba.begin() + std::ptrdiff_t((size_t(y) * size_t(width) + size_t(x)) * 4));
        }
    Ref<Texture> texture = Texture::createFromStraightRgba(name, width, height, rgba.data());
    // Taken before the reference is moved into the cache; the caller gets a pointer it does not
    // own.
    Texture* kept = texture.get();
    engine_->textureCache().addTexture(name, std::move(texture));
    return kept;
}

void BenchRig::frame() {
    engine_->frame(1.0f / 60);
    glFinish();
}

void BenchRig::frames(double seconds) {
    // Part frames are cut off, not rounded: 0.99 s gives 59 frames.
    for (int i = 0; i < int(seconds * 60); ++i) frame();
}
