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

#include "bench/BenchRig.h"
#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/RenderTexture.h"
#include "game/spa/SpaItem.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using namespace engine;
using game::SpaItem;

constexpr int kCanvas = 512;
constexpr int kDotRadius = 12;  // a typical "Mask Size"
constexpr const char* kPicture = "bench/face item.png";

// The item picture: colour everywhere, alpha that varies; the stamp (soft): alpha falling off from
// the middle column.
BenchRig::Pixel picturePixel(int side, bool soft, int x, int y) {
    const uint8_t alpha = soft ? uint8_t(255 - std::min(255, (x - side / 2) * (x - side / 2) / 8)) : uint8_t(128 + (x + y) % 128);
    return {uint8_t(x / 2), uint8_t(y / 2), 160, alpha};
}

// One headless GL engine for the whole run, with the item picture and the stamp in its cache.
struct Rig : BenchRig {
    Rig() : BenchRig({.name = "spa-painting"}) {
        if (!ready()) return;
        addPicture(kPicture, kCanvas, kCanvas, [](int x, int y) { return picturePixel(kCanvas, false, x, y); });
        addPicture("mask_circle.png", 16, 16, [](int x, int y) { return picturePixel(16, true, x, y); });
    }

    // A point over the item, in screen points (the item's canvas sprite is not in a scene, so
    // screen and canvas points agree).
    Vec2 nextPoint() { return {random.nextFloat() * kCanvas, random.nextFloat() * kCanvas}; }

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
    if (!r.ready()) {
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
