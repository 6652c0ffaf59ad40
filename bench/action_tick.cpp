// The per-frame cost of 10,000 running actions on 1,000 nodes (moves, rotations, fades, scales,
// tints, blinks, jumps, eases, sequences, spawns and call-backs, all repeating forever so they stay
// in steady state), and the allocations a frame makes. Ours (ActionManager: per-node slot lists
// walked by index, removals as null slots swept after the tick) beside the simplest correct way: a
// std::map from node to its actions, copied before each tick so call-backs may change it.

#include "bench/AllocationCounter.h"
#include "engine/Engine.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/Blink.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintTo.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace {

using namespace engine;

constexpr int kNodes = 1000;
constexpr int kActionsPerNode = 10;
constexpr float kFrame = 1.0f / 60;
constexpr int kWarmUpFrames = 120;

// The simplest correct manager: a map from node to its actions. Each tick walks a copy, so actions
// added or removed by call-backs cannot upset the walk; a removed action is stopped, and skipped.
class MapActionManager {
public:
    void add(Ref<Action> action, Node* target) {
        action->startWithTarget(target);
        actions_[target].push_back(std::move(action));
    }

    void update(float dt) {
        std::vector<std::pair<Node*, std::vector<Ref<Action>>>> snapshot(actions_.begin(), actions_.end());
        for (auto& [node, list] : snapshot) {
            for (Ref<Action>& a : list) {
                if (!a->isRunning()) continue;
                a->step(dt);
                if (a->isRunning() && a->isDone()) {
                    a->stop();
                    auto& live = actions_[node];
                    std::erase(live, a);
                    if (live.empty()) actions_.erase(node);
                }
            }
        }
    }

    void clear() {
        for (auto& [node, list] : actions_)
            for (Ref<Action>& a : list)
                if (a->isRunning()) a->stop();
        actions_.clear();
    }

private:
    std::map<Node*, std::vector<Ref<Action>>> actions_;
};

// Ten actions for node i, with lengths varied by node so the rounds do not all end together.
std::vector<Ref<Action>> actionsFor(int i, long* calls) {
    const float k = 1 + float(i % 7) * 0.05f;
    auto forever = [](Ref<ActionInterval> a) { return Ref<Action>(RepeatForever::create(std::move(a))); };
    auto seq = [](std::vector<Ref<FiniteTimeAction>> parts) { return Sequence::create(std::move(parts)); };
    return {
        forever(seq({MoveBy::create(1 * k, {10, 0}), MoveBy::create(1 * k, {-10, 0})})),
        forever(seq({MoveBy::create(0.7f * k, {0, 5}), MoveBy::create(0.7f * k, {0, -5})})),
        forever(RotateBy::create(2 * k, 360)),
        forever(seq({FadeTo::create(0.5f * k, 100), FadeTo::create(0.5f * k, 255)})),
        forever(seq({ScaleTo::create(0.4f * k, 1.2f), ScaleTo::create(0.4f * k, 1)})),
        forever(EaseInOut::create(seq({MoveBy::create(0.6f * k, {3, 3}), MoveBy::create(0.6f * k, {-3, -3})}), 2)),
        forever(seq({DelayTime::create(0.25f * k), CallFunc::create([calls] { ++*calls; })})),
        forever(Spawn::create({RotateBy::create(1 * k, 10), TintTo::create(1 * k, {200, 180, 255})})),
        forever(seq({Blink::create(1 * k, 2), DelayTime::create(0.1f)})),
        forever(Repeat::create(seq({JumpBy::create(0.5f * k, {0, 0}, 5, 1), DelayTime::create(0.1f)}), 3)),
    };
}

// Ten waits per node: next to nothing per action, so what is left is the managers' own walk.
std::vector<Ref<Action>> waitsFor(int i, long*) {
    std::vector<Ref<Action>> out;
    for (int a = 0; a < kActionsPerNode; ++a)
        out.push_back(RepeatForever::create(DelayTime::create(0.5f + float((i + a) % 5) * 0.1f)));
    return out;
}

using Workload = std::vector<Ref<Action>> (*)(int, long*);
const Workload kWorkloads[] = {actionsFor, waitsFor};
const char* const kWorkloadNames[] = {"mixed", "waits"};

