/*
 * Calls the base class first in each handler and then adds a line to the log, so a line means that
 * the step is complete. Scenes that share one log show the order of events between them.
 */
#pragma once

#include "engine/scene/Scene.h"

#include <string>
#include <vector>

namespace engine::testing {

// A scene that writes each notification it gets into a shared log as "<name>.<event>".
class RecordingScene : public Scene {
public:
    static Ref<RecordingScene> create(std::string name, std::vector<std::string>& log) {
        return Ref<RecordingScene>(new RecordingScene(std::move(name), log));
    }

    void onEnter() override {
        Scene::onEnter();
        note("enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        note("enterDone");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        note("exitStart");
    }
    void onExit() override {
        Scene::onExit();
        note("exit");
    }
    void cleanup() override {
        Scene::cleanup();
        note("cleanup");
    }

private:
    RecordingScene(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void note(const char* event) { log_.push_back(name_ + "." + event); }

    std::string name_;
    // Held by reference: the log must outlive the scene, which can still be notified while the
    // engine shuts down.
    std::vector<std::string>& log_;
};

} // namespace engine::testing
