#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Size.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Renderer;
class Scene;

// The scene stack and the frame. One frame, in this order: timers, then actions, then node
// updates, then a pending scene change, then deferred releases, then the store's save, then drawing.
// Input is dispatched by the host before the frame.
class Director {
public:
    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // Starts the first scene at once (entered and finished); later calls act as replaceScene.
    void runWithScene(Ref<Scene> scene);
    // Scene changes wait for the frame's scene-change point and are applied in the order asked;
    // one asked while a transition plays waits for its end. A transition scene (TransitionFade,
    // TransitionCrossFade) wraps the incoming one: the incoming scene is entered when it starts, the
    // outgoing one gets onExitTransitionDidStart and onExit (and cleanup unless it was pushed over)
    // when it ends, then the incoming one gets onEnterTransitionDidFinish. Without a transition all
    // of this happens at once, the outgoing scene first.
    void replaceScene(Ref<Scene> scene);
    // Covers the running scene, which pauses and stays on the stack.
    // Replaces the whole stack: the running scene as replaceScene does, and every scene pushed under
    // it is cleaned up and dropped (leaving for the main menu from a pushed screen).
    void replaceAllScenes(Ref<Scene> scene);
    void pushScene(Ref<Scene> scene);
    // Back to the scene underneath; popping the last scene ends the game.
    void popScene();
    // The scene on stage: the transition itself while one plays.
    Scene* runningScene() const;
    // The scenes whose trees are on stage, front first (for input to walk): during a transition the
    // incoming then the outgoing one, else the running scene; places left over are null.
    std::array<Scene*, 2> scenesOnStage() const;
    size_t sceneStackDepth() const;
    // True while a transition plays; touches are refused meanwhile.
    bool isInTransition() const;
    // A change has been asked for and not finished yet: waiting for the frame's change point, or
    // its transition playing.
    bool isChangingScene() const;

    Size winSize() const { return winSize_; }
    void setWinSize(Size s) { winSize_ = s; }

    // Advances the world by dt seconds and draws the frame (nothing while the animation is stopped).
    void mainLoop(float dt);
    void drawScene(Renderer& renderer);

    // Exits and cleans up every scene held; the engine calls it before it takes its services down.
    void shutdown();

    // Ends the game: the host leaves its loop after this frame; later frames do nothing.
    void end();
    bool hasEnded() const;
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const;

    // Seconds of game time advanced so far, and frames run.
    double totalTime() const;
    uint64_t frameCount() const;

    // Told of every change of the running scene: the new scene and the transition's name ("none",
    // "fade", "crossfade", "push", "pop").
    using SceneObserver = std::function<void(Scene* scene, const std::string& transition)>;
    void setSceneObserver(SceneObserver observer);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Size winSize_{640, 960};
};

} // namespace engine
