// Painting one dot on a 512x512 canvas, headless: what each finger move of the makeup screen costs.
//
// BM_RedrawEveryDot/N: the brush (a DrawNode) holds N white dots; one dot is added and the paint
// canvas is redrawn the straightforward way: clear, every dot, then the picture with (DST_ALPHA, ZERO).
// BM_KeptCoverage/N: the same result through a kept coverage target that already holds N dots: only
// the new dot is drawn into it (begun without a clear), then the canvas is cleared and gets the
// coverage and the picture, two full-canvas quads whatever N is.
// BM_KeptCoverageDirtyRect/N: as BM_KeptCoverage, but the canvas is kept too and only the new dot's
// square is redone, under a scissor: the coverage copied in with (ONE, ZERO), then the picture. glFinish is inside the timing, so
// the GPU's work (Mesa's software rasteriser here) is measured with the CPU's. CPU time is the whole
// process's, the rasteriser's threads included: on a busy machine it is the steadier figure.

#include "bench/BenchRig.h"
#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace engine;

constexpr int kCanvas = 512;
constexpr float kDotRadius = 12; // a typical "Mask Size"
// The brush is refilled to N dots when it has grown this much past N, outside the timing.
constexpr size_t kRefillAfter = 64;

// One headless GL engine for the whole run.
struct Rig : BenchRig {
    Rig() : BenchRig({.name = "painting"}) {
        if (!ready()) return;
        // A picture with colour everywhere and alpha that varies, like a makeup variant.
        Texture* texture = addPicture("picture", kCanvas, kCanvas, [](int x, int y) {
            return Pixel{uint8_t(x / 2), uint8_t(y / 2), 160, uint8_t(128 + (x + y) % 128)};
        });
        picture = Sprite::createWithTexture(texture);
        picture->setAnchorPoint({0, 0});
        picture->setBlendFunc({blend::DST_ALPHA, blend::ZERO});
    }

    Vec2 nextDot() { return {random.nextFloat() * kCanvas, random.nextFloat() * kCanvas}; }

    Ref<Sprite> picture;
    Random random{12345};
};

Rig& rig() {
    static Rig r;
    return r;
}

void fill(Rig& r, DrawNode& brush, size_t dots) {
    brush.clear();
    for (size_t i = 0; i < dots; ++i) brush.drawDot(r.nextDot(), kDotRadius, Color4F::white());
}

void BM_RedrawEveryDot(benchmark::State& state) {
    Rig& r = rig();
    if (!r.ready()) {
        state.SkipWithError("headless GL cannot start");
        return;
    }
    const size_t dots = size_t(state.range(0));
    Ref<RenderTexture> canvas = RenderTexture::create(kCanvas, kCanvas);
    Ref<DrawNode> brush = DrawNode::create();
    size_t added = 0;
    auto refill = [&] {
        fill(r, *brush, dots);
        // Draw once so the brush's world copy is built, as it is after the first move of a stroke.
        canvas->beginWithClear(0, 0, 0, 0);
        canvas->drawNode(*brush);
        canvas->end();
        glFinish();
        added = 0;
    };
    refill();
    for (auto _ : state) {
        brush->drawDot(r.nextDot(), kDotRadius, Color4F::white());
        canvas->beginWithClear(0, 0, 0, 0);
        canvas->drawNode(*brush);
        canvas->drawNode(*r.picture);
        canvas->end();
        glFinish();
        if (++added == kRefillAfter) {
            state.PauseTiming();
            refill();
            state.ResumeTiming();
        }
    }
    state.counters["trianglesPerDot"] = double(DrawNode::segmentsForRadius(kDotRadius));
}

void BM_KeptCoverage(benchmark::State& state) {
    Rig& r = rig();
    if (!r.ready()) {
        state.SkipWithError("headless GL cannot start");
        return;
    }
    const size_t dots = size_t(state.range(0));
    Ref<RenderTexture> canvas = RenderTexture::create(kCanvas, kCanvas);
    Ref<RenderTexture> coverage = RenderTexture::create(kCanvas, kCanvas);
    Ref<DrawNode> earlier = DrawNode::create();
    fill(r, *earlier, dots);
    coverage->beginWithClear(0, 0, 0, 0);
    coverage->drawNode(*earlier);
    coverage->end();
    Ref<Sprite> coverageSprite = Sprite::createWithTexture(coverage->texture());
    coverageSprite->setAnchorPoint({0, 0});
    coverageSprite->setFlippedY(true);
    Ref<DrawNode> newDot = DrawNode::create();
    glFinish();
    for (auto _ : state) {
        newDot->clear();
        newDot->drawDot(r.nextDot(), kDotRadius, Color4F::white());
        coverage->begin();
        coverage->drawNode(*newDot);
        coverage->end();
        canvas->beginWithClear(0, 0, 0, 0);
        canvas->drawNode(*coverageSprite);
        canvas->drawNode(*r.picture);
        canvas->end();
        glFinish();
    }
}

void BM_KeptCoverageDirtyRect(benchmark::State& state) {
    Rig& r = rig();
    if (!r.ready()) {
        state.SkipWithError("headless GL cannot start");
        return;
    }
    const size_t dots = size_t(state.range(0));
    Renderer& renderer = r.engine().renderer();
    Ref<RenderTexture> canvas = RenderTexture::create(kCanvas, kCanvas);
    Ref<RenderTexture> coverage = RenderTexture::create(kCanvas, kCanvas);
    Ref<DrawNode> earlier = DrawNode::create();
    fill(r, *earlier, dots);
    coverage->beginWithClear(0, 0, 0, 0);
    coverage->drawNode(*earlier);
    coverage->end();
    Ref<Sprite> coverageSprite = Sprite::createWithTexture(coverage->texture());
    coverageSprite->setAnchorPoint({0, 0});
    coverageSprite->setFlippedY(true);
    coverageSprite->setBlendFunc({blend::ONE, blend::ZERO});
    canvas->beginWithClear(0, 0, 0, 0);
    canvas->drawNode(*coverageSprite);
    canvas->drawNode(*r.picture);
    canvas->end();
    Ref<DrawNode> newDot = DrawNode::create();
    glFinish();
    for (auto _ : state) {
        Vec2 at = r.nextDot();
        newDot->clear();
        newDot->drawDot(at, kDotRadius, Color4F::white());
        coverage->begin();
        coverage->drawNode(*newDot);
        coverage->end();
        canvas->begin();
        renderer.pushScissor(Rect(std::floor(at.x - kDotRadius), std::floor(at.y - kDotRadius),
                                  std::ceil(2 * kDotRadius) + 1, std::ceil(2 * kDotRadius) + 1));
        canvas->drawNode(*coverageSprite);
        canvas->drawNode(*r.picture);
        renderer.popScissor();
        canvas->end();
        glFinish();
    }
}

BENCHMARK(BM_RedrawEveryDot)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_KeptCoverage)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_KeptCoverageDirtyRect)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

BENCHMARK_MAIN();
