#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"

namespace engine {

// A scene that stands on stage while the director changes scenes: it wraps the incoming scene and,
// once started, the outgoing one, and draws both as time goes by. The director drives it: it
// starts it at the frame's scene-change point, advances its clock each frame and finishes it when
// done; the wrapped scenes' notifications come from the director, not from here.
class TransitionScene : public Scene {
public:
    bool isTransition() const override { return true; }
    // The name scene observers are told: "fade", "crossfade".
    virtual const char* transitionName() const = 0;

    Scene* inScene() const { return in_.get(); }
    Scene* outScene() const { return out_.get(); }
    float duration() const { return duration_; }
    // 0 when started, 1 when done.
    float progress() const;
    bool isDone() const;

    void start(Scene* outgoing);
    void advance(float dt);
    // Lets go of both scenes once the director has handed the stage to the incoming one.
    // (Not "release": that name is the reference count's.)
    void dropScenes();

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    TransitionScene(float duration, Ref<Scene> incoming);
    // Draws the two scenes at `progress` (0 to 1); the outgoing scene may be null.
    virtual void drawTransition(Renderer& renderer, const AffineTransform& parentToWorld, float progress) = 0;

private:
    Ref<Scene> in_;
    Ref<Scene> out_;
    float duration_;
    double elapsed_ = 0;
};

} // namespace engine
