// Moving sprites, headless at 640x960: many copies of one small picture bouncing about, every one
// moved every frame. Our scene graph and GLRenderer side by side with SDL2's own 2D renderer
// (SDL_Renderer on OpenGL ES 2, batching on) drawing the same workload. A frame counts the moves,
// the drawing, the swap and glFinish, so the GPU's work is inside the measured time.
//
// BM_Ours/N/F and BM_SdlRenderer/N/F give the time of one frame of N sprites, with the picture's
// filtering F (0 nearest, 1 linear) the same on both sides: on Mesa's software rasteriser linear
// sampling costs more than everything else put together, and SDL's default is nearest, so the two
// are only comparable at equal filtering. BM_SpritesIn16ms/F searches each for the most sprites that
// still fit a 16.7 ms frame (both searches in step, frames interleaved) and reports both and their
// ratio. process_cpu_ms counts every thread, the software rasteriser's too: the work a frame takes,
// which a busy machine disturbs far less than the wall-clock figures. BM_InterleavedFrames/N/F alternates one
// frame of each with both alive, so a busy machine slows both alike: its ratio is the steadiest figure.

#include "engine/Engine.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 960;
constexpr int kBunnyW = 26;
constexpr int kBunnyH = 37;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

// A small opaque-bodied picture with soft transparent edges, like a sprite from a sheet.
std::vector<uint8_t> bunnyPixels() {
    std::vector<uint8_t> rgba(size_t(kBunnyW) * kBunnyH * 4);
    for (int y = 0; y < kBunnyH; ++y) {
        for (int x = 0; x < kBunnyW; ++x) {
            uint8_t* p = rgba.data() + (size_t(y) * kBunnyW + size_t(x)) * 4;
            float dx = (x - kBunnyW / 2.0f) / (kBunnyW / 2.0f), dy = (y - kBunnyH / 2.0f) / (kBunnyH / 2.0f);
            float d = dx * dx + dy * dy;
            p[0] = 240;
            p[1] = uint8_t(200 - y * 3);
            p[2] = uint8_t(120 + x * 4);
            p[3] = d < 0.7f ? 255 : d < 1.0f ? uint8_t((1.0f - d) / 0.3f * 255) : 0;
        }
    }
    return rgba;
}

// The same deterministic motion for both renderers.
struct Bunnies {
    struct B {
        float x, y, vx, vy;
    };
    std::vector<B> all;
    explicit Bunnies(size_t n) {
        uint32_t s = 12345;
        auto next = [&s] {
            s = s * 1664525u + 1013904223u;
            return float(s >> 8) / float(1u << 24);
        };
        all.resize(n);
        for (B& b : all) b = {next() * kWidth, next() * kHeight, next() * 10 - 5, next() * 10 - 5};
    }
    void step() {
        for (B& b : all) {
            b.x += b.vx;
            b.y += b.vy;
            b.vy -= 0.5f;
            if (b.x < 0 || b.x > kWidth - kBunnyW) {
                b.vx = -b.vx;
                b.x = std::clamp(b.x, 0.0f, float(kWidth - kBunnyW));
            }
            if (b.y < 0) {
                b.vy = -b.vy * 0.85f + 6;
                b.y = 0;
            }
            if (b.y > kHeight - kBunnyH) {
                b.vy = 0;
                b.y = float(kHeight - kBunnyH);
            }
        }
    }
};

// Our engine: one sprite node per bunny under a root, drawn by the GLRenderer.
class OursRig {
public:
    OursRig() {
        context_ = engine::GLContext::create("bunnymark", kWidth, kHeight, true);
        if (!context_) return;
        auto renderer = std::make_unique<engine::GLRenderer>(*context_);
        renderer_ = renderer.get();
        dir_ = std::filesystem::temp_directory_path() / "coral-bench-bunnymark";
        engine::EngineConfig config;
        config.windowSize = engine::Size(kWidth, kHeight);
        config.resourceDir = dir_.string();
        config.writableDir = dir_.string();
        config.renderer = std::move(renderer);
        engine_ = std::make_unique<engine::Engine>(std::move(config));
        std::vector<uint8_t> px = bunnyPixels();
        texture_ = engine::Texture::createFromStraightRgba("bunny", kBunnyW, kBunnyH, px.data());
    }
    ~OursRig() {
        root_ = nullptr;
        texture_ = nullptr;
        engine_.reset();
        context_.reset();
    }
    bool ok() const { return engine_ != nullptr; }

