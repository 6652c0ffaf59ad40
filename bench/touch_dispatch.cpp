// Touch dispatch to 1,000 scene-graph listeners: a began that every listener is asked about (the
// back-most one claims it), a move and an end. Ours (EventDispatcher: one walk of the tree in drawing
// order per began, moves and ends only to claimers) beside the simplest correct way: a list of
// listeners re-sorted by each node's drawing-order key at every began. The allocations of each kind
// of event are counted too, and a drag (moves alone) is timed on its own.

#include "bench/AllocationCounter.h"
#include "engine/Engine.h"
#include "engine/audio/SoundEngine.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/MessageBridge.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using namespace engine;

constexpr int kGroups = 10;
constexpr int kPerGroup = 100;  // 1,000 listener nodes in all

// The simplest correct dispatcher: every began sorts all listeners front-most first by a key read
// off the tree, then asks them in turn.
class SortingDispatcher {
public:
    void add(Ref<EventListenerTouchOneByOne> listener, Node* node) { entries_.push_back({std::move(listener), node, {}}); }

    // The node's place in drawing order as a sequence compared lexicographically: per level the
    // child's index (odd numbers), and last the node's own slot among its children (an even number
    // between those drawn before it, z < 0, and those drawn after).
    static void drawKey(const Node* node, std::vector<int>& key) {
        key.clear();
        int negatives = 0;
        for (const Ref<Node>& c : node->children())
            if (c->localZOrder() < 0) ++negatives;
        key.push_back(2 * negatives);
        for (const Node* n = node; n->parent(); n = n->parent()) {
            const auto& siblings = n->parent()->children();
            auto it = std::find_if(siblings.begin(), siblings.end(), [&](const Ref<Node>& s) { return s.get() == n; });
            key.push_back(2 * int(it - siblings.begin()) + 1);
        }
        std::reverse(key.begin(), key.end());
    }

    void touchBegan(Vec2 p) {
        touch_ = Touch(0, p);
        claimed_.clear();
        for (Entry& e : entries_) drawKey(e.node, e.key);
        std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.key > b.key; });
        for (Entry& e : entries_) {
            if (!e.node->isRunning() || !e.node->isVisibleInTree() || !e.listener->isEnabled()) continue;
            if (!e.listener->onTouchBegan(touch_)) continue;
            claimed_.push_back(e.listener);
            if (e.listener->swallowsTouches()) break;
        }
    }
    void touchMoved(Vec2 p) {
        touch_.moveTo(p);
        for (auto& l : claimed_) l->onTouchMoved(touch_);
    }
    void touchEnded(Vec2 p) {
        touch_.moveTo(p);
        for (auto& l : claimed_) l->onTouchEnded(touch_);
        claimed_.clear();
    }

    // The nodes in the order asked, for checking that both ways agree.
    std::vector<Node*> order() {
        for (Entry& e : entries_) drawKey(e.node, e.key);
        std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.key > b.key; });
        std::vector<Node*> out;
        for (Entry& e : entries_) out.push_back(e.node);
        return out;
    }

private:
    struct Entry {
        Ref<EventListenerTouchOneByOne> listener;
        Node* node;
        std::vector<int> key;
    };
    std::vector<Entry> entries_;
    std::vector<Ref<EventListenerTouchOneByOne>> claimed_;
    Touch touch_;
};

// Nodes front-most first, by the sorting dispatcher's keys.
std::vector<Node*> inDrawingOrder(const std::vector<Node*>& nodes) {
    SortingDispatcher keys;
    for (Node* n : nodes) keys.add(EventListenerTouchOneByOne::create(), n);
    return keys.order();
}

struct Stage {
    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    Ref<Scene> scene;
    std::vector<Node*> nodes;
    std::vector<Node*> askedOrder;  // what our dispatcher asked, in order
    Node* claimer = nullptr;
    long events = 0;

