#include "engine/input/EventDispatcher.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventListener.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/NodeListenerTable.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <array>
#include <vector>

namespace engine {

using Listeners = std::vector<Ref<EventListener>>;

struct EventDispatcher::Impl {
    // Fixed-priority listeners, sorted by (priority, arrival) when `fixedDirty` is set.
    Listeners fixed;
    bool fixedDirty = false;
    // Scene-graph listeners by their node, in registration order. Their order among nodes is the
    // drawing order, read from the scenes on stage at each began: the tree tells us nothing when it
    // changes. Nodes elsewhere are not running, so they would be skipped anyway.
    NodeListenerTable byNode;
    unsigned long long nextArrival = 0;

    // The one finger: its state and the listeners that claimed it, in the order they were asked.
    Touch touch;
    bool touchActive = false;
    int nextTouchId = 0;
    std::vector<Ref<EventListenerTouchOneByOne>> claimed;

    // Reused between events so a dispatch allocates nothing in steady state; a dispatch started
    // from inside another's call-back uses its own list.
    Listeners scratch;
    std::vector<Ref<EventListenerTouchOneByOne>> claimedScratch;
    std::vector<EventListener*> drawOrder;
    int depth = 0;

    void sortFixed() {
        if (!fixedDirty) return;
        std::stable_sort(fixed.begin(), fixed.end(), [](const Ref<EventListener>& a, const Ref<EventListener>& b) {
            return a->fixedPriority_ != b->fixedPriority_ ? a->fixedPriority_ < b->fixedPriority_
                                                          : a->arrival_ < b->arrival_;
        });
        fixedDirty = false;
    }

    static bool live(const EventListener& l) {
        if (!l.registered_ || !l.enabled_) return false;
        if (l.node_ && (l.paused_ || !l.node_->isRunning())) return false;
        return true;
    }

    // Appends the node's listeners of `type` in drawing order (children with z < 0, the node, the
    // rest); hidden subtrees are skipped when `skipHidden`. Each node's own listeners go in reverse,
    // so that once the whole list is reversed they come in registration order.
    void collect(const Node* node, EventListener::Type type, bool skipHidden) {
        if (skipHidden && !node->isVisible()) return;
        const auto& kids = node->children();
        size_t i = 0;
        for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) collect(kids[i].get(), type, skipHidden);
        if (Listeners* own = byNode.find(node)) {
            for (auto l = own->rbegin(); l != own->rend(); ++l)
                if ((*l)->type() == type) drawOrder.push_back(l->get());
        }
        for (; i < kids.size(); ++i) collect(kids[i].get(), type, skipHidden);
    }

    // Every live listener of `type` in the order they are asked: fixed negative, the scene graph
    // front-most first, then fixed zero and positive.
    void order(EventListener::Type type, bool skipHidden, Listeners& out) {
        out.clear();
        sortFixed();
        size_t f = 0;
        for (; f < fixed.size() && fixed[f]->fixedPriority_ < 0; ++f)
            if (fixed[f]->type() == type) out.push_back(fixed[f]);

        // The scenes on stage, the front one first.
        std::array<Scene*, 2> roots{};
        if (byNode.size() > 0)
            if (Engine* engine = Engine::currentOrNull()) roots = engine->director().scenesOnStage();
        for (const Node* root : roots) {
            if (!root) continue;
            drawOrder.clear();
            collect(root, type, skipHidden);
            for (auto it = drawOrder.rbegin(); it != drawOrder.rend(); ++it) out.emplace_back(*it);
        }

        for (; f < fixed.size(); ++f)
            if (fixed[f]->type() == type) out.push_back(fixed[f]);
    }

    void unregister(EventListener& l) {
        l.registered_ = false;
        l.node_ = nullptr;
    }

    void eraseFixed(EventListener* listener) {
        auto it = std::find_if(fixed.begin(), fixed.end(), [&](const Ref<EventListener>& r) { return r.get() == listener; });
        if (it != fixed.end()) fixed.erase(it);
    }

    void eraseFromNode(EventListener* listener) {
        Listeners* list = byNode.find(listener->node_);
        if (!list) return;
        auto pos = std::find_if(list->begin(), list->end(), [&](const Ref<EventListener>& r) { return r.get() == listener; });
        if (pos != list->end()) list->erase(pos);
        if (list->empty()) byNode.take(listener->node_);
    }

    // Walks a copy of the claimers, as a call-back may dispatch again and a new touch replaces
    // `claimed`. When the touch is over (`last`: ended, cancelled) its claimers leave `claimed`
    // before any call-back runs, so a touch begun from one of them keeps the claimers it gets.
    template <class Call> void deliverToClaimed(bool last, Call call) {
        std::vector<Ref<EventListenerTouchOneByOne>> local;
        auto& targets = depth == 0 ? claimedScratch : local;
        if (last) {
            targets.clear();
            targets.swap(claimed);
        } else {
            targets.assign(claimed.begin(), claimed.end());
        }
        ++depth;
        for (auto& l : targets)
            if (l->registered_ && l->enabled_ && !l->paused_) call(*l);
        --depth;
        targets.clear();
    }
};

EventDispatcher::EventDispatcher() : impl_(std::make_unique<Impl>()) {}

EventDispatcher::~EventDispatcher() {
    removeAllListeners();
}

