#pragma once

#include "engine/audio/SoundEngine.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Size.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/MessageBridge.h"
#include "engine/render/Renderer.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class ActionManager;
class Director;
class EventDispatcher;
class FileUtils;
class KeyValueStore;
class Node;
class Scheduler;
class TextureCache;

// How to build an engine. Null back ends get the recording (tests) or null (drawing) forms.
struct EngineConfig {
    Size windowSize{640, 960};
    std::string resourceDir;  // with or without a trailing separator
    std::string writableDir;  // created when missing
    std::string settingsFileName = "CoralParlour.plist";
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<SoundEngine> sound;
    std::unique_ptr<MessageBridge> bridge;
    std::unique_ptr<MessageBox> messageBox;
    uint32_t seed = 1;
};

// The one engine object: it owns every service, and the game reaches it through Engine::current().
// Tests make a fresh one each; only one exists at a time.
class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* currentOrNull();

    Director& director() { return *director_; }
    Scheduler& scheduler() { return *scheduler_; }
    ActionManager& actionManager() { return *actionManager_; }
    EventDispatcher& eventDispatcher() { return *eventDispatcher_; }
    TextureCache& textureCache() { return *textureCache_; }
    KeyValueStore& store() { return *store_; }
    FileUtils& files() { return *files_; }
    SoundEngine& sound() { return *sound_; }
    MessageBridge& bridge() { return *bridge_; }
    MessageBox& messageBox() { return *messageBox_; }
    Renderer& renderer() { return *renderer_; }
    // The game's uniform source, and the stream standing in for the C library's rand().
    Random& random() { return random_; }
    Random& cRandom() { return cRandom_; }
    // Seeds both streams (the C stream from seed + 1, so they differ).
    void seed(uint32_t s);

    // One frame of dt seconds: see Director::mainLoop for the order.
    void frame(float dt);

    // Keeps a node alive until the end of the frame; removal from the tree goes through here.
    void releaseLater(Ref<Node> node);
    void drainReleases();

    // Runs `task` on the engine's thread at the start of the next frame. Safe from any thread: this
    // is how work finished elsewhere (a written screenshot) calls back into the game.
    void postToEngineThread(std::function<void()> task);
    void runPostedTasks();

private:
    std::unique_ptr<FileUtils> files_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<TextureCache> textureCache_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<SoundEngine> sound_;
    std::unique_ptr<MessageBridge> bridge_;
    std::unique_ptr<MessageBox> messageBox_;
    std::unique_ptr<Director> director_;
    Random random_;
    Random cRandom_;
    std::vector<Ref<Node>> pendingReleases_;
    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
};

} // namespace engine
