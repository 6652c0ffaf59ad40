// The final stage's camera at 1080x1920: from the tap to the sheet with the photo, and how long the
// engine's thread stops for it, with the save on the worker (a window's asynchronous mode) against
// the save waited for in the next frame (headless runs' synchronous mode), in one run.
//
// Frames come at 60 Hz, as in a window, so the GPU's work overlaps the wait between them.
// capture_ms: the tap's own call (frame picture, the running scene drawn into the target, read-back,
// hand-over). longest_frame_ms: the longest frame until the sheet shows, less what a frame of the
// stage costs by itself; it holds the wait for the file (synchronous mode) and the sheet's frame,
// which reads the new JPEG back for the photo (photo_decode_ms, measured alone). blocked_ms:
// capture_ms + longest_frame_ms. first_frame_ms and sheet_frame_ms: the frame after the tap and the
// frame that shows the sheet, less a plain frame. to_sheet_ms: from the tap to the sheet.

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/ImageSaveQueue.h"
#include "engine/render/TextureCache.h"
#include "engine/director/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/final/FinalScene.h"
#include "game/kit/GameLayer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// A play screen with its dialogs and settings menu, hosting the final stage as the makeup screen does.
class Owner : public game::GameLayer {
public:
    static engine::Ref<Owner> create() {
        engine::Ref<Owner> owner(new Owner());
        owner->addBanner();
        owner->addDialogs();
        owner->addSettingsMenu(20);
        engine::Ref<game::FinalScene> stage = game::FinalScene::create();
        owner->addChild(stage, 9);
        stage->initLayer(owner.get());
        owner->stage = stage.get();
        return owner;
    }
    game::FinalScene* stage = nullptr;

private:
    Owner() = default;
};

class Rig {
public:
    Rig() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::setLogQuiet(true);
        context_ = engine::GLContext::create("final photo bench", 64, 64, true);
        if (!context_) return;
        dir_ = std::filesystem::temp_directory_path() / "coral-bench-final-photo";
        std::filesystem::create_directories(dir_);
        engine::EngineConfig config;
        config.windowSize = engine::Size(1080, 1920);
        config.resourceDir = CORAL_TEST_RESOURCE_DIR;
        config.writableDir = dir_.string() + "/";
        config.renderer = std::make_unique<engine::GLRenderer>(*context_);
        engine_ = std::make_unique<engine::Engine>(std::move(config));
        engine::Ref<engine::Scene> scene = engine::Scene::create();
        engine::Ref<Owner> owner = Owner::create();
        scene->addChild(owner);
        owner_ = owner.get();
        engine_->director().runWithScene(scene);
        frame();
        owner_->stage->enableScreen();
    }
    ~Rig() {
        engine::ImageSaveQueue::waitUntilIdle();
        engine_.reset();
        context_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    bool ok() const { return engine_ != nullptr; }
    void frame() { engine_->frame(1.0f / 60); }
    game::FinalScene& stage() { return *owner_->stage; }
    bool sheetShown() const { return owner_->childByTag(game::FinalScene::kPhotoTag) != nullptr; }
    std::string photoPath() const { return dir_.string() + "/CoralParlour.jpg"; }
    engine::Engine& engine() { return *engine_; }

private:
    std::unique_ptr<engine::GLContext> context_;
    std::unique_ptr<engine::Engine> engine_;
    Owner* owner_ = nullptr;
    std::filesystem::path dir_;
};

double medianFrameMs(Rig& rig) {
    std::vector<double> frames;
    for (int i = 0; i < 30; ++i) {
        auto t0 = Clock::now();
        rig.frame();
        frames.push_back(msSince(t0));
    }
    std::sort(frames.begin(), frames.end());
    return frames[frames.size() / 2];
}

void photo(benchmark::State& state, bool synchronous) {
    Rig rig;
    if (!rig.ok()) {
        state.SkipWithError("headless GL is not available");
        return;
    }
    engine::ImageSaveQueue::setSynchronous(synchronous);
    const double frameMs = medianFrameMs(rig);
    double capture = 0, longest = 0, toSheet = 0, frames = 0, firstFrame = 0, sheetFrame = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        rig.stage().cameraButtonClicked();
        capture += msSince(t0);
        double worst = 0;
        int n = 0;
        // Frames at a window's 60 Hz: the GPU (here Mesa's software rasteriser) works between them.
        auto tick = t0;
        while (!rig.sheetShown() && n < 1000) {
            tick += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(tick);
            auto f = Clock::now();
            rig.frame();
            double ms = msSince(f);
            worst = std::max(worst, ms);
            if (n == 0) firstFrame += ms - frameMs;
            if (rig.sheetShown()) sheetFrame += ms - frameMs;
            ++n;
        }
        toSheet += msSince(t0);
        longest += std::max(0.0, worst - frameMs);
        frames += n;
        state.PauseTiming();
        rig.stage().crossButtonClicked();
        rig.frame();
        state.ResumeTiming();
    }
    engine::ImageSaveQueue::setSynchronous(true);
    double k = double(state.iterations());
    state.counters["capture_ms"] = capture / k;
    state.counters["longest_frame_ms"] = longest / k;
    state.counters["blocked_ms"] = (capture + longest) / k;
    state.counters["to_sheet_ms"] = toSheet / k;
    state.counters["first_frame_ms"] = firstFrame / k;
    state.counters["sheet_frame_ms"] = sheetFrame / k;
    state.counters["frames_to_sheet"] = frames / k;
    state.counters["frame_ms"] = frameMs;
}

void BM_PhotoSavedOnTheWorker(benchmark::State& state) { photo(state, false); }
void BM_PhotoWaitedForInTheNextFrame(benchmark::State& state) { photo(state, true); }

// Reading the photo back for the sheet, alone: the cache is emptied of it each time.
void BM_PhotoDecode(benchmark::State& state) {
    Rig rig;
    if (!rig.ok()) {
        state.SkipWithError("headless GL is not available");
        return;
    }
    rig.stage().cameraButtonClicked();
    rig.frame();
    engine::TextureCache& cache = rig.engine().textureCache();
    cache.removeTextureForKey(rig.photoPath());
    double total = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(cache.addImage(rig.photoPath()));
        total += msSince(t0);
        cache.removeTextureForKey(rig.photoPath());
    }
    state.counters["photo_decode_ms"] = total / double(state.iterations());
}

// The capture's steps alone, at the stage's drawing: a new target of the screen's size, the running
// scene drawn into it, the pixels read back (what the save hands to the worker).
void BM_CaptureSteps(benchmark::State& state) {
    Rig rig;
    if (!rig.ok()) {
        state.SkipWithError("headless GL is not available");
        return;
    }
    double create = 0, draw = 0, read = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        engine::Ref<engine::RenderTexture> canvas = engine::RenderTexture::create(1080, 1920);
        auto t1 = Clock::now();
        canvas->drawRunningScene();
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(canvas->readPixels());
        read += msSince(t2);
        draw += std::chrono::duration<double, std::milli>(t2 - t1).count();
        create += std::chrono::duration<double, std::milli>(t1 - t0).count();
    }
    double k = double(state.iterations());
    state.counters["create_ms"] = create / k;
    state.counters["draw_ms"] = draw / k;
    state.counters["read_ms"] = read / k;
}

} // namespace

BENCHMARK(BM_CaptureSteps)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_PhotoSavedOnTheWorker)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_PhotoWaitedForInTheNextFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_PhotoDecode)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

BENCHMARK_MAIN();
