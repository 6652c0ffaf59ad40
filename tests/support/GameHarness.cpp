/*
 * Runs the engine inside a test, with recorders for sound, messages and message boxes, a temporary
 * folder for its data and, if asked, an offscreen GL renderer. The constructor gives these parts
 * to the engine and keeps plain pointers to them, which are good only while engine_ lives. Time
 * moves when a test steps it: input goes to the event dispatcher, then a frame runs. Touches are
 * given in points of a 640 by 960 design, except for taps on a node or a window point. Tests then
 * look at the scene tree, the recorded calls or the pixels.
 */
#include "tests/support/GameHarness.h"

#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyCode.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "game/ScreenRoutes.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#ifndef CORAL_TEST_RESOURCE_DIR
#define CORAL_TEST_RESOURCE_DIR ""
#endif

namespace test {
namespace {

// Every frame has this length whatever the real time, so a given number of steps is the same game
// time on any machine.
constexpr float kFrame = 1.0f / 60.0f;

std::string makeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "coral-test-XXXXXX").string();
    // mkdtemp writes the name it chose over the X's, so it works on the string's own buffer, and
    // pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data())) {
        ADD_FAILURE() << "cannot make a temporary folder";
        return {};
    }
    return pattern + "/";
}

// Depth first, a parent before its children and these in their order. The find methods that return
// one node rely on this: theirs is the first in that order.
void visit(engine::Node* node, const std::function<bool(const engine::Node&)>& match,
           std::vector<engine::Node*>& found) {
    if (!node) return;
    if (match(*node)) found.push_back(node);
    for (const engine::Ref<engine::Node>& child : node->children())
        visit(child.get(), match, found);
}

} // namespace

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options) {
    dataDir_ = makeTemporaryFolder();
    resourceDir_ = options.resourceDir.empty() ? std::string(CORAL_TEST_RESOURCE_DIR) : options.resourceDir;
    // An empty path is left alone, as a slash added to it would make it the root folder.
    if (!resourceDir_.empty() && resourceDir_.back() != '/') resourceDir_ += '/';

    if (options.presetStore) {
        engine::KeyValueStore preset(dataDir_ + "CoralParlour.plist");
        options.presetStore(preset);
        // Written to disk before the engine is built on the same folder.
        preset.flush();
    }

    engine::EngineConfig config;
    config.windowSize = options.window;
    config.resourceDir = resourceDir_;
    config.writableDir = dataDir_;
    config.seed = options.seed;
    if (options.gl) {
        // The override priority beats a driver chosen in the environment. It has to be set before
        // the context is created.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        gl_ = engine::GLContext::create("CoralParlour test", int(options.window.width),
                                        int(options.window.height), true);
        if (!gl_) {
            ADD_FAILURE() << "no headless OpenGL ES context";
        } else {
            auto renderer = std::make_unique<engine::GLRenderer>(*gl_);
            // The plain pointer is taken before the move, which leaves the unique_ptr empty. The
            // recorders below are handled the same way.
            glRenderer_ = renderer.get();
            config.renderer = std::move(renderer);
        }
    }
    auto sound = std::make_unique<engine::RecordingSoundEngine>();
    auto bridge = std::make_unique<engine::RecordingMessageBridge>();
    auto box = std::make_unique<engine::RecordingMessageBox>();
    sound_ = sound.get();
    bridge_ = bridge.get();
    messageBox_ = box.get();
    config.sound = std::move(sound);
    config.bridge = std::move(bridge);
    config.messageBox = std::move(box);
    engine_ = std::make_unique<engine::Engine>(std::move(config));
    // Screens leave through a table of routes of this harness's own, as in the program.
    routes_ = std::make_unique<game::ScreenRoutes>();
    routes_->install();
}

