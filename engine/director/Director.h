#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Size.h"

#include <functional>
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

    void runWithScene(Ref<Scene> scene);
    // Replaces the running scene; a transition scene (see TransitionFade) wraps the incoming one.
    void replaceScene(Ref<Scene> scene);
    void pushScene(Ref<Scene> scene);
    void popScene();
    Scene* runningScene() const;
    size_t sceneStackDepth() const;
    // True while a transition plays; touches are refused meanwhile.
    bool isInTransition() const;

    Size winSize() const { return winSize_; }
    void setWinSize(Size s) { winSize_ = s; }

    // Advances the world by dt seconds and draws the frame (nothing while the animation is stopped).
    void mainLoop(float dt);
    void drawScene(Renderer& renderer);

    // Ends the game: the host leaves its loop after this frame.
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
    Impl* impl_;
    Size winSize_{640, 960};
};

} // namespace engine
