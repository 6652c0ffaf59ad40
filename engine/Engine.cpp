#include "engine/Engine.h"

#include "engine/actions/ActionManager.h"
#include "engine/audio/RecordingSoundEngine.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/RecordingMessageBox.h"
#include "engine/platform/RecordingMessageBridge.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/store/KeyValueStore.h"

#include <cassert>

namespace engine {
namespace {
Engine* currentEngine = nullptr;
} // namespace

Engine::Engine(EngineConfig config) {
    assert(currentEngine == nullptr && "only one engine at a time");
    currentEngine = this;
    files_ = std::make_unique<FileUtils>(config.resourceDir, config.writableDir);
    store_ = std::make_unique<KeyValueStore>(files_->writablePath() + config.settingsFileName);
    textureCache_ = std::make_unique<TextureCache>(*files_);
    scheduler_ = std::make_unique<Scheduler>();
    actionManager_ = std::make_unique<ActionManager>();
    eventDispatcher_ = std::make_unique<EventDispatcher>();
    renderer_ = config.renderer ? std::move(config.renderer) : std::make_unique<NullRenderer>();
    sound_ = config.sound ? std::move(config.sound) : std::make_unique<RecordingSoundEngine>();
    bridge_ = config.bridge ? std::move(config.bridge) : std::make_unique<RecordingMessageBridge>();
    messageBox_ = config.messageBox ? std::move(config.messageBox) : std::make_unique<RecordingMessageBox>();
    director_ = std::make_unique<Director>();
    director_->setWinSize(config.windowSize);
    seed(config.seed);
}

Engine::~Engine() {
    // Scenes first, while every service they call in their exits (the director too) still exists.
    director_->shutdown();
    drainReleases();
    director_.reset();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    eventDispatcher_->removeAllListeners();
    drainReleases();
    store_->flush(); // the last chance to save: not subject to the retry back-off
    // The back ends may hold pictures of their own (the message box does): they go while the
    // renderer can still free what those pictures hold on the GPU.
    messageBox_.reset();
    bridge_.reset();
    sound_.reset();
    textureCache_->removeAllTextures();
    currentEngine = nullptr;
}

Engine& Engine::current() {
    assert(currentEngine && "no engine");
    return *currentEngine;
}

Engine* Engine::currentOrNull() { return currentEngine; }

void Engine::seed(uint32_t s) {
    random_.seed(s);
    cRandom_.seed(s + 1);
}

void Engine::frame(float dt) {
    runPostedTasks();
    director_->mainLoop(dt);
}

void Engine::postToEngineThread(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(postedMutex_);
    posted_.push_back(std::move(task));
}

void Engine::runPostedTasks() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        tasks.swap(posted_);
    }
    for (auto& task : tasks) task();
}

void Engine::releaseLater(Ref<Node> node) { pendingReleases_.push_back(std::move(node)); }

void Engine::drainReleases() {
    // Releasing a node may release its children, which may queue more.
    while (!pendingReleases_.empty()) {
        std::vector<Ref<Node>> batch;
        batch.swap(pendingReleases_);
    }
}

} // namespace engine
