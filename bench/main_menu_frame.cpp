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

#include "engine/Engine.h"
#include "engine/director/Director.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/StandardShaders.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/menus/MainMenuScene.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using namespace engine;

struct Rig {
    explicit Rig(int plantsProgram) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        context = GLContext::create("title bench", 640, 960, true);
        if (!context) return;
        dir = std::filesystem::temp_directory_path() / "coral-bench-title";
        EngineConfig config;
        config.resourceDir = CORAL_TEST_RESOURCE_DIR;
        config.writableDir = (dir / "rw").string();
        config.renderer = std::make_unique<GLRenderer>(*context);
        engine = std::make_unique<Engine>(std::move(config));
        Ref<Scene> scene = game::MainMenuScene::scene();
        auto* menu = dynamic_cast<game::MainMenuScene*>(scene->childByName("MainMenuScene"));
        if (menu && plantsProgram == 0) menu->getPlants()->setShaderProgram(nullptr);
        if (menu && plantsProgram == 2) {
            standardCopy = ShaderProgram::createWithSources(shaders::kVertex, shaders::kTexturedFragment);
            menu->getPlants()->setShaderProgram(standardCopy.get());
        }
        engine->director().runWithScene(scene);
        // Past the fade-ins and the first bubbles, so the screen is as busy as it gets.
        for (int i = 0; i < 300; ++i) frame();
    }
    ~Rig() {
        engine.reset();
        context.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    void frame() {
        engine->frame(1.0f / 60);
        glFinish();
    }

    std::unique_ptr<GLContext> context;
    std::unique_ptr<Engine> engine;
    std::filesystem::path dir;
    Ref<ShaderProgram> standardCopy;
};

void BM_TitleFrame(benchmark::State& state) {
    Rig rig(int(state.range(0)));
    if (!rig.engine) {
        state.SkipWithError("no headless GL");
        return;
    }
    for (auto _ : state) rig.frame();
}

} // namespace

BENCHMARK(BM_TitleFrame)->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

BENCHMARK_MAIN();
