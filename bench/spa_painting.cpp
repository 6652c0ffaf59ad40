// One finger move of a spa painting tool, through SpaItem::applyMask, on a 512x512 face item,
// headless: the stroke already holds N dots of the current layer and the move adds one more.
//
// BM_SpaPaintNewDotOnly/N: the item's own painting, which draws the new dot into the layer's kept
// coverage and rebuilds the paint canvas under that dot alone.
// BM_SpaPaintWholeLayer/N: the plain way, the same pixels: clear the paint canvas, draw every dot
// of the layer, then the picture with (DST_ALPHA, ZERO).
//
// glFinish is inside the timing, so the GPU's work (Mesa's software rasteriser here) counts with
// the CPU's; CPU time is the whole process's, the rasteriser's threads included. The stroke is
// brought back to N dots, outside the timing, once it has grown by a tenth (at least 64 dots).

#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/RenderTexture.h"
#include "game/spa/SpaItem.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using namespace engine;
using game::SpaItem;

constexpr int kCanvas = 512;
constexpr int kDotRadius = 12;  // a typical "Mask Size"
constexpr const char* kPicture = "bench/face item.png";

Ref<Texture> makePicture(int side, bool soft) {
    std::vector<uint8_t> rgba(size_t(side) * side * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            uint8_t* p = rgba.data() + (size_t(y) * side + size_t(x)) * 4;
            p[0] = uint8_t(x / 2), p[1] = uint8_t(y / 2), p[2] = 160;
            p[3] = soft ? uint8_t(255 - std::min(255, (x - side / 2) * (x - side / 2) / 8)) : uint8_t(128 + (x + y) % 128);
        }
    }
    return Texture::createFromStraightRgba("picture", side, side, rgba.data());
}

// One headless GL engine for the whole run, with the item picture and the stamp in its cache.
struct Rig {
    Rig() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        context = GLContext::create("spa painting bench", 640, 960, true);
        if (!context) return;
        dir = std::filesystem::temp_directory_path() / "coral-bench-spa-painting";
        std::filesystem::create_directories(dir / "res");
        EngineConfig config;
        config.resourceDir = (dir / "res").string();
        config.writableDir = (dir / "rw").string();
        config.renderer = std::make_unique<GLRenderer>(*context);
        engine = std::make_unique<Engine>(std::move(config));
        engine->textureCache().addTexture(kPicture, makePicture(kCanvas, false));
        engine->textureCache().addTexture("mask_circle.png", makePicture(16, true));
    }
    ~Rig() {
        engine.reset();
        context.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    // A point over the item, in screen points (the item's canvas sprite is not in a scene, so
    // screen and canvas points agree).
    Vec2 nextPoint() { return {random.nextFloat() * kCanvas, random.nextFloat() * kCanvas}; }

    std::unique_ptr<GLContext> context;
    std::unique_ptr<Engine> engine;
    std::filesystem::path dir;
    Random random{12345};
};

Rig& rig() {
    static Rig r;
    return r;
}

Ref<SpaItem> makeItem(SpaItem::Painting painting) {
    Ref<SpaItem> item = SpaItem::create();
    item->setImgName(kPicture);
    item->setMaskable(true);
    item->setMaskSize(kDotRadius);
    item->setPainting(painting);
    item->makeMaskableItem(nullptr, {kCanvas / 2.0f, kCanvas / 2.0f}, 1, 1);
    return item;
}

// Starts a new layer of `dots` dots. The dots go straight into the brush and are drawn in one
// pass, so that setting up a long stroke does not take as long as painting it.
void startStroke(Rig& r, SpaItem& item, size_t dots) {
    const SpaItem::Painting painting = item.painting();
    item.resetMaskSprite();
    item.setPainting(SpaItem::Painting::WholeLayer);
    for (size_t i = 0; i + 1 < dots; ++i) item.brush()->drawDot(r.nextPoint(), kDotRadius, Color4F::white());
    item.setPainting(painting);  // NewDotsOnly rebuilds its coverage from the brush here
    item.endStroke();
    item.applyMask(r.nextPoint());
    glFinish();
}

void paintMoves(benchmark::State& state, SpaItem::Painting painting) {
    Rig& r = rig();
    if (!r.engine) {
        state.SkipWithError("headless GL cannot start");
        return;
    }
    const size_t dots = size_t(state.range(0));
    const size_t refillAfter = std::max<size_t>(64, dots / 10);
    Ref<SpaItem> item = makeItem(painting);
    startStroke(r, *item, dots);
    size_t added = 0;
    for (auto _ : state) {
        // Random points are dabs, not one stroke: no bar across the canvas between them.
        item->endStroke();
        item->applyMask(r.nextPoint());
        glFinish();
        if (++added == refillAfter) {
            state.PauseTiming();
            startStroke(r, *item, dots);
            added = 0;
            state.ResumeTiming();
        }
    }
    state.counters["canvasPx"] = double(item->paintCanvas()->target().width());
}

void BM_SpaPaintNewDotOnly(benchmark::State& state) { paintMoves(state, SpaItem::Painting::NewDotsOnly); }
void BM_SpaPaintWholeLayer(benchmark::State& state) { paintMoves(state, SpaItem::Painting::WholeLayer); }

BENCHMARK(BM_SpaPaintNewDotOnly)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_SpaPaintWholeLayer)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

BENCHMARK_MAIN();