GameHarness::~GameHarness() {
    // The engine goes first, since it owns the renderer and that was built on the context. The
    // folder goes last, when the engine that was given it is gone.
    engine_.reset();
    gl_.reset();
    if (!dataDir_.empty()) {
        // With an error code, a failed removal is not thrown; an exception leaving a destructor
        // would end the test program.
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

engine::Director& GameHarness::director() {
    return engine_->director();
}
engine::KeyValueStore& GameHarness::store() {
    return engine_->store();
}

std::vector<std::string> GameHarness::sceneNames() const {
    return routes_->names();
}

// --- Scenes

void GameHarness::run(engine::Ref<engine::Scene> scene) {
    director().runWithScene(std::move(scene));
}

// False if the name has no route or its route builds no scene; the running scene is then left as
// it was.
bool GameHarness::runScene(const std::string& name) {
    if (!routes_->has(name)) return false;
    engine::Ref<engine::Scene> scene = routes_->build(name);
    if (!scene) return false;
    run(scene);
    return true;
}

engine::Scene* GameHarness::runningScene() const {
    return engine_->director().runningScene();
}

std::string GameHarness::screenName() const {
    engine::Scene* scene = runningScene();
    // During a transition the running scene is the transition itself, so the name given is that of
    // the screen coming in.
    if (scene && scene->isTransition()) scene = static_cast<engine::TransitionScene*>(scene)->inScene();
    return scene ? scene->screenName() : std::string();
}

// --- Time

void GameHarness::step(int frames) {
    for (int i = 0; i < frames; ++i)
        engine_->frame(kFrame);
}

void GameHarness::advance(double seconds) {
    // Rounded to whole frames: 0.4 seconds are 24 frames, and 0.008 seconds are none.
    step(int(std::lround(seconds * 60.0)));
}

double GameHarness::time() const {
    return engine_->director().totalTime();
}

// --- Input

engine::Vec2 GameHarness::toWindow(engine::Vec2 design) const {
    engine::Size window = engine_->director().winSize();
    // Each axis has its own factor: on a 1080 by 1920 window, (320, 480) becomes (540, 960).
    return {design.x * window.width / 640.0f, design.y * window.height / 960.0f};
}

void GameHarness::touchDown(float x, float y) {
    engine_->eventDispatcher().touchBegan(toWindow({x, y}));
    step();
}

void GameHarness::touchMove(float x, float y) {
    engine_->eventDispatcher().touchMoved(toWindow({x, y}));
    step();
}

void GameHarness::touchUp(float x, float y) {
    engine_->eventDispatcher().touchEnded(toWindow({x, y}));
    step();
}

void GameHarness::touchCancel(float x, float y) {
    engine_->eventDispatcher().touchCancelled(toWindow({x, y}));
    step();
}

void GameHarness::tap(float x, float y) {
    touchDown(x, y);
    touchUp(x, y);
}

void GameHarness::drag(engine::Vec2 from, engine::Vec2 to, double seconds) {
    touchDown(from.x, from.y);
    // At least one move, even for a drag of 0 seconds; half a second gives 30.
    int steps = std::max(1, int(std::lround(seconds * 60.0)));
    // Starts at 1 because the finger is already down at the start, and the last step lands on the
    // end point.
    for (int i = 1; i <= steps; ++i) {
        engine::Vec2 p = from + (to - from) * (float(i) / float(steps));
        touchMove(p.x, p.y);
    }
    touchUp(to.x, to.y);
}

void GameHarness::tapWindowPoint(engine::Vec2 point) {
    engine_->eventDispatcher().touchBegan(point);
    step();
    engine_->eventDispatcher().touchEnded(point);
    step();
}

void GameHarness::tapNode(const engine::Node* node) {
    if (!node) {
        ADD_FAILURE() << "tapNode: no node";
        return;
    }
    tapWindowPoint(centreOf(node));
}

void GameHarness::back() {
    engine_->eventDispatcher().keyPressed(engine::KeyCode::Back);
    // Pressed and released before a single frame runs.
    engine_->eventDispatcher().keyReleased(engine::KeyCode::Back);
    step();
}

// --- Finding nodes

std::vector<engine::Node*> GameHarness::findAll(const std::function<bool(const engine::Node&)>& match) const {
    // Visibility is not looked at, so hidden nodes are found too.
    std::vector<engine::Node*> found;
    visit(runningScene(), match, found);
    return found;
}

engine::Node* GameHarness::findByName(const std::string& name) const {
    auto found = findAll([&](const engine::Node& n) { return n.name() == name; });
    return found.empty() ? nullptr : found.front();
}

engine::Node* GameHarness::findByTag(int tag) const {
    auto found = findAll([&](const engine::Node& n) { return n.tag() == tag; });
    return found.empty() ? nullptr : found.front();
}

std::vector<engine::Sprite*> GameHarness::findAllByTexture(const std::string& path) const {
    std::vector<engine::Sprite*> sprites;
    for (engine::Node* n : findAll([&](const engine::Node& n) {
             auto* s = dynamic_cast<const engine::Sprite*>(&n);
             return s && s->texturePath() == path;
         })) {
        // The match let only sprites through, so no second check of the type is needed.
        sprites.push_back(static_cast<engine::Sprite*>(n));
    }
    return sprites;
}

engine::Sprite* GameHarness::findByTexture(const std::string& path) const {
    auto found = findAllByTexture(path);
    return found.empty() ? nullptr : found.front();
}

engine::Vec2 GameHarness::centreOf(const engine::Node* node) {
    // The whole content box is transformed, so the anchor does not matter: an unscaled 100 by 50
    // node with its corner at (10, 20) gives (60, 45).
    engine::Rect box = node->nodeToWorldTransform().apply(
        engine::Rect(0, 0, node->contentSize().width, node->contentSize().height));
    return {box.midX(), box.midY()};
}

// --- What the game sent

int GameHarness::countMessages(const std::string& method) const {
    int n = 0;
    for (const auto& m : bridge_->messages())
        n += m.method == method ? 1 : 0;
    return n;
}

std::vector<std::string> GameHarness::messageMethods() const {
    std::vector<std::string> methods;
    for (const auto& m : bridge_->messages())
        methods.push_back(m.method);
    return methods;
}

int GameHarness::countSounds(const std::string& op, const std::string& file) const {
    int n = 0;
    for (const auto& call : sound_->calls())
        n += call.op == op && (file.empty() || call.file == file) ? 1 : 0;
    return n;
}

// --- Pixels

engine::Image GameHarness::capture() {
    if (!glRenderer_) {
        ADD_FAILURE() << "capture needs the harness made with gl = true";
        return {};
    }
    // Drawn again right before reading, so the picture shows the nodes as they are now.
    engine_->director().drawScene(*glRenderer_);
    return glRenderer_->captureFrame();
}

} // namespace test
