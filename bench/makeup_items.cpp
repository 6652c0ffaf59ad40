// Makeup items, headless: what one finger move of an applier or an eraser costs as the stroke
// grows, and how many picture bytes the engine still holds after many changes of variant.
//
// BM_MakeupPaint<Way>/N: one applyMask on a 512x512 lipstick whose current layer already holds N
// dots. NewDotsOnly is the item's own painting (the new dot into the layer's kept coverage, the
// paint canvas rebuilt under that dot); WholeLayer is the plain way with the same pixels (clear,
// every dot, the picture).
// BM_MakeupRubNewDotsOnly/N: one eraseMakeup after a stroke of N dots: the new dot and the bar to
// it go into the base canvas once. There is no plain way to set it against: drawing the whole brush
// again every move would rub the dots' soft rims further, so both paintings rub this way.
// BM_MakeupVariantChanges: 200 changes of variant across ten items (plain and maskable, pictures
// loaded from PNG files); the counters compare the bytes of pictures the texture cache still holds
// with the bytes of the pictures the items show, and with what keeping every picture loaded (no
// purge) would hold.
//
// glFinish is inside the timing, so the GPU's work (Mesa's software rasteriser here) counts with
// the CPU's; CPU time is the whole process's. A stroke is brought back to N dots, outside the
// timing, once it has grown by a tenth (at least 64 dots).

#include "bench/BenchRig.h"
#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Node.h"
#include "engine/scene/RenderTexture.h"
#include "game/makeup/MakeupItem.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace engine;
using game::MakeupItem;
using game::PaintLayer;

constexpr int kCanvas = 512;
constexpr int kDotRadius = 12;  // a typical "Mask Size" and eraser "Size"
constexpr int kVariants = 6;
constexpr int kPlainItems = 8;
constexpr int kPaintedItems = 2;
constexpr int kVariantChanges = 200;

void writePng(const std::filesystem::path& path, int side, int seed) {
    Image image;
    image.width = image.height = side;
    image.rgba.resize(size_t(side) * size_t(side) * 4);
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        const size_t px = i / 4;
        image.rgba[i] = uint8_t(px * 7 + size_t(seed) * 31);
        image.rgba[i + 1] = uint8_t(px / size_t(side));
        image.rgba[i + 2] = uint8_t(seed * 40);
        image.rgba[i + 3] = uint8_t(128 + px % 128);
    }
    std::filesystem::create_directories(path.parent_path());
    image.savePng(path.string());
}

// One headless GL engine for the whole run, with every picture the items name as a PNG file.
struct Rig : BenchRig {
    Rig() : BenchRig({.name = "makeup-items"}) {
        if (!ready()) return;
        for (int n = 1; n <= kVariants; ++n) {
            writePng(resources() / "lip" / (std::to_string(n) + ".png"), kCanvas, n);
            for (int item = 0; item < kPlainItems + kPaintedItems; ++item) {
                const bool painted = item >= kPlainItems;
                writePng(resources() / ("item" + std::to_string(item)) / (std::to_string(n) + ".png"), painted ? 384 : 192,
                         item * kVariants + n);
            }
        }
    }

    // A point over the item's canvas, in screen points (its canvas is not in a scene, so screen and
    // canvas points agree up to the canvas's centring).
    Vec2 nextPoint() { return {random.nextFloat() * kCanvas, random.nextFloat() * kCanvas}; }

    Random random{12345};
};

Rig& rig() {
    static Rig r;
    return r;
}

Ref<MakeupItem> makeItem(const std::string& prefix, bool maskable, int maskSize = kDotRadius) {
    Ref<MakeupItem> item = MakeupItem::create({{"Item Code", Value(105)},
                                               {"Maskable", Value(maskable)},
                                               {"Mask Size", Value(maskSize)},
                                               {"Subitems Count", Value(kVariants)},
                                               {"Subitems Name Prefix", Value(prefix)},
                                               {"Position", Value("{256,256}")},
                                               {"isLocal", Value(true)}});
    return item;
}

// Starts a painting layer of `dots` dots; they go straight into the brush and are drawn in one
// pass, so that setting up a long stroke does not take as long as painting it.
void startPaintStroke(Rig& r, MakeupItem& item, PaintLayer::Painting painting, size_t dots) {
    item.applySubItem(item.getSelectedSubItemNum() == 1 ? 2 : 1, false);
    item.setPainting(PaintLayer::Painting::WholeLayer);
    for (size_t i = 0; i + 1 < dots; ++i) item.brush()->drawDot(r.nextPoint(), kDotRadius, Color4F::white());
    item.setPainting(painting);
    item.applyMask(r.nextPoint());
    glFinish();
}

