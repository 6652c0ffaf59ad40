// Saving a 1080x1920 render target as a JPEG: how long until the completion call-back runs, and how
// long the engine's thread is held up by the save, in both save modes, against the simplest correct
// way (encode and write on the engine's thread, in the call).
//
// call_ms: the save call itself (read-back and hand-over). blocked_ms: the call plus the longest
// frame until the call-back ran, less what an empty frame costs: how long the engine's thread stops.
// to_callback_ms: from the save call to the call-back. Frames are empty, so asynchronous saves run
// them back to back until the file is done.

#include "engine/Engine.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/ImageSaveQueue.h"
#include "engine/render/JpegWriter.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// A headless engine with a 1080x1920 canvas holding a picture with gradients (JPEG work depends on
// content; a flat colour would flatter the encoder).
class Rig {
public:
    Rig() {
        context_ = engine::GLContext::create("jpeg save", 64, 64, true);
        if (!context_) return;
        dir_ = std::filesystem::temp_directory_path() / "coral-bench-jpeg";
        std::filesystem::create_directories(dir_);
        engine::EngineConfig config;
        config.windowSize = engine::Size(kWidth, kHeight);
        config.resourceDir = dir_.string();
        config.writableDir = dir_.string();
        config.renderer = std::make_unique<engine::GLRenderer>(*context_);
        engine_ = std::make_unique<engine::Engine>(std::move(config));

        std::vector<uint8_t> rgba(size_t(kWidth) * kHeight * 4);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                uint8_t* p = rgba.data() + (size_t(y) * kWidth + size_t(x)) * 4;
                p[0] = uint8_t(x * 255 / kWidth);
                p[1] = uint8_t(y * 255 / kHeight);
                p[2] = uint8_t((x ^ y) & 0xff);
                p[3] = 255;
            }
        engine::Ref<engine::Texture> picture =
            engine::Texture::createFromStraightRgba("gradient", kWidth, kHeight, rgba.data());
        engine::Ref<engine::Sprite> sprite = engine::Sprite::createWithTexture(picture);
        sprite->setAnchorPoint({0, 0});
        canvas_ = engine::RenderTexture::create(kWidth, kHeight);
        canvas_->beginWithClear(0, 0, 0, 1);
        canvas_->drawNode(*sprite);
        canvas_->end();
    }
    ~Rig() {
        canvas_ = nullptr;
        engine_.reset();
        context_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    bool ok() const { return engine_ != nullptr; }
    engine::Engine& engine() { return *engine_; }
    engine::RenderTexture& canvas() { return *canvas_; }
    std::string path() const { return (dir_ / "CoralParlour.jpg").string(); }

private:
    std::unique_ptr<engine::GLContext> context_;
    std::unique_ptr<engine::Engine> engine_;
    engine::Ref<engine::RenderTexture> canvas_;
    std::filesystem::path dir_;
};

void saveThroughQueue(benchmark::State& state, bool synchronous) {
    Rig rig;
    if (!rig.ok()) {
        state.SkipWithError("headless GL is not available");
        return;
    }
    engine::ImageSaveQueue::setSynchronous(synchronous);
    // What an empty frame costs by itself, to take out of the blocked time.
    std::vector<double> empty;
    for (int i = 0; i < 50; ++i) {
        auto f = Clock::now();
        rig.engine().frame(1.0f / 60);
        empty.push_back(msSince(f));
    }
    std::sort(empty.begin(), empty.end());
    double frameMs = empty[empty.size() / 2];

    double call = 0, blocked = 0, toCallback = 0, frames = 0;
    bool allOk = true;
    for (auto _ : state) {
        bool done = false, ok = false;
        auto t0 = Clock::now();
        rig.canvas().saveToFile("CoralParlour.jpg", [&](bool success, const std::string&) {
            done = true;
            ok = success;
        });
        double inCall = msSince(t0);
        int n = 0;
        double longest = 0;
        while (!done) {
            auto f = Clock::now();
            rig.engine().frame(1.0f / 60);
            longest = std::max(longest, msSince(f));
            ++n;
        }
        toCallback += msSince(t0);
        call += inCall;
        blocked += inCall + std::max(0.0, longest - frameMs);
        frames += n;
        allOk = allOk && ok;
    }
    engine::ImageSaveQueue::setSynchronous(true);
    if (!allOk) state.SkipWithError("a save failed");
    double k = double(state.iterations());
    state.counters["call_ms"] = call / k;
    state.counters["blocked_ms"] = blocked / k;
    state.counters["to_callback_ms"] = toCallback / k;
    state.counters["frames_to_callback"] = frames / k;
}

void BM_SaveSynchronous(benchmark::State& state) { saveThroughQueue(state, true); }
void BM_SaveAsynchronous(benchmark::State& state) { saveThroughQueue(state, false); }

// The simplest correct way: read back, encode and write atomically in the call itself.
void BM_SaveInlineOnEngineThread(benchmark::State& state) {
    Rig rig;
    if (!rig.ok()) {
        state.SkipWithError("headless GL is not available");
        return;
    }
    double total = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        std::string error;
        bool ok = engine::JpegWriter::save(rig.canvas().readPixels(), rig.path(), 90, error);
        total += msSince(t0);
        if (!ok) state.SkipWithError(error.c_str());
    }
    state.counters["blocked_ms"] = total / double(state.iterations());
    state.counters["to_callback_ms"] = total / double(state.iterations());
}

} // namespace

BENCHMARK(BM_SaveSynchronous)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_SaveAsynchronous)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_SaveInlineOnEngineThread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

BENCHMARK_MAIN();
