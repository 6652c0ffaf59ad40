// One frame of the title screen on headless GL: the update of every action, particle and the
// grass shader's time, then the drawing and glFinish, so the rasteriser's work (Mesa's software one
// here) is inside the measured time.
//
// BM_TitleFrame/1: the screen as the game shows it, the plants drawn with the grass shader.
// BM_TitleFrame/0: the same screen with the plants drawn by the standard program: the peer that
// tells what the sway costs.
// BM_TitleFrame/2: the plants drawn by a program of their own with the standard sources: what a
// second program costs (the switch and its batch), apart from the sway's arithmetic.
// CPU time is the whole process's, the rasteriser's threads included.

#include "bench/BenchRig.h"
#include "engine/Engine.h"
#include "engine/director/Director.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/StandardShaders.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/menus/MainMenuScene.h"

#include <benchmark/benchmark.h>


namespace {

using namespace engine;

struct Rig : BenchRig {
    explicit Rig(int plantsProgram) : BenchRig({.name = "title", .resourceDir = CORAL_TEST_RESOURCE_DIR}) {
        if (!ready()) return;
        Ref<Scene> scene = game::MainMenuScene::scene();
        auto* menu = dynamic_cast<game::MainMenuScene*>(scene->childByName("MainMenuScene"));
        if (menu && plantsProgram == 0) menu->getPlants()->setShaderProgram(nullptr);
        if (menu && plantsProgram == 2) {
            standardCopy = ShaderProgram::createWithSources(shaders::kVertex, shaders::kTexturedFragment);
            menu->getPlants()->setShaderProgram(standardCopy.get());
        }
        engine().director().runWithScene(scene);
        // Past the fade-ins and the first bubbles, so the screen is as busy as it gets.
        for (int i = 0; i < 300; ++i) frame();
    }

    Ref<ShaderProgram> standardCopy;
};

void BM_TitleFrame(benchmark::State& state) {
    Rig rig(int(state.range(0)));
    if (!rig.ready()) {
        state.SkipWithError("no headless GL");
        return;
    }
    for (auto _ : state) rig.frame();
}

} // namespace

BENCHMARK(BM_TitleFrame)->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

BENCHMARK_MAIN();