void EventDispatcher::addListenerWithSceneGraphPriority(Ref<EventListener> listener, Node* node) {
    if (!listener || !node) {
        logWarning("EventDispatcher: a scene-graph listener needs a listener and a node");
        return;
    }
    if (listener->registered_) {
        logWarning("EventDispatcher: listener is already registered");
        return;
    }
    listener->registered_ = true;
    listener->node_ = node;
    listener->paused_ = !node->isRunning();
    listener->fixedPriority_ = 0;
    listener->arrival_ = impl_->nextArrival++;
    impl_->byNode.at(node).push_back(std::move(listener));
}

void EventDispatcher::addListenerWithFixedPriority(Ref<EventListener> listener, int priority) {
    if (!listener) {
        logWarning("EventDispatcher: null listener");
        return;
    }
    if (listener->registered_) {
        logWarning("EventDispatcher: listener is already registered");
        return;
    }
    listener->registered_ = true;
    listener->node_ = nullptr;
    listener->paused_ = false;
    listener->fixedPriority_ = priority;
    listener->arrival_ = impl_->nextArrival++;
    impl_->fixed.push_back(std::move(listener));
    impl_->fixedDirty = true;
}

void EventDispatcher::removeListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    // Keep it alive to the end of this call: the lists may hold its last reference.
    Ref<EventListener> keep(listener);
    if (listener->node_) impl_->eraseFromNode(listener);
    else impl_->eraseFixed(listener);
    impl_->unregister(*listener);
}

void EventDispatcher::removeListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    if (impl_->byNode.find(node)) {
        Listeners list = impl_->byNode.take(node);
        for (auto& l : list) impl_->unregister(*l);
    }
    if (recursive)
        for (const Ref<Node>& child : node->children()) removeListenersForTarget(child.get(), true);
}

void EventDispatcher::removeAllListeners() {
    Listeners all;
    all.swap(impl_->fixed);
    impl_->byNode.forEach([&](const Node*, Listeners& list) {
        for (auto& l : list) all.push_back(l);
    });
    impl_->byNode.clear();
    for (auto& l : all) impl_->unregister(*l);
    impl_->claimed.clear();
    impl_->touchActive = false;
}

void EventDispatcher::pauseListenersForTarget(Node* node) {
    if (Listeners* list = impl_->byNode.find(node))
        for (auto& l : *list) l->paused_ = true;
}

void EventDispatcher::resumeListenersForTarget(Node* node) {
    if (Listeners* list = impl_->byNode.find(node))
        for (auto& l : *list) l->paused_ = false;
}

void EventDispatcher::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // A finger that is down when touches go off is cancelled, so nobody waits for its end.
    if (!enabled && impl_->touchActive) touchCancelled(impl_->touch.location());
}

bool EventDispatcher::hasActiveTouch() const { return impl_->touchActive; }

void EventDispatcher::touchBegan(Vec2 point) {
    if (!enabled_) return;
    Impl& d = *impl_;
    // A new finger while the old one never lifted: the old one is over.
    if (d.touchActive) touchCancelled(d.touch.location());
    d.touch = Touch(d.nextTouchId++, point);
    d.touchActive = true;
    d.claimed.clear();

    Listeners local;
    Listeners& asked = d.depth == 0 ? d.scratch : local;
    d.order(EventListener::Type::TouchOneByOne, true, asked);
    ++d.depth;
    for (size_t i = 0; i < asked.size(); ++i) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(asked[i].get());
        if (!Impl::live(*l) || !l->onTouchBegan) continue;
        if (!l->onTouchBegan(d.touch) || !l->registered_) continue;
        d.claimed.emplace_back(l);
        if (l->swallowsTouches()) break;
    }
    --d.depth;
    asked.clear();
}

void EventDispatcher::touchMoved(Vec2 point) {
    if (!enabled_ || !impl_->touchActive) return;
    impl_->touch.moveTo(point);
    const Touch& t = impl_->touch;
    impl_->deliverToClaimed(false, [&](EventListenerTouchOneByOne& l) {
        if (l.onTouchMoved) l.onTouchMoved(t);
    });
}

void EventDispatcher::touchEnded(Vec2 point) {
    if (!enabled_ || !impl_->touchActive) return;
    impl_->touch.moveTo(point);
    impl_->touchActive = false;
    Touch t = impl_->touch;
    impl_->deliverToClaimed(true, [&](EventListenerTouchOneByOne& l) {
        if (l.onTouchEnded) l.onTouchEnded(t);
    });
}

void EventDispatcher::touchCancelled(Vec2 point) {
    if (!impl_->touchActive) return;
    impl_->touch.moveTo(point);
    impl_->touchActive = false;
    Touch t = impl_->touch;
    impl_->deliverToClaimed(true, [&](EventListenerTouchOneByOne& l) {
        if (l.onTouchCancelled) l.onTouchCancelled(t);
    });
}

void EventDispatcher::keyPressed(KeyCode key) {
    Listeners asked;
    impl_->order(EventListener::Type::Keyboard, false, asked);
    for (auto& r : asked) {
        auto* l = static_cast<EventListenerKeyboard*>(r.get());
        if (Impl::live(*l) && l->onKeyPressed) l->onKeyPressed(key);
    }
}

void EventDispatcher::keyReleased(KeyCode key) {
    Listeners asked;
    impl_->order(EventListener::Type::Keyboard, false, asked);
    for (auto& r : asked) {
        auto* l = static_cast<EventListenerKeyboard*>(r.get());
        if (Impl::live(*l) && l->onKeyReleased) l->onKeyReleased(key);
    }
}

} // namespace engine
