// Building the spa screen on headless GL: SpaScene::scene() (the mermaid and her face parts, seven
// bar pages of tools from SpaBarItems.plist, the face items of SpaData.plist with their render
// targets, the fruit table, the shell's layers), finished on the GPU, beside two peers built the
// same way: the title screen and the ocean clean-up.
//
// /1: pictures already in the texture cache, as after the loading screen (the usual case).
// /0: the cache emptied before each build, so every picture is read and decoded again.
// BM_SpaSceneBuildNoGpu: the warm build on the null renderer, which makes its render targets
// without GPU memory: what the screen's own code costs, apart from the driver.
// CPU time is the whole process's, the rasteriser's threads included.

#include "bench/BenchRig.h"
#include "engine/Engine.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "game/menus/MainMenuScene.h"
#include "game/minigames/OceanCleanScene.h"
#include "game/spa/SpaScene.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <functional>

namespace {

using namespace engine;

void build(benchmark::State& state, const std::function<Ref<Scene>()>& makeScene, bool gl = true) {
    BenchRig rig({.name = "spa-build", .resourceDir = CORAL_TEST_RESOURCE_DIR, .gl = gl, .quietLog = true});
    if (!rig.ready()) {
        state.SkipWithError("no headless GL");
        return;
    }
    const bool warm = state.range(0) == 1;
    makeScene(); // fills the cache for the warm runs
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            rig.engine().textureCache().removeAllTextures();
            state.ResumeTiming();
        }
        Ref<Scene> scene = makeScene();
        if (gl) glFinish();
        benchmark::DoNotOptimize(scene.get());
        state.PauseTiming();
        scene = nullptr;
        rig.engine().drainReleases();
        state.ResumeTiming();
    }
}

void BM_SpaSceneBuild(benchmark::State& state) {
    build(state, [] { return game::SpaScene::scene(); });
}
BENCHMARK(BM_SpaSceneBuild)->Arg(1)->Arg(0)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_SpaSceneBuildNoGpu(benchmark::State& state) {
    build(
        state, [] { return game::SpaScene::scene(); }, false);
}
BENCHMARK(BM_SpaSceneBuildNoGpu)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_OceanCleanSceneBuild(benchmark::State& state) {
    build(state, [] { return game::OceanCleanScene::scene(); });
}
BENCHMARK(BM_OceanCleanSceneBuild)->Arg(1)->Arg(0)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_MainMenuSceneBuild(benchmark::State& state) {
    build(state, [] { return game::MainMenuScene::scene(); });
}
BENCHMARK(BM_MainMenuSceneBuild)->Arg(1)->Arg(0)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
