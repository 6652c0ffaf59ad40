// The dress-up stage at 1080x1920 on headless GL, with the game's items and art: the mermaid in her
// full body with her face, the stage over her as dress-up shows it. Run it on two cores:
//
//     LP_NUM_THREADS=2 taskset -c 0,1 build/release/bench/bench_dressup_stage
//
// BM_DressupFrame/1: one frame (actions, the thumbnails' bobbing, the rays' and bubbles' fades, the
// drawing, glFinish). BM_DressupFrame/0: the same scene with the stage and its backdrop hidden, only
// the mermaid drawn: the peer that tells what the stage adds.
// BM_ThumbnailTap/0/1: a tap on a top's thumbnail to the frame that shows the new top, with the
// picture not in the texture cache (the item lets go of the old top's picture, so taps alternating
// between two thumbnails always load from the file). BM_ThumbnailTap/1/1: the same with both
// pictures held in the cache: the peer without the file's decoding. BM_ThumbnailTap/*/0: the tap
// alone, without the frame.
// CPU time is the whole process's, the rasteriser's threads included.

#include "bench/BenchRig.h"
#include "engine/Engine.h"
#include "engine/director/Director.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "game/dressup/DressupLayer.h"
#include "game/kit/GameLayer.h"
#include "game/makeup/MakeupItemList.h"
#include "game/shell/MultiRes.h"

#include <benchmark/benchmark.h>


namespace {

using namespace engine;

class Owner : public game::GameLayer {
public:
    static Ref<Owner> create() { return Ref<Owner>(new Owner()); }
};

struct Rig : BenchRig {
    Rig() : BenchRig({.name = "dressup", .width = 1080, .height = 1920, .resourceDir = CORAL_TEST_RESOURCE_DIR, .rasteriserThreads = 2}) {
        if (!ready()) return;
        Ref<Scene> scene = Scene::create();
        Ref<Owner> owner = Owner::create();
        scene->addChild(owner);
        std::vector<Node*> pages;
        for (int k = 1; k <= 8; ++k) {
            Ref<Node> page = Node::create();
            page->setVisible(false);
            owner->addChild(page, 10, k);
            pages.push_back(page.get());
        }
        items.initMakeupItems();
        items.addDefaultItems(owner.get(), pages);
        if (Sprite* body = items.getItem(102)) {
            body->setTexture("MakeupScene/Characters/1/full body1.png");
            body->setVisible(true);
            if (Sprite* face = items.getItem(101)) {
                face->setTexture("MakeupScene/Characters/1/face.png");
                face->setScale(game::MultiRes::getMultiResAvg(0.36f));
                face->setPosition(body->convertToWorldSpace({295, 517}));
            }
        }

        Ref<game::DressupLayer> layer = game::DressupLayer::create();
        owner->addChild(layer, 5);
        stage = layer.get();
        stage->setOwner(owner.get());
        stage->setItems({items.items().begin(), items.items().end()});
        stage->initScreen();
        engine().director().runWithScene(scene);
        stage->displaySubItems();
        stage->enableDressupItems();
        // Past the first category's slides, the thumbnails in.
        for (int i = 0; i < 120; ++i) frame();
    }
    void showStage(bool on) {
        stage->setVisible(on);
        for (Node* node : {stage->shell(), stage->bubbleLayer(), owner()->childByName("dressupBackground"),
                           owner()->childByName("dressupLightRays")})
            if (node) node->setVisible(on);
    }
    Node* owner() const { return stage->parent(); }
    void tap(size_t idx) {
        TableView* table = stage->sideBar().table();
        if (TableViewCell* cell = table->cellAtIndex(idx)) stage->tableCellTouched(table, cell);
    }

    game::MakeupItemList items;
    game::DressupLayer* stage = nullptr;
};

void BM_DressupFrame(benchmark::State& state) {
    Rig rig;
    if (!rig.ready()) {
        state.SkipWithError("no headless GL");
        return;
    }
    rig.showStage(state.range(0) != 0);
    for (auto _ : state) rig.frame();
}

void BM_ThumbnailTap(benchmark::State& state) {
    Rig rig;
    if (!rig.ready()) {
        state.SkipWithError("no headless GL");
        return;
    }
    const bool held = state.range(0) != 0;
    const bool drawn = state.range(1) != 0;
    game::MakeupItem* tops = rig.items.getItemNode(120);
    if (!tops || tops->getSubItemsCount() < 3) {
        state.SkipWithError("no tops with three variants in the item file");
        return;
    }
    // Tops are the first category, already chosen; cells 1 and 2 are variants 2 and 3.
    std::vector<Ref<Texture>> kept;
    if (held)
        for (const char* file : {"DressupScene/Items/Tops/2.png", "DressupScene/Items/Tops/3.png"})
            kept.push_back(rig.engine().textureCache().addImage(file));
    size_t cell = 1;
    for (auto _ : state) {
        rig.tap(cell);
        if (drawn) rig.frame();
        cell = 3 - cell;
    }
    state.counters["variant"] = double(tops->getSelectedSubItemNum());
}

} // namespace

BENCHMARK(BM_DressupFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_ThumbnailTap)->Args({0, 1})->Args({1, 1})->Args({0, 0})->Args({1, 0})->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

BENCHMARK_MAIN();
