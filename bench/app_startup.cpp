// Start-up to the first frame drawn, headless: the program's own path (GL context, engine with the
// desktop back ends, the game's first screen, one frame finished on the GPU) beside the floor
// under it (a GL context and one cleared frame, nothing else).

#include "app/AppTestScene.h"
#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLRenderer.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void headless() {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    engine::setLogQuiet(true);
}

void BM_BareContextFirstFrame(benchmark::State& state) {
    headless();
    for (auto _ : state) {
        auto gl = engine::GLContext::create("bench", 640, 960, true);
        engine::GLRenderer renderer(*gl);
        renderer.beginFrame({640, 960}, {0, 0, 0, 255});
        renderer.endFrame();
        glFinish();
    }
}
BENCHMARK(BM_BareContextFirstFrame)->Unit(benchmark::kMillisecond);

void sessionFirstFrame(benchmark::State& state, const std::string& scene) {
    headless();
    auto data = std::filesystem::temp_directory_path() / "coral-bench-startup";
    for (auto _ : state) {
        auto gl = engine::GLContext::create("bench", 640, 960, true);
        app::GameSession::Setup setup;
        setup.resourceDir = CORAL_TEST_RESOURCE_DIR;
        setup.writableDir = data.string();
        setup.scene = scene;
        setup.gl = gl.get();
        std::string error;
        auto session = app::GameSession::start(setup, error);
        if (!session) {
            state.SkipWithError(error.c_str());
            break;
        }
        session->frame(1.0f / 60);
        glFinish();
        state.PauseTiming();
        session.reset();
        gl.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(data);
}

void BM_ProgramFirstFrame_Splash(benchmark::State& state) {
    sessionFirstFrame(state, "");
}
BENCHMARK(BM_ProgramFirstFrame_Splash)->Unit(benchmark::kMillisecond);

void BM_ProgramFirstFrame_AppTestScene(benchmark::State& state) {
    sessionFirstFrame(state, app::AppTestScene::kName);
}
BENCHMARK(BM_ProgramFirstFrame_AppTestScene)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