    Stage() {
        std::string pattern = (std::filesystem::temp_directory_path() / "coral-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        EngineConfig config;
        config.resourceDir = dir.string() + "/";
        config.writableDir = (dir / "rw").string() + "/";
        engine = std::make_unique<Engine>(std::move(config));
        scene = Scene::create();
        // Ten groups of a hundred, with mixed z-orders so that drawing order is not insertion order.
        for (int g = 0; g < kGroups; ++g) {
            Ref<Node> group = Node::create();
            scene->addChild(group.get(), (g * 7) % 5 - 2);
            for (int i = 0; i < kPerGroup; ++i) {
                Ref<Node> n = Node::create();
                group->addChild(n.get(), (i * 13) % 9 - 4);
                nodes.push_back(n.get());
            }
        }
        engine->director().runWithScene(scene);
    }
    ~Stage() {
        scene = nullptr;
        engine.reset();
        std::filesystem::remove_all(dir);
    }

    Ref<EventListenerTouchOneByOne> listenerFor(Node* node, bool record) {
        auto l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(true);
        l->onTouchBegan = [this, node, record](const Touch&) {
            ++events;
            if (record) askedOrder.push_back(node);
            return node == claimer;
        };
        l->onTouchMoved = [this](const Touch&) { ++events; };
        l->onTouchEnded = [this](const Touch&) { ++events; };
        return l;
    }
};

void checkAgreement() {
    static bool checked = false;
    if (checked) return;
    checked = true;
    Stage s;
    SortingDispatcher naive;
    for (Node* n : s.nodes) {
        s.engine->eventDispatcher().addListenerWithSceneGraphPriority(s.listenerFor(n, true), n);
        naive.add(s.listenerFor(n, false), n);
    }
    s.engine->eventDispatcher().touchBegan({1, 1});
    s.engine->eventDispatcher().touchEnded({1, 1});
    if (s.askedOrder != naive.order()) {
        std::fprintf(stderr, "touch_dispatch: the two dispatchers disagree on the order\n");
        std::abort();
    }
}

// One tap a round: a began, a move and an end, with the allocations each kind makes per event once
// a first tap has sized the reused lists.
template <class Dispatcher> void dispatchTouches(benchmark::State& state, Dispatcher& d) {
    d.touchBegan({10, 10});
    d.touchMoved({12, 12});
    d.touchEnded({14, 14});
    long long began = 0, moved = 0, ended = 0;
    for (auto _ : state) {
        long long at = bench::allocationCount();
        d.touchBegan({10, 10});
        began += bench::allocationCount() - at;
        at = bench::allocationCount();
        d.touchMoved({12, 12});
        moved += bench::allocationCount() - at;
        at = bench::allocationCount();
        d.touchEnded({14, 14});
        ended += bench::allocationCount() - at;
    }
    const double rounds = double(state.iterations());
    state.counters["allocs_per_began"] = double(began) / rounds;
    state.counters["allocs_per_move"] = double(moved) / rounds;
    state.counters["allocs_per_end"] = double(ended) / rounds;
}

// A finger held down and dragged (painting): moves alone, to the one claimer.
template <class Dispatcher> void dragMoves(benchmark::State& state, Dispatcher& d) {
    d.touchBegan({10, 10});
    d.touchMoved({11, 11});
    const long long before = bench::allocationCount();
    float x = 12;
    for (auto _ : state) d.touchMoved({x += 0.001f, 12});
    state.counters["allocs_per_move"] = double(bench::allocationCount() - before) / double(state.iterations());
    d.touchEnded({x, 12});
}

// Back-most: every listener is asked at each began. Front-most: the common case in the game, a menu
// in front takes the tap at once.
enum class Claimer { BackMost, FrontMost };
enum class Gesture { Tap, Drag };

template <class Dispatcher>
void run(benchmark::State& state, Stage& s, Dispatcher& d, const std::vector<Node*>& frontFirst, Claimer claimer,
         Gesture gesture) {
    s.claimer = claimer == Claimer::BackMost ? frontFirst.back() : frontFirst.front();
    if (gesture == Gesture::Tap) dispatchTouches(state, d);
    else dragMoves(state, d);
    benchmark::DoNotOptimize(s.events);
    state.counters["listeners"] = double(s.nodes.size());
    state.SetItemsProcessed(state.iterations());
}

void BM_EventDispatcher(benchmark::State& state, Claimer claimer, Gesture gesture) {
    checkAgreement();
    Stage s;
    EventDispatcher& d = s.engine->eventDispatcher();
    for (Node* n : s.nodes) d.addListenerWithSceneGraphPriority(s.listenerFor(n, false), n);
    run(state, s, d, inDrawingOrder(s.nodes), claimer, gesture);
}

void BM_SortEveryDispatch(benchmark::State& state, Claimer claimer, Gesture gesture) {
    checkAgreement();
    Stage s;
    SortingDispatcher d;
    for (Node* n : s.nodes) d.add(s.listenerFor(n, false), n);
    run(state, s, d, d.order(), claimer, gesture);
}

BENCHMARK_CAPTURE(BM_EventDispatcher, backClaims, Claimer::BackMost, Gesture::Tap);
BENCHMARK_CAPTURE(BM_SortEveryDispatch, backClaims, Claimer::BackMost, Gesture::Tap);
BENCHMARK_CAPTURE(BM_EventDispatcher, frontClaims, Claimer::FrontMost, Gesture::Tap);
BENCHMARK_CAPTURE(BM_SortEveryDispatch, frontClaims, Claimer::FrontMost, Gesture::Tap);
BENCHMARK_CAPTURE(BM_EventDispatcher, drag, Claimer::FrontMost, Gesture::Drag);
BENCHMARK_CAPTURE(BM_SortEveryDispatch, drag, Claimer::FrontMost, Gesture::Drag);

} // namespace

BENCHMARK_MAIN();
