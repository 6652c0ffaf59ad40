// A frame of every screen on headless GL, as it was drawn before the fill-rate work of the content
// build and the renderer (pictures whole, as rendered from their SVGs, and every window draw filled
// even where a later opaque draw covers it) beside as it is drawn now (trimmed pictures drawn in
// their parts, solid parts unblended, covered draws left out, stretched still pictures drawn from
// copies at their drawn size), and now without those copies, in one run.
//
// BM_ScreenFrame/<screen>/<size>/<way>: screen as listed in kScreens; size 0 is 640x960, 1 is
// 1080x1920; way 0 is the old way, 1 the new, 2 the new without the scaled copies. Each frame is
// the update, the drawing and glFinish, so the rasteriser's work (Mesa's software one here) is
// inside the time. The counter `overdraw` is the frame's filled pixels over the window's. CPU time
// is the whole process's, the rasteriser's threads included: run with `LP_NUM_THREADS=2 taskset -c 0,1`.

#include "bench/BenchRig.h"
#include "engine/Engine.h"
#include "engine/director/Director.h"
#include "engine/render/GLRenderer.h"
#include "engine/scene/Scene.h"
#include "game/ScreenRoutes.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace engine;
namespace fs = std::filesystem;

const char* const kScreens[] = {"SplashScene",    "MainMenuScene", "LoadingScene", "OceanCleanScene",
                                "SelectionScene", "SpaScene",      "MakeupScene",  "JigsawPuzzle"};

// The resource tree with every picture as rendered, before trimming: a copy of the built tree
// with the content build's whole pictures put back. Made once a run.
const std::string& wholePictureResources() {
    static const std::string dir = [] {
        fs::path whole = CORAL_WHOLE_PICTURE_DIR;
        if (!fs::is_directory(whole)) return std::string();
        fs::path copy = fs::temp_directory_path() / "coral-bench-whole-pictures";
        std::error_code ignored;
        fs::remove_all(copy, ignored);
        fs::copy(CORAL_TEST_RESOURCE_DIR, copy, fs::copy_options::recursive);
        fs::copy(whole, copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return copy.string();
    }();
    return dir;
}

struct Rig : BenchRig {
    Rig(int width, int height, bool now, bool copies)
        : BenchRig({.name = "screen-fill", .width = width, .height = height, .points = Size(float(width), float(height)),
                    .resourceDir = now ? std::string(CORAL_TEST_RESOURCE_DIR) : wholePictureResources(), .quietLog = true}) {
        if (!ready()) return;
        renderer()->setLeavingOutCovered(now);
        renderer()->setDrawingFromCopies(copies);
        routes = std::make_unique<game::ScreenRoutes>();
        routes->install();
    }

    std::unique_ptr<game::ScreenRoutes> routes;
};

void BM_ScreenFrame(benchmark::State& state) {
    const char* screen = kScreens[state.range(0)];
    const bool tall = state.range(1) == 1, now = state.range(2) >= 1, copies = state.range(2) == 1;
    if (!now && wholePictureResources().empty()) {
        state.SkipWithError("no whole pictures: build the content first");
        return;
    }
    Rig rig(tall ? 1080 : 640, tall ? 1920 : 960, now, copies);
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
    // Past the entry, as the screen fill test looks at it.
    for (int i = 0; i < 150; ++i) rig.frame();
    double filled = 0, frames = 0;
    for (auto _ : state) {
        rig.frame();
        FrameStats stats = rig.renderer()->stats();
        filled += stats.windowPixels ? stats.pixelsFilled / double(stats.windowPixels) : 0;
        ++frames;
    }
    state.counters["overdraw"] = frames > 0 ? filled / frames : 0;
    state.SetLabel(std::string(screen) + (tall ? " 1080x1920" : " 640x960") +
                   (!now ? " before" : copies ? " now" : " now, no copies"));
}

void screens(benchmark::internal::Benchmark* b) {
    for (int size : {0, 1})
        for (int screen = 0; screen < int(std::size(kScreens)); ++screen)
            for (int way : {0, 1, 2}) b->Args({screen, size, way});
}
BENCHMARK(BM_ScreenFrame)->Apply(screens)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
