#pragma once

// The shell's tests run on the game test harness; this fixture keeps their vocabulary short
// (step in seconds, taps at design points, the recording back ends by name).

#include "tests/support/GameHarness.h"

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/shell/MultiRes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace game::testing {

class ShellTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // A new engine, replacing any earlier one of this test.
    void startEngine(engine::Size window = {640, 960}, bool withGL = false) {
        harness_.reset();
        harness_ = std::make_unique<test::GameHarness>(
            test::GameHarness::Options().withWindow(window).withGl(withGL));
    }

    void SetUp() override { startEngine(); }
    void TearDown() override { harness_.reset(); }

    test::GameHarness& harness() { return *harness_; }
    engine::Engine& engine() { return harness_->engine(); }
    engine::KeyValueStore& store() { return harness_->store(); }
    engine::RecordingSoundEngine& sound() { return harness_->sound(); }
    engine::RecordingMessageBridge& bridge() { return harness_->bridge(); }
    engine::RecordingMessageBox& alerts() { return harness_->messageBox(); }
    engine::Scene* running() { return harness_->director().runningScene(); }
    std::filesystem::path dataDir() const { return harness_->dataDir(); }
    bool hasGL() { return harness_->glRenderer() != nullptr; }

    // Runs the scene and lets its actions take their first, zero-length step.
    void run(engine::Ref<engine::Scene> scene) {
        harness_->run(std::move(scene));
        harness_->engine().frame(0);
    }
    void step(float seconds) { harness_->advance(seconds); }
    engine::Vec2 at(float x, float y) { return MultiRes::getMultiResStretch(x, y); }
    void tap(float x, float y) { harness_->tap(x, y); }
    void tapNode(const engine::Node* node) { harness_->tapNode(node); }
    void backKey() { harness_->back(); }
    size_t countMessages(const std::string& method) { return size_t(harness_->countMessages(method)); }
    size_t countEffects(const std::string& file) { return size_t(harness_->countSounds("playEffect", file)); }

private:
    std::unique_ptr<test::GameHarness> harness_;
};

} // namespace game::testing
