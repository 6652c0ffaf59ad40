#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// One node's actions. A removed action leaves a null slot, swept once no tick is running, so the tick
// can walk the list by index while call-backs remove and add.
struct TargetEntry {
    Ref<Node> target;  // keeps the node alive while it has actions
    std::vector<Ref<Action>> actions;
    size_t live = 0;
    bool paused = false;
};

} // namespace

struct ActionManager::Impl {
    std::vector<std::unique_ptr<TargetEntry>> entries;  // in order of first action
    std::unordered_map<const Node*, TargetEntry*> byTarget;
    // Emptied entries kept for reuse, with their list capacity, so a node that runs action after
    // action does not allocate each time.
    std::vector<std::unique_ptr<TargetEntry>> spare;
    std::vector<Ref<Node>> releasing;
    bool ticking = false;
    bool sweeping = false;
    bool dirty = false;

    TargetEntry* find(const Node* target) const {
        auto it = byTarget.find(target);
        return it == byTarget.end() ? nullptr : it->second;
    }

    TargetEntry* findOrCreate(Node* target, bool paused) {
        if (TargetEntry* e = find(target)) return e;
        std::unique_ptr<TargetEntry> e;
        if (!spare.empty()) {
            e = std::move(spare.back());
            spare.pop_back();
        } else {
            e = std::make_unique<TargetEntry>();
        }
        e->target = target;
        e->paused = paused;
        e->live = 0;
        TargetEntry* raw = e.get();
        entries.push_back(std::move(e));
        byTarget.emplace(target, raw);
        return raw;
    }

    // Takes the action out of its slot and stops it. The caller's tick may still be inside its step,
    // which holds its own reference.
    void detach(TargetEntry& e, size_t index) {
        Ref<Action> action = std::move(e.actions[index]);
        e.actions[index] = nullptr;
        --e.live;
        dirty = true;
        action->stop();
    }

    // Drops the null slots and the entries left without actions. Releasing a node may destroy it,
    // and its destructor may call back in, so nodes are released after the lists are consistent.
    void sweep() {
        if (ticking || sweeping) return;
        sweeping = true;
        while (dirty) {
            dirty = false;
            for (std::unique_ptr<TargetEntry>& e : entries) {
                std::erase_if(e->actions, [](const Ref<Action>& a) { return !a; });
                if (e->actions.empty()) {
                    byTarget.erase(e->target.get());
                    releasing.push_back(std::move(e->target));
                    e->target = nullptr;
                    spare.push_back(std::move(e));
                }
            }
            std::erase_if(entries, [](const std::unique_ptr<TargetEntry>& e) { return !e; });
            // The lists are consistent again; a destructor calling back in only marks more work.
            for (size_t i = 0; i < releasing.size(); ++i) releasing[i] = nullptr;
            releasing.clear();
        }
        sweeping = false;
    }
};

ActionManager::ActionManager() : impl_(new Impl) {}

ActionManager::~ActionManager() {
    removeAllActions();
    delete impl_;
}

void ActionManager::addAction(Ref<Action> action, Node* target, bool paused) {
    if (!action || !target) return;
    if (action->isRunning()) {
        logWarning("ActionManager: an action can run on one node at a time; clone it for another");
        return;
    }
    TargetEntry* e = impl_->findOrCreate(target, paused);
    Action* raw = action.get();
    e->actions.push_back(std::move(action));
    ++e->live;
    raw->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->target()) return;
    TargetEntry* e = impl_->find(action->target());
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i].get() == action) {
            impl_->detach(*e, i);
            break;
        }
    }
    impl_->sweep();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    TargetEntry* e = impl_->find(target);
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i] && e->actions[i]->tag() == tag) {
            impl_->detach(*e, i);
            break;
        }
    }
    impl_->sweep();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    TargetEntry* e = impl_->find(target);
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i)
        if (e->actions[i]) impl_->detach(*e, i);
    impl_->sweep();
}

void ActionManager::removeAllActions() {
    for (size_t n = 0; n < impl_->entries.size(); ++n) {
        TargetEntry* e = impl_->entries[n].get();
        for (size_t i = 0; i < e->actions.size(); ++i)
            if (e->actions[i]) impl_->detach(*e, i);
    }
    impl_->sweep();
}

Action* ActionManager::actionByTag(int tag, const Node* target) const {
    if (const TargetEntry* e = impl_->find(target))
        for (const Ref<Action>& a : e->actions)
            if (a && a->tag() == tag) return a.get();
    return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    const TargetEntry* e = impl_->find(target);
    return e ? e->live : 0;
}

void ActionManager::pauseTarget(Node* target) {
    if (TargetEntry* e = impl_->find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (TargetEntry* e = impl_->find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const TargetEntry* e = impl_->find(target);
    return e && e->paused;
}

size_t ActionManager::numberOfTargets() const { return impl_->byTarget.size(); }

void ActionManager::update(float dt) {
    Impl& m = *impl_;
    const bool outerTick = !m.ticking;
    m.ticking = true;
    // Both ends are taken before the loops: what a call-back adds waits for the next frame.
    const size_t entryCount = m.entries.size();
    for (size_t n = 0; n < entryCount; ++n) {
        TargetEntry* e = m.entries[n].get();
        const size_t actionCount = e->actions.size();
        for (size_t i = 0; i < actionCount && !e->paused; ++i) {
            if (!e->actions[i]) continue;
            Ref<Action> action = e->actions[i];  // alive through its own step, whatever it removes
            action->step(dt);
            if (e->actions[i].get() == action.get() && action->isDone()) m.detach(*e, i);
        }
    }
    if (outerTick) {
        m.ticking = false;
        m.sweep();
    }
}

} // namespace engine