    void setLinear(bool linear) {
        texture_->setFilter(linear ? engine::Texture::Filter::Linear : engine::Texture::Filter::Nearest);
    }
    void setCount(size_t n) {
        context_->makeCurrent();
        bunnies_ = std::make_unique<Bunnies>(n);
        root_ = engine::Node::create();
        sprites_.clear();
        for (size_t i = 0; i < n; ++i) {
            engine::Ref<engine::Sprite> s = engine::Sprite::createWithTexture(texture_);
            s->setAnchorPoint({0, 0});
            root_->addChild(s.get());
            sprites_.push_back(s.get());
        }
    }
    void activate() { context_->makeCurrent(); }
    void frame() {
        bunnies_->step();
        for (size_t i = 0; i < sprites_.size(); ++i) sprites_[i]->setPosition(bunnies_->all[i].x, bunnies_->all[i].y);
        renderer_->beginFrame(engine::Size(kWidth, kHeight), {40, 60, 90, 255});
        root_->visit(*renderer_, engine::AffineTransform::identity());
        renderer_->endFrame();
        context_->swap();
        glFinish();
    }
    size_t drawCalls() const { return renderer_->stats().drawCalls; }

private:
    std::unique_ptr<engine::GLContext> context_;
    engine::GLRenderer* renderer_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
    std::filesystem::path dir_;
    engine::Ref<engine::Texture> texture_;
    engine::Ref<engine::Node> root_;
    std::vector<engine::Sprite*> sprites_;
    std::unique_ptr<Bunnies> bunnies_;
};

