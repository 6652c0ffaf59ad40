// One finger move of the sponge over the spa's face on a 1080 by 1920 window, headless: the face is
// enlarged 1.84375 times (the average of 1080 / 640 and 1920 / 960), its foam canvas is 372 by 460
// points and the sponge's dots have a radius of 26 points. The finger zigzags across the canvas,
// Arg points between two moves (8: a slow finger, 32: the spa script's sweeps, 72: a quick swipe).
//
// BM_MoveDesignSizeOneDot/step: painting as it was: canvases of 372 by 460 pixels enlarged on
// screen, one hard-edged dot a move drawn into the kept coverage, the paint canvas rebuilt inside
// that dot's box (coverage copied, then the picture with DST_ALPHA, ZERO). Quick moves leave gaps.
// BM_MoveDesignSize/step: SpaItem::applyMask as it paints now, but with the face at its design size
// (what the canvases' resolution alone costs is this against the next).
// BM_MoveScreenPixels/step: SpaItem::applyMask as it paints now: canvases of 686 by 849 pixels, the
// dots soft-edged and spaced a quarter of their radius along the stroke, the paint canvas rebuilt
// inside the box of the move's dots.
//
// glFinish is inside the timing, so the GPU's work (Mesa's software rasteriser here) counts with the
// CPU's; CPU time is the whole process's, the rasteriser's threads included.

#include "bench/BenchRig.h"
#include "engine/Engine.h"
#include "engine/core/Rect.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "game/spa/SpaItem.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using namespace engine;
using game::SpaItem;

constexpr int kWidth = 372, kHeight = 460;  // the foam canvas, in points
constexpr float kFaceScale = (1080.0f / 640 + 1920.0f / 960) / 2;
constexpr float kDotRadius = 26;  // the foam's "Mask Size"
constexpr const char* kPicture = "bench/foam.png";
constexpr BlendFunc kUnderCoverage{blend::DST_ALPHA, blend::ZERO};
constexpr BlendFunc kReplace{blend::ONE, blend::ZERO};

BenchRig::Pixel foamPixel(int x, int y) {
    return {240, uint8_t(200 + x % 50), uint8_t(220 + y % 30), uint8_t(180 + (x + y) % 76)};
}

struct Rig : BenchRig {
    Rig() : BenchRig({.name = "spa-paint-move", .width = 1080, .height = 1920}) {
        if (!ready()) return;
        addPicture(kPicture, kWidth, kHeight, foamPixel);
        addPicture("mask_circle.png", 16, 16, foamPixel);
    }
};

Rig& rig() {
    static Rig r;
    return r;
}

// The finger's path in canvas points: rows 40 points apart, left to right and back, `step` apart.
class Zigzag {
public:
    explicit Zigzag(float step) : step_(step) {}
    Vec2 next() {
        x_ += step_ * dir_;
        if (x_ > kWidth - 30 || x_ < 30) {
            dir_ = -dir_;
            x_ = std::clamp(x_, 30.0f, kWidth - 30.0f);
            y_ = y_ + 40 > kHeight - 30 ? 30 : y_ + 40;
        }
        return {x_, y_};
    }

private:
    float step_;
    float x_ = 30, y_ = 30, dir_ = 1;
};

// Painting as it was, with the engine's own parts: design-size canvases, one hard dot a move.
class DesignSizePainter {
public:
    DesignSizePainter() {
        picture_ = Sprite::create(kPicture);
        picture_->setAnchorPoint({0, 0});
        picture_->setBlendFunc(kUnderCoverage);
        coverage_->sprite()->setBlendFunc(kReplace);
        coverage_->texture()->setFilter(Texture::Filter::Nearest);
        paint_->clear(0, 0, 0, 0);
    }
    void paint(Vec2 centre) {
        brush_->drawDot(centre, kDotRadius, Color4F::white());
        coverage_->begin();
        coverage_->drawNode(*brush_);
        coverage_->end();
        brush_->clear();
        const float reach = kDotRadius + 2;
        paint_->begin();
        Engine::current().renderer().pushScissor(Rect(centre.x - reach, centre.y - reach, 2 * reach, 2 * reach));
        paint_->drawNode(*coverage_->sprite());
        paint_->drawNode(*picture_);
        Engine::current().renderer().popScissor();
        paint_->end();
    }

private:
    Ref<RenderTexture> coverage_ = RenderTexture::create(kWidth, kHeight);
    Ref<RenderTexture> paint_ = RenderTexture::create(kWidth, kHeight);
    Ref<DrawNode> brush_ = DrawNode::create();
    Ref<Sprite> picture_;
};

void BM_MoveDesignSizeOneDot(benchmark::State& state) {
    if (!rig().ready()) {
        state.SkipWithError("headless GL cannot start");
        return;
    }
    DesignSizePainter painter;
    Zigzag finger(float(state.range(0)));
    for (auto _ : state) {
        painter.paint(finger.next());
        glFinish();
    }
    state.counters["canvasPx"] = kWidth;
}

void paintMoves(benchmark::State& state, float faceScale) {
    if (!rig().ready()) {
        state.SkipWithError("headless GL cannot start");
        return;
    }
    Ref<Node> face = Node::create();
    face->setScale(faceScale);
    Ref<SpaItem> foam = SpaItem::create();
    foam->setImgName(kPicture);
    foam->setMaskable(true);
    foam->setMaskSize(int(kDotRadius));
    foam->makeMaskableItem(face.get(), {kWidth / 2.0f, kHeight / 2.0f}, 1, 1);
    Zigzag finger(float(state.range(0)));
    for (auto _ : state) {
        foam->applyMask(face->convertToWorldSpace(finger.next()));
        glFinish();
    }
    state.counters["canvasPx"] = double(foam->paintCanvas()->target().width());
}

void BM_MoveScreenPixels(benchmark::State& state) { paintMoves(state, kFaceScale); }
void BM_MoveDesignSize(benchmark::State& state) { paintMoves(state, 1); }

BENCHMARK(BM_MoveDesignSizeOneDot)->Arg(8)->Arg(32)->Arg(72)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_MoveDesignSize)->Arg(8)->Arg(32)->Arg(72)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_MoveScreenPixels)->Arg(8)->Arg(32)->Arg(72)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

BENCHMARK_MAIN();
