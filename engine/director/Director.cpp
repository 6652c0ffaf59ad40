#include "engine/director/Director.h"

#include "engine/Engine.h"
#include "engine/actions/ActionManager.h"
#include "engine/core/Log.h"
#include "engine/director/TransitionScene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/store/KeyValueStore.h"

#include <deque>

namespace engine {

namespace {

enum class ChangeKind { Replace, ReplaceAll, Push, Pop };

// A scene change asked for during a frame; applied in order at the frame's scene-change point.
struct SceneChange {
    ChangeKind kind;
    Ref<Scene> scene;  // the scene to show (possibly a transition); null for Pop
};

Scene* unwrap(Scene* scene) {
    if (scene && scene->isTransition()) return static_cast<TransitionScene*>(scene)->inScene();
    return scene;
}

} // namespace

struct Director::Impl {
    Director& director;
    // The scenes under the running one, bottom first; the top is the current scene (never a transition).
    std::vector<Ref<Scene>> stack;
    // What is drawn: the current scene, or the transition that leads to it.
    Ref<Scene> onStage;
    // The transition that plays, and whether its outgoing scene is cleaned up when it ends.
    Ref<TransitionScene> transition;
    bool cleanupAfterTransition = false;
    std::deque<SceneChange> pending;

    bool ended = false;
    bool animating = true;
    double totalTime = 0;
    uint64_t frames = 0;
    SceneObserver observer;

    explicit Impl(Director& d) : director(d) {}

    Scene* current() const { return stack.empty() ? nullptr : stack.back().get(); }

    void notify(Scene* scene, const char* how) {
        if (observer) observer(scene, how);
    }

    static void leave(Scene& scene, bool cleanup) {
        scene.onExitTransitionDidStart();
        scene.onExit();
        if (cleanup) scene.cleanup();
    }

    // Shows `next` (a scene or a transition to one) in place of `outgoing`. The stack already holds
    // the incoming scene.
    void show(Ref<Scene> next, Ref<Scene> outgoing, bool cleanupOutgoing, const char* how) {
        Engine& engine = Engine::current();
        Scene* incoming = unwrap(next.get());
        if (next->isTransition()) {
            transition = static_cast<TransitionScene*>(next.get());
            cleanupAfterTransition = cleanupOutgoing;
            transition->start(outgoing.get());
            onStage = next;
            // No touches while the scenes swap; the incoming scene runs from the start so its
            // actions and timers play while it fades in.
            engine.eventDispatcher().setEnabled(false);
            transition->onEnter();
            incoming->onEnter();
            notify(incoming, how);
            if (transition->isDone()) finishTransition();
            return;
        }
        if (outgoing) {
            leave(*outgoing, cleanupOutgoing);
            engine.releaseLater(outgoing);
        }
        onStage = next;
        incoming->onEnter();
        incoming->onEnterTransitionDidFinish();
        notify(incoming, how);
    }

    void finishTransition() {
        Engine& engine = Engine::current();
        Ref<TransitionScene> done = std::move(transition);
        Ref<Scene> outgoing = done->outScene();
        Ref<Scene> incoming = done->inScene();
        if (outgoing) {
            leave(*outgoing, cleanupAfterTransition);
            engine.releaseLater(outgoing);
        }
        onStage = incoming;
        done->onExit();
        done->cleanup();
        done->dropScenes();
        engine.releaseLater(done);
        engine.eventDispatcher().setEnabled(true);
        incoming->onEnterTransitionDidFinish();
    }

    void apply(SceneChange change) {
        Ref<Scene> outgoing = current();
        switch (change.kind) {
        case ChangeKind::Replace: {
            Scene* incoming = unwrap(change.scene.get());
            if (incoming == outgoing.get()) return;
            if (stack.empty()) stack.emplace_back(incoming);
            else stack.back() = incoming;
            const char* how = change.scene->isTransition()
                                  ? static_cast<TransitionScene*>(change.scene.get())->transitionName()
                                  : "none";
            show(change.scene, outgoing, true, how);
            break;
        }
        case ChangeKind::ReplaceAll: {
            // The scenes under the top were left when they were covered; they are only cleaned up.
            Engine& engine = Engine::current();
            while (stack.size() > 1) {
                Ref<Scene> covered = stack.front();
                stack.erase(stack.begin());
                covered->cleanup();
                engine.releaseLater(covered);
            }
            change.kind = ChangeKind::Replace;
            apply(std::move(change));
            break;
        }
        case ChangeKind::Push: {
            Scene* incoming = unwrap(change.scene.get());
            if (incoming == outgoing.get()) return;
            stack.emplace_back(incoming);
            show(change.scene, outgoing, false, "push");
            break;
        }
        case ChangeKind::Pop:
            if (stack.size() <= 1) {
                // Nothing left to show: popping the last scene ends the game.
                director.end();
                return;
            }
            stack.pop_back();
            show(stack.back(), outgoing, true, "pop");
            break;
        }
    }