// SDL2's renderer on its OpenGL ES 2 back end, batching on, one SDL_RenderCopyF per bunny.
class SdlRig {
public:
    SdlRig() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        // The same framebuffer as ours (8-bit alpha, depth and stencil): blending into a surface
        // without alpha would be cheaper and flatter SDL.
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        window_ = SDL_CreateWindow("bunnymark sdl", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        if (!window_) return;
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) return;
        glContext_ = SDL_GL_GetCurrentContext(); // the renderer's own, current once it is made
        SDL_RendererInfo info;
        SDL_GetRendererInfo(renderer_, &info);
        driver_ = info.name;
        std::vector<uint8_t> px = bunnyPixels();
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kBunnyW, kBunnyH);
        SDL_UpdateTexture(texture_, nullptr, px.data(), kBunnyW * 4);
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    }
    ~SdlRig() {
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool ok() const { return texture_ != nullptr; }
    const std::string& driver() const { return driver_; }

    void setLinear(bool linear) {
        // SDL's GLES2 back end sets texture parameters in whatever context is current: make it its own.
        SDL_GL_MakeCurrent(window_, glContext_);
        SDL_SetTextureScaleMode(texture_, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    void setCount(size_t n) { bunnies_ = std::make_unique<Bunnies>(n); }
    void frame() {
        bunnies_->step();
        SDL_SetRenderDrawColor(renderer_, 40, 60, 90, 255);
        SDL_RenderClear(renderer_);
        for (const Bunnies::B& b : bunnies_->all) {
            // SDL counts y from the top.
            SDL_FRect dst{b.x, float(kHeight - kBunnyH) - b.y, float(kBunnyW), float(kBunnyH)};
            SDL_RenderCopyF(renderer_, texture_, nullptr, &dst);
        }
        SDL_RenderPresent(renderer_);
        glFinish();
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_GLContext glContext_ = nullptr;
    std::string driver_;
    std::unique_ptr<Bunnies> bunnies_;
};

double processCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// A search for the most sprites whose median frame fits the budget: doubling until a frame is too
// slow, then halving the gap until it is within 2% (or 100 sprites).
struct BudgetSearch {
    size_t lo = 0, hi = 0, probe = 1000;
    bool bracketing = true;
    bool done() const { return !bracketing && hi - lo <= std::max<size_t>(lo / 50, 100); }
    void feed(bool fits) {
        if (bracketing) {
            if (fits) {
                lo = probe;
                probe *= 2;
                if (probe > 4000000) { // never slow enough: stop at what was measured
                    hi = lo;
                    bracketing = false;
                }
                return;
            }
            hi = probe;
            bracketing = false;
        } else if (fits) {
            lo = probe;
        } else {
            hi = probe;
        }
        probe = (lo + hi) / 2;
    }
};

template <class Rig> void runFrames(benchmark::State& state, Rig& rig) {
    if (!rig.ok()) {
        state.SkipWithError("headless GL is not available");
        return;
    }
    rig.setLinear(state.range(1) != 0);
    rig.setCount(size_t(state.range(0)));
    for (int i = 0; i < 3; ++i) rig.frame();
    double cpu0 = processCpuMs();
    for (auto _ : state) rig.frame();
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
    // Every thread of the process, the rasteriser's included: the work done, whatever the load.
    state.counters["process_cpu_ms"] = (processCpuMs() - cpu0) / double(state.iterations());
}

void BM_Ours(benchmark::State& state) {
    OursRig rig;
    runFrames(state, rig);
    if (rig.ok()) state.counters["draw_calls"] = double(rig.drawCalls());
}

void BM_SdlRenderer(benchmark::State& state) {
    SdlRig rig;
    runFrames(state, rig);
}

// Both searches run in step, their frames interleaved, so a busy machine slows both alike.
void BM_SpritesIn16ms(benchmark::State& state) {
    size_t oursCount = 0, sdlCount = 0;
    std::string driver;
    for (auto _ : state) {
        OursRig ours;
        SdlRig sdl;
        if (!ours.ok() || !sdl.ok()) {
            state.SkipWithError("headless GL or SDL_Renderer (opengles2) is not available");
            return;
        }
        driver = sdl.driver();
        bool linear = state.range(0) != 0;
        ours.setLinear(linear);
        sdl.setLinear(linear);
        BudgetSearch a, b;
        while (!a.done() || !b.done()) {
            bool probeOurs = !a.done(), probeSdl = !b.done();
            if (probeOurs) ours.setCount(a.probe);
            if (probeSdl) sdl.setCount(b.probe);
            std::vector<double> oursMs, sdlMs;
            for (int i = 0; i < 18; ++i) {
                if (probeOurs) {
                    auto t0 = std::chrono::steady_clock::now();
                    ours.activate();
                    ours.frame();
                    if (i >= 3) oursMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
                }
                if (probeSdl) {
                    auto t0 = std::chrono::steady_clock::now();
                    sdl.frame();
                    if (i >= 3) sdlMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
                }
            }
            if (probeOurs) a.feed(median(oursMs) <= kFrameBudgetMs);
            if (probeSdl) b.feed(median(sdlMs) <= kFrameBudgetMs);
        }
        oursCount = a.lo;
        sdlCount = b.lo;
    }
    state.counters["ours"] = double(oursCount);
    state.counters["sdl_renderer"] = double(sdlCount);
    state.counters["ratio"] = sdlCount ? double(oursCount) / double(sdlCount) : 0.0;
    state.SetLabel("SDL_Renderer driver: " + driver);
}

// Both renderers alive, one frame of each in turn; SDL makes its own context current on each call.
void BM_InterleavedFrames(benchmark::State& state) {
    OursRig ours;
    SdlRig sdl;
    if (!ours.ok() || !sdl.ok()) {
        state.SkipWithError("headless GL or SDL_Renderer is not available");
        return;
    }
    size_t n = size_t(state.range(0));
    bool linear = state.range(1) != 0;
    ours.setLinear(linear);
    ours.setCount(n);
    sdl.setLinear(linear);
    sdl.setCount(n);
    std::vector<double> oursMs, sdlMs;
    // Who goes first alternates, so neither always follows the other's frame.
    bool oursFirst = true;
    auto timeOurs = [&] {
        auto t0 = std::chrono::steady_clock::now();
        ours.activate();
        ours.frame();
        oursMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    };
    auto timeSdl = [&] {
        auto t0 = std::chrono::steady_clock::now();
        sdl.frame();
        sdlMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    };
    for (auto _ : state) {
        if (oursFirst) {
            timeOurs();
            timeSdl();
        } else {
            timeSdl();
            timeOurs();
        }
        oursFirst = !oursFirst;
    }
    double o = median(oursMs), s = median(sdlMs);
    state.counters["ours_ms"] = o;
    state.counters["sdl_ms"] = s;
    state.counters["sdl_over_ours"] = s / o; // above 1: ours is faster
}

} // namespace

BENCHMARK(BM_InterleavedFrames)->ArgsProduct({{2000, 8000, 30000}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Ours)->ArgsProduct({{1000, 10000, 50000}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SdlRenderer)->ArgsProduct({{1000, 10000, 50000}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SpritesIn16ms)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
