// The makeup screen on headless GL, as the game's table of routes builds it (with whatever stages
// the game has), beside the spa screen built and drawn the same way.
//
// BM_MakeupSceneBuild/1: pictures already in the texture cache (the usual case, after the spa);
// /0: the cache emptied before each build, so every picture is read and decoded again.
// BM_SpaSceneBuild: the same for the spa, the peer of the same kind (bars, items, canvases).
// BM_MakeupFrame/0: one frame of the makeup stage at 1080x1920 (updates, drawing, glFinish);
// /1: the dress-up stage. BM_SpaFrame: a frame of the spa at the same size.
// BM_MakeupSceneTextures: the picture bytes alive after the build (the texture cache and the
// render targets) against the bytes of the pictures the screen shows.
// CPU time is the whole process's, the rasteriser's threads included; run on two cores with
// `taskset -c 0,1`.

#include "bench/BenchRig.h"
#include "engine/Engine.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/ScreenRoutes.h"
#include "game/makeup/MakeupScene.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace {

using namespace engine;

struct Rig : BenchRig {
    Rig(int width, int height)
        : BenchRig({.name = "makeup-scene", .width = width, .height = height,
                    .points = Size(float(width), float(height)), .resourceDir = CORAL_TEST_RESOURCE_DIR, .quietLog = true}) {
        if (!ready()) return;
        routes = std::make_unique<game::ScreenRoutes>();
        routes->install();
    }

    std::unique_ptr<game::ScreenRoutes> routes;
};

game::MakeupScene* makeupIn(Scene* scene) {
    return scene ? dynamic_cast<game::MakeupScene*>(scene->childByName("MakeupScene")) : nullptr;
}

void build(benchmark::State& state, const char* screen) {
    Rig rig(640, 960);
    if (!rig.ready()) {
        state.SkipWithError("no headless GL");
        return;
    }
    const bool warm = state.range(0) == 1;
    rig.routes->build(screen); // fills the cache for the warm runs
    rig.engine().drainReleases();
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            rig.engine().textureCache().removeAllTextures();
            state.ResumeTiming();
        }
        Ref<Scene> scene = rig.routes->build(screen);
        glFinish();
        benchmark::DoNotOptimize(scene.get());
        state.PauseTiming();
        scene = nullptr;
        rig.engine().drainReleases();
        state.ResumeTiming();
    }
}

void BM_MakeupSceneBuild(benchmark::State& state) { build(state, "MakeupScene"); }
void BM_SpaSceneBuild(benchmark::State& state) { build(state, "SpaScene"); }
BENCHMARK(BM_MakeupSceneBuild)->Arg(1)->Arg(0)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpaSceneBuild)->Arg(1)->Arg(0)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// A frame of a running screen at the phone's 1080 by 1920, once its entry has settled.
void frameOf(benchmark::State& state, const char* screen, const std::function<void(Rig&, Scene*)>& prepare) {
    Rig rig(1080, 1920);
    if (!rig.ready()) {
        state.SkipWithError("no headless GL");
        return;
    }
    Ref<Scene> scene = rig.routes->build(screen);
    if (!scene) {
        state.SkipWithError("the screen is not in the game");
        return;
    }
    rig.engine().director().runWithScene(scene);
    rig.frames(2.0);
    if (prepare) prepare(rig, scene.get());
    for (auto _ : state) rig.frame();
}

void BM_MakeupFrame(benchmark::State& state) {
    const bool dressup = state.range(0) == 1;
    frameOf(state, "MakeupScene", [dressup](Rig& rig, Scene* scene) {
        if (!dressup) return;
        if (game::MakeupScene* makeup = makeupIn(scene)) makeup->nextButtonClicked();
        rig.frames(1.5);
    });
}
void BM_SpaFrame(benchmark::State& state) { frameOf(state, "SpaScene", nullptr); }
BENCHMARK(BM_MakeupFrame)->Arg(0)->Arg(1)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpaFrame)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// Bytes of the pictures visible on screen, each once, and of the render targets in the tree.
void visit(const Node& node, bool shown, std::set<const Texture*>& pictures, size_t& targetBytes) {
    shown = shown && node.isVisible();
    if (const auto* target = dynamic_cast<const RenderTexture*>(&node))
        targetBytes += size_t(target->contentSize().width) * size_t(target->contentSize().height) * 4;
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node))
        if (shown && sprite->displayedOpacity() > 0 && sprite->texture()) pictures.insert(sprite->texture());
    for (const Ref<Node>& child : node.children()) visit(*child, shown, pictures, targetBytes);
}

void BM_MakeupSceneTextures(benchmark::State& state) {
    Rig rig(640, 960);
    if (!rig.ready()) {
        state.SkipWithError("no headless GL");
        return;
    }
    double alive = 0, shown = 0, targets = 0;
    for (auto _ : state) {
        rig.engine().textureCache().removeAllTextures();
        Ref<Scene> scene = rig.routes->build("MakeupScene");
        rig.engine().director().runWithScene(scene);
        rig.frames(2.0);
        std::set<const Texture*> pictures;
        size_t targetBytes = 0;
        visit(*scene, true, pictures, targetBytes);
        shown = 0;
        // Render targets' own textures are counted with the targets.
        for (const Texture* t : pictures)
            if (!t->path().empty()) shown += double(t->byteSize());
        targets = double(targetBytes);
        alive = double(rig.engine().textureCache().byteSize()) + targets;
    }
    state.counters["aliveMB"] = alive / 1e6;
    state.counters["shownMB"] = shown / 1e6;
    state.counters["targetsMB"] = targets / 1e6;
    state.counters["aliveOverShown"] = shown > 0 ? alive / (shown + targets) : 0;
}
BENCHMARK(BM_MakeupSceneTextures)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
