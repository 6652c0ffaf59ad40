#pragma once

#include "engine/Engine.h"
#include "engine/actions/ActionManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace actiontest {

constexpr float kFrame = 1.0f / 60;

// A fresh engine (null renderer, recording back ends) over a temporary folder, and a running scene
// to put nodes in. Time only moves when a test steps it.
struct ActionFixture : ::testing::Test {
    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> engine;
    engine::Ref<engine::Scene> scene;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "coral-actions-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        ASSERT_NE(mkdtemp(buf.data()), nullptr);
        dir = buf.data();
        engine::EngineConfig c;
        c.resourceDir = dir.string();
        c.writableDir = (dir / "data").string();
        engine = std::make_unique<engine::Engine>(std::move(c));
        scene = engine::Scene::create();
        scene->onEnter();
    }

    void TearDown() override {
        if (scene && scene->isRunning()) scene->onExit();
        scene = nullptr;
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    engine::ActionManager& actions() { return engine->actionManager(); }
    engine::Scheduler& scheduler() { return engine->scheduler(); }

    // Steps the actions `frames` times, releasing removed nodes after each like the frame loop does.
    void stepActions(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            actions().update(dt);
            engine->drainReleases();
        }
    }

    // A plain node already in the running scene.
    engine::Node* addNode() {
        engine::Ref<engine::Node> n = engine::Node::create();
        scene->addChild(n.get());
        return n.get();
    }
};

// Counts destructions, to see who keeps a node alive.
class TrackedNode : public engine::Node {
public:
    static engine::Ref<TrackedNode> create(int* destroyed) { return engine::Ref<TrackedNode>(new TrackedNode(destroyed)); }
    ~TrackedNode() override { ++*destroyed_; }

private:
    explicit TrackedNode(int* destroyed) : destroyed_(destroyed) {}
    int* destroyed_;
};

inline void expectNear(engine::Vec2 actual, engine::Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

} // namespace actiontest
