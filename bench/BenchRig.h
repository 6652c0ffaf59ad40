#pragma once

#include "engine/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Size.h"
#include "engine/render/Texture.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class GLContext;
class GLRenderer;
} // namespace engine

// The engine as a benchmark runs it: an offscreen GL window (or the null renderer), a temporary
// folder of the rig's own for the writable files and, unless the game's tree is named, for the
// resources. The folder is removed when the rig goes. When GL cannot start, ready() is false.
class BenchRig {
public:
    struct Setup {
        const char* name = "bench";  // the window's title; the temporary folder is coral-bench-<name>
        int width = 640, height = 960;  // the window's pixels
        engine::Size points{};  // the window in points; empty: the engine's default (640x960)
        std::string resourceDir{};  // empty: resources() below, an empty folder
        bool gl = true;  // false: the engine on its null renderer
        bool quietLog = false;
        int rasteriserThreads = 0;  // Mesa's software rasteriser's threads (LP_NUM_THREADS) unless set already
    };
    using Pixel = std::array<uint8_t, 4>;  // straight (not premultiplied) RGBA

    explicit BenchRig(const Setup& setup);
    ~BenchRig();
    BenchRig(const BenchRig&) = delete;
    BenchRig& operator=(const BenchRig&) = delete;

    bool ready() const { return engine_ != nullptr; }
    engine::Engine& engine() { return *engine_; }
    engine::GLRenderer* renderer() const { return renderer_; }  // null on the null renderer
    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path resources() const { return dir_ / "res"; }

    // A picture of width x height made of pixel(x, y), put into the texture cache as `name`.
    engine::Texture* addPicture(const std::string& name, int width, int height,
                                const std::function<Pixel(int x, int y)>& pixel);
    // One frame at 60 Hz, the GPU's work finished inside it.
    void frame();
    void frames(double seconds);

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::GLContext> context_;
    std::unique_ptr<engine::Engine> engine_;
    engine::GLRenderer* renderer_ = nullptr;
};
