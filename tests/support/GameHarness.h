#pragma once

// The game test harness: a fresh engine for one test, with a seeded random source, a temporary
// data folder, the recording sound engine, message bridge and message box, and either no drawing
// (the null renderer, for fast logic tests) or headless OpenGL ES (for pixel tests). Time moves
// only when the test says so, 1/60 s a frame, as in headless runs of the program. Touches are
// given at design points of the 640 by 960 canvas and converted to the window, like scripts.
//
//   test::GameHarness h;        // or h(test::GameHarness::Options().withGl()) for pixels
//   h.runScene("MainMenuScene");
//   h.advance(1.0);
//   h.tap(320, 480);
//   EXPECT_EQ(h.countMessages("rateApp"), 1);

#include "engine/Engine.h"
#include "engine/audio/RecordingSoundEngine.h"
#include "engine/core/Ref.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/platform/RecordingMessageBox.h"
#include "engine/platform/RecordingMessageBridge.h"
#include "engine/render/Image.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Director;
class GLContext;
class GLRenderer;
class KeyValueStore;
class Node;
class Scene;
class Sprite;
} // namespace engine

namespace game {
class ScreenRoutes;
}

namespace test {

class GameHarness {
public:
    struct Options {
        // Headless OpenGL ES instead of the null renderer.
        bool gl = false;
        uint32_t seed = 1;
        engine::Size window{640, 960};
        // Empty: the built resource tree.
        std::string resourceDir;
        // Settings written before the engine starts, as a previous run would have left them.
        std::function<void(engine::KeyValueStore&)> presetStore;

        // Chained setters: GameHarness h(GameHarness::Options().withGl().withSeed(3));
        Options& withGl(bool on = true) {
            gl = on;
            return *this;
        }
        Options& withSeed(uint32_t s) {
            seed = s;
            return *this;
        }
        Options& withWindow(engine::Size size) {
            window = size;
            return *this;
        }
        Options& withResources(std::string dir) {
            resourceDir = std::move(dir);
            return *this;
        }
        Options& withStore(std::function<void(engine::KeyValueStore&)> preset) {
            presetStore = std::move(preset);
            return *this;
        }
    };

    GameHarness();
    explicit GameHarness(Options options);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // --- The engine and its recording back ends.
    engine::Engine& engine() { return *engine_; }
    engine::Director& director();
    engine::KeyValueStore& store();
    engine::RecordingSoundEngine& sound() { return *sound_; }
    engine::RecordingMessageBridge& bridge() { return *bridge_; }
    engine::RecordingMessageBox& messageBox() { return *messageBox_; }
    // The temporary writable folder (with a trailing separator), removed with the harness.
    const std::string& dataDir() const { return dataDir_; }
    const std::string& resourceDir() const { return resourceDir_; }
    // The harness's own table of routes, installed for the shell and the screens; tests give
    // screens stand-ins through it.
    game::ScreenRoutes& routes() { return *routes_; }
    // Every screen name the table can build.
    std::vector<std::string> sceneNames() const;

    // --- Scenes.
    // Starts a scene as the first one (entered at once, as the game's first scene is).
    void run(engine::Ref<engine::Scene> scene);
    // The same by screen name through the table of routes; false for an unknown name.
    bool runScene(const std::string& name);
    // The scene shown (a transition while one plays), and the screen on top of the stack.
    engine::Scene* runningScene() const;
    std::string screenName() const;

    // --- Time.
    void step(int frames = 1);
    // round(seconds × 60) frames.
    void advance(double seconds);
    double time() const;

    // --- Input at design points.
    engine::Vec2 toWindow(engine::Vec2 design) const;
    void touchDown(float x, float y);
    void touchMove(float x, float y);
    void touchUp(float x, float y);
    void touchCancel(float x, float y);
    // Down, one frame, up, one frame.
    void tap(float x, float y);
    // Down, moves once a frame for `seconds`, up (a frame after each).
    void drag(engine::Vec2 from, engine::Vec2 to, double seconds);
    // Touches in window points, for nodes found in the scene (see centreOf).
    void tapWindowPoint(engine::Vec2 point);
    // Taps the centre of a node's box on screen.
    void tapNode(const engine::Node* node);
    // The back key (pressed and released), then one frame.
    void back();

    // --- Finding nodes in the running scene (depth first, drawing order; the scene included).
    engine::Node* findByName(const std::string& name) const;
    engine::Node* findByTag(int tag) const;
    // A sprite showing this resource path.
    engine::Sprite* findByTexture(const std::string& path) const;
    std::vector<engine::Sprite*> findAllByTexture(const std::string& path) const;
    std::vector<engine::Node*> findAll(const std::function<bool(const engine::Node&)>& match) const;
    // The centre of a node's box in window points.
    static engine::Vec2 centreOf(const engine::Node* node);

    // --- What the game sent.
    int countMessages(const std::string& method) const;
    std::vector<std::string> messageMethods() const;
    int countSounds(const std::string& op, const std::string& file = {}) const;

    // --- Pixels (headless GL only): the running scene drawn and read back, rows top to bottom.
    engine::Image capture();
    engine::GLRenderer* glRenderer() { return glRenderer_; }

private:
    std::string dataDir_;
    std::string resourceDir_;
    std::unique_ptr<engine::GLContext> gl_;
    engine::GLRenderer* glRenderer_ = nullptr;
    engine::RecordingSoundEngine* sound_ = nullptr;
    engine::RecordingMessageBridge* bridge_ = nullptr;
    engine::RecordingMessageBox* messageBox_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<game::ScreenRoutes> routes_;
};

} // namespace test