struct Stage {
    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    Ref<Scene> scene;
    std::vector<Node*> nodes;
    long calls = 0;

    Stage() {
        std::string pattern = (std::filesystem::temp_directory_path() / "coral-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        EngineConfig config;
        config.resourceDir = dir.string() + "/";
        config.writableDir = (dir / "rw").string() + "/";
        engine = std::make_unique<Engine>(std::move(config));
        scene = Scene::create();
        scene->onEnter();
        for (int i = 0; i < kNodes; ++i) {
            Ref<Node> n = Node::create();
            scene->addChild(n.get());
            nodes.push_back(n.get());
        }
    }
    ~Stage() {
        scene->onExit();
        scene = nullptr;
        engine.reset();
        std::filesystem::remove_all(dir);
    }
};

struct NodeState {
    Vec2 position;
    float rotation, scaleX;
    uint8_t opacity;
    bool visible;
    bool operator==(const NodeState&) const = default;
};

std::vector<NodeState> snapshotOf(const Stage& s) {
    std::vector<NodeState> out;
    for (Node* n : s.nodes) out.push_back({n->position(), n->rotation(), n->scaleX(), n->opacity(), n->isVisible()});
    return out;
}

// Both managers must leave every node in the same state, or the comparison means nothing.
void checkAgreement() {
    static bool checked = false;
    if (checked) return;
    checked = true;
    std::vector<NodeState> ours, theirs;
    long ourCalls = 0, theirCalls = 0;
    {
        Stage s;
        for (int i = 0; i < kNodes; ++i)
            for (Ref<Action>& a : actionsFor(i, &s.calls)) s.engine->actionManager().addAction(a, s.nodes[size_t(i)], false);
        for (int f = 0; f < 300; ++f) s.engine->actionManager().update(kFrame);
        ours = snapshotOf(s);
        ourCalls = s.calls;
    }
    {
        Stage s;
        MapActionManager m;
        for (int i = 0; i < kNodes; ++i)
            for (Ref<Action>& a : actionsFor(i, &s.calls)) m.add(a, s.nodes[size_t(i)]);
        for (int f = 0; f < 300; ++f) m.update(kFrame);
        theirs = snapshotOf(s);
        theirCalls = s.calls;
        m.clear();
    }
    if (ours != theirs || ourCalls != theirCalls) {
        std::fprintf(stderr, "action_tick: the two managers disagree\n");
        std::abort();
    }
}

void report(benchmark::State& state, long long allocations) {
    state.SetLabel(kWorkloadNames[state.range(0)]);
    state.counters["actions"] = double(kNodes * kActionsPerNode);
    state.counters["allocs_per_tick"] = double(allocations) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * kNodes * kActionsPerNode);
}

void BM_ActionManager(benchmark::State& state) {
    checkAgreement();
    Stage s;
    ActionManager& am = s.engine->actionManager();
    const Workload make = kWorkloads[state.range(0)];
    for (int i = 0; i < kNodes; ++i)
        for (Ref<Action>& a : make(i, &s.calls)) am.addAction(a, s.nodes[size_t(i)], false);
    for (int f = 0; f < kWarmUpFrames; ++f) am.update(kFrame);
    const long long before = bench::allocationCount();
    for (auto _ : state) am.update(kFrame);
    report(state, bench::allocationCount() - before);
    benchmark::DoNotOptimize(s.calls);
}

void BM_MapActionManager(benchmark::State& state) {
    checkAgreement();
    Stage s;
    MapActionManager m;
    const Workload make = kWorkloads[state.range(0)];
    for (int i = 0; i < kNodes; ++i)
        for (Ref<Action>& a : make(i, &s.calls)) m.add(a, s.nodes[size_t(i)]);
    for (int f = 0; f < kWarmUpFrames; ++f) m.update(kFrame);
    const long long before = bench::allocationCount();
    for (auto _ : state) m.update(kFrame);
    report(state, bench::allocationCount() - before);
    benchmark::DoNotOptimize(s.calls);
    m.clear();
}

} // namespace

// Argument 0: the mixed actions; 1: waits only, to show the managers' own cost.
BENCHMARK(BM_ActionManager)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapActionManager)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