    // The frame's scene-change point: a playing transition advances (and may end), then waiting
    // changes are applied in order until one starts a transition.
    void changeScenes(float dt) {
        if (transition) {
            transition->advance(dt);
            if (transition->isDone()) finishTransition();
        }
        while (!transition && !pending.empty() && !ended) {
            SceneChange change = std::move(pending.front());
            pending.pop_front();
            apply(std::move(change));
        }
    }

    void request(ChangeKind kind, Ref<Scene> scene) {
        if (kind != ChangeKind::Pop && (!scene || !unwrap(scene.get()))) {
            logWarning("Director: asked to show no scene");
            return;
        }
        pending.push_back({kind, std::move(scene)});
    }
};

Director::Director() : impl_(std::make_unique<Impl>(*this)) {}

Director::~Director() {
    shutdown();
}

void Director::shutdown() {
    // Every scene still held says goodbye while the engine's services exist.
    Impl& d = *impl_;
    d.pending.clear();
    if (d.transition) {
        if (Scene* out = d.transition->outScene()) Impl::leave(*out, true);
        d.transition->onExit();
        d.transition->cleanup();
        d.transition->dropScenes();
        d.transition = nullptr;
    }
    if (Scene* top = d.current(); top && top->isRunning()) Impl::leave(*top, true);
    for (auto& scene : d.stack) scene->cleanup();
    d.onStage = nullptr;
    d.stack.clear();
}

void Director::runWithScene(Ref<Scene> scene) {
    if (!scene) {
        logWarning("Director: runWithScene without a scene");
        return;
    }
    if (impl_->onStage || !impl_->pending.empty()) {
        logWarning("Director: runWithScene while a scene runs; replacing it");
        replaceScene(std::move(scene));
        return;
    }
    // Nothing runs yet, so there is nothing to wait for: the first scene starts at once.
    impl_->apply({ChangeKind::Replace, std::move(scene)});
}

void Director::replaceScene(Ref<Scene> scene) { impl_->request(ChangeKind::Replace, std::move(scene)); }
void Director::replaceAllScenes(Ref<Scene> scene) { impl_->request(ChangeKind::ReplaceAll, std::move(scene)); }
void Director::pushScene(Ref<Scene> scene) { impl_->request(ChangeKind::Push, std::move(scene)); }
void Director::popScene() { impl_->request(ChangeKind::Pop, nullptr); }

Scene* Director::runningScene() const { return impl_->onStage.get(); }

std::array<Scene*, 2> Director::scenesOnStage() const {
    if (const TransitionScene* t = impl_->transition.get()) return {t->inScene(), t->outScene()};
    return {impl_->onStage.get(), nullptr};
}
size_t Director::sceneStackDepth() const { return impl_->stack.size(); }
bool Director::isInTransition() const { return bool(impl_->transition); }
bool Director::isChangingScene() const { return impl_->transition || !impl_->pending.empty(); }

void Director::mainLoop(float dt) {
    Impl& d = *impl_;
    if (!d.animating || d.ended) return;
    Engine& engine = Engine::current();
    engine.scheduler().updateTimers(dt);
    engine.actionManager().update(dt);
    engine.scheduler().updateNodes(dt);
    d.changeScenes(dt);
    engine.drainReleases();
    engine.store().saveIfDirty();
    drawScene(engine.renderer());
    d.totalTime += dt;
    ++d.frames;
}

void Director::drawScene(Renderer& renderer) {
    renderer.beginFrame(winSize_, Color4B{0, 0, 0, 255});
    if (impl_->onStage) impl_->onStage->visit(renderer, AffineTransform::identity());
    renderer.endFrame();
}

void Director::end() { impl_->ended = true; }
bool Director::hasEnded() const { return impl_->ended; }
void Director::stopAnimation() { impl_->animating = false; }
void Director::startAnimation() { impl_->animating = true; }
bool Director::isAnimating() const { return impl_->animating; }
double Director::totalTime() const { return impl_->totalTime; }
uint64_t Director::frameCount() const { return impl_->frames; }
void Director::setSceneObserver(SceneObserver observer) { impl_->observer = std::move(observer); }

} // namespace engine