void startRubStroke(Rig& r, MakeupItem& item, PaintLayer::Painting painting, size_t dots) {
    item.eraseSelected();
    item.setPainting(PaintLayer::Painting::WholeLayer);
    for (size_t i = 0; i + 1 < dots; ++i) item.brush()->drawDot(r.nextPoint(), kDotRadius, Color4F::white());
    item.eraseMakeup(r.nextPoint(), kDotRadius);
    item.setPainting(painting);
    glFinish();
}

template <bool Rubbing> void moves(benchmark::State& state, PaintLayer::Painting painting) {
    Rig& r = rig();
    if (!r.ready()) {
        state.SkipWithError("headless GL cannot start");
        return;
    }
    const size_t dots = size_t(state.range(0));
    const size_t refillAfter = std::max<size_t>(64, dots / 10);
    Ref<Node> parent = Node::create();
    Ref<MakeupItem> item = makeItem("lip/", true);
    item->addDefaultItem(parent.get(), nullptr);
    auto start = [&] {
        if (Rubbing) startRubStroke(r, *item, painting, dots);
        else startPaintStroke(r, *item, painting, dots);
    };
    start();
    size_t added = 0;
    for (auto _ : state) {
        // Random points are dabs, not one stroke: no bar across the canvas between them.
        item->endStroke();
        if (Rubbing) item->eraseMakeup(r.nextPoint(), kDotRadius);
        else item->applyMask(r.nextPoint());
        glFinish();
        if (++added == refillAfter) {
            state.PauseTiming();
            start();
            added = 0;
            state.ResumeTiming();
        }
    }
}

void BM_MakeupPaintNewDotsOnly(benchmark::State& s) { moves<false>(s, PaintLayer::Painting::NewDotsOnly); }
void BM_MakeupPaintWholeLayer(benchmark::State& s) { moves<false>(s, PaintLayer::Painting::WholeLayer); }
void BM_MakeupRubNewDotsOnly(benchmark::State& s) { moves<true>(s, PaintLayer::Painting::NewDotsOnly); }

void BM_MakeupVariantChanges(benchmark::State& state) {
    Rig& r = rig();
    if (!r.ready()) {
        state.SkipWithError("headless GL cannot start");
        return;
    }
    TextureCache& cache = r.engine().textureCache();
    std::vector<std::string> files;
    for (int item = 0; item < kPlainItems + kPaintedItems; ++item) {
        for (int n = 1; n <= kVariants; ++n) files.push_back("item" + std::to_string(item) + "/" + std::to_string(n) + ".png");
    }
    double held = 0, shown = 0, keptWithoutPurge = 0;
    for (auto _ : state) {
        state.PauseTiming();
        cache.removeAllTextures();
        Ref<Node> parent = Node::create();
        std::vector<Ref<MakeupItem>> items;
        for (int i = 0; i < kPlainItems + kPaintedItems; ++i) {
            items.push_back(makeItem("item" + std::to_string(i) + "/", i >= kPlainItems));
            items.back()->addDefaultItem(parent.get(), nullptr);
        }
        std::set<std::string> loaded;
        state.ResumeTiming();
        for (int change = 0; change < kVariantChanges; ++change) {
            MakeupItem& item = *items[r.random.next() % items.size()];
            const int n = int(r.random.next() % kVariants) + 1;
            item.applySubItem(n, false);
            loaded.insert(item.variantFile(item.getSelectedSubItemNum()));
        }
        glFinish();
        state.PauseTiming();
        held = shown = keptWithoutPurge = 0;
        for (const std::string& file : files) {
            if (Texture* t = cache.textureForKey(file)) held += double(t->byteSize());
        }
        for (const Ref<MakeupItem>& item : items) {
            if (Texture* t = item->getItemSprite()->texture()) shown += double(t->byteSize());
            loaded.insert(item->variantFile(1));
        }
        for (const std::string& file : loaded) {
            if (Texture* t = cache.addImage(file)) keptWithoutPurge += double(t->byteSize());
        }
        state.ResumeTiming();
    }
    state.counters["heldBytes"] = held;
    state.counters["shownBytes"] = shown;
    state.counters["heldOverShown"] = shown > 0 ? held / shown : 0;
    state.counters["noPurgeOverShown"] = shown > 0 ? keptWithoutPurge / shown : 0;
}

BENCHMARK(BM_MakeupPaintNewDotsOnly)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_MakeupPaintWholeLayer)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_MakeupRubNewDotsOnly)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_MakeupVariantChanges)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
