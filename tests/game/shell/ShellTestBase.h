#pragma once

// A fresh engine for the shell's screens: a temporary data folder, the built resources, recording
// sound engine, message bridge and message box, headless GL when asked for, and frames of exactly
// 1/60 s. Touches and positions are in design points of the 640 by 960 canvas.

#include "engine/Engine.h"
#include "engine/audio/RecordingSoundEngine.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/RecordingMessageBox.h"
#include "engine/platform/RecordingMessageBridge.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/shell/MultiRes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace game::testing {

class ShellTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Call from SetUp of a derived fixture, or let the default make a 640x960 logic-only engine.
    void startEngine(engine::Size window = {640, 960}, bool withGL = false) {
        engine_.reset();
        gl_.reset();
        dir_ = std::filesystem::temp_directory_path() /
               ("coral-shell-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        engine::EngineConfig config;
        config.windowSize = window;
        config.resourceDir = CORAL_TEST_RESOURCE_DIR;
        config.writableDir = (dir_ / "data").string();
        if (withGL) {
            gl_ = engine::GLContext::create("shell tests", int(window.width), int(window.height), true);
            if (gl_) config.renderer = std::make_unique<engine::GLRenderer>(*gl_);
        }
        engine_ = std::make_unique<engine::Engine>(std::move(config));
    }

    void SetUp() override { startEngine(); }

    void TearDown() override {
        engine_.reset();
        gl_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    engine::Engine& engine() { return *engine_; }
    engine::KeyValueStore& store() { return engine_->store(); }
    engine::RecordingSoundEngine& sound() { return static_cast<engine::RecordingSoundEngine&>(engine_->sound()); }
    engine::RecordingMessageBridge& bridge() {
        return static_cast<engine::RecordingMessageBridge&>(engine_->bridge());
    }
    engine::RecordingMessageBox& alerts() { return static_cast<engine::RecordingMessageBox&>(engine_->messageBox()); }
    engine::Scene* running() { return engine_->director().runningScene(); }
    std::filesystem::path dataDir() const { return dir_ / "data"; }
    bool hasGL() const { return gl_ != nullptr; }

    void run(engine::Ref<engine::Scene> scene) {
        engine_->director().runWithScene(std::move(scene));
        engine_->frame(0);
    }

    // Advances whole frames until `seconds` of game time have passed.
    void step(float seconds) {
        int frames = int(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) engine_->frame(kFrame);
    }

    engine::Vec2 at(float x, float y) { return MultiRes::getMultiResStretch(x, y); }
    void down(float x, float y) { engine_->eventDispatcher().touchBegan(at(x, y)); }
    void up(float x, float y) { engine_->eventDispatcher().touchEnded(at(x, y)); }
    // Finger down for one frame, then up.
    void tap(float x, float y) {
        down(x, y);
        engine_->frame(kFrame);
        up(x, y);
        engine_->frame(kFrame);
    }
    // Taps the middle of a node as it is on screen now.
    void tapNode(const engine::Node* node) {
        engine::Rect box = node->nodeToWorldTransform().apply(
            engine::Rect(0, 0, node->contentSize().width, node->contentSize().height));
        engine::Vec2 p(box.midX(), box.midY());
        engine_->eventDispatcher().touchBegan(p);
        engine_->frame(kFrame);
        engine_->eventDispatcher().touchEnded(p);
        engine_->frame(kFrame);
    }
    void backKey() {
        engine_->eventDispatcher().keyPressed(engine::KeyCode::Back);
        engine_->eventDispatcher().keyReleased(engine::KeyCode::Back);
        engine_->frame(kFrame);
    }

    size_t countMessages(const std::string& method) {
        size_t n = 0;
        for (const auto& m : bridge().messages()) n += m.method == method;
        return n;
    }
    size_t countEffects(const std::string& file) {
        size_t n = 0;
        for (const auto& c : sound().calls()) n += c.op == "playEffect" && c.file == file;
        return n;
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::GLContext> gl_;
    std::unique_ptr<engine::Engine> engine_;
};

} // namespace game::testing
