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
    // What the next sweep has to look at: one entry (a removal between ticks, the common case when a
    // scene full of nodes is cleaned up), or all of them.
    TargetEntry* dirtyEntry = nullptr;
    bool dirtyAll = false;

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

    void markDirty(TargetEntry& e) {
        if (ticking || (dirtyEntry && dirtyEntry != &e)) dirtyAll = true;
        else dirtyEntry = &e;
    }

    // Takes the action out of its slot and stops it. The caller's tick may still be inside its step,
    // which holds its own reference.
    void detach(TargetEntry& e, size_t index) {
        Ref<Action> action = std::move(e.actions[index]);
        e.actions[index] = nullptr;
        --e.live;
        markDirty(e);
        action->stop();
    }

    // Drops an entry's null slots; an entry left without actions gives up its node and goes spare.
    void compact(std::unique_ptr<TargetEntry>& e) {
        std::erase_if(e->actions, [](const Ref<Action>& a) { return !a; });
        if (!e->actions.empty()) return;
        byTarget.erase(e->target.get());
        releasing.push_back(std::move(e->target));
        e->target = nullptr;
        spare.push_back(std::move(e));
    }

    // Releasing a node may destroy it, and its destructor may call back in, so nodes are released
    // only once the lists are consistent; what the call-backs mark is swept in the next round.
    void sweep() {
        if (ticking || sweeping) return;
        sweeping = true;
        while (dirtyAll || dirtyEntry) {
            if (dirtyAll) {
                for (std::unique_ptr<TargetEntry>& e : entries) compact(e);
                std::erase_if(entries, [](const std::unique_ptr<TargetEntry>& e) { return !e; });
            } else {
                auto it = std::find_if(entries.begin(), entries.end(),
                                       [this](const std::unique_ptr<TargetEntry>& e) { return e.get() == dirtyEntry; });
                if (it != entries.end()) {
                    compact(*it);
                    if (!*it) entries.erase(it);
                }
            }
            dirtyAll = false;
            dirtyEntry = nullptr;
            for (size_t i = 0; i < releasing.size(); ++i) releasing[i] = nullptr;
            releasing.clear();
        }
        sweeping = false;
    }
};

ActionManager::ActionManager() : impl_(std::make_unique<Impl>()) {}

ActionManager::~ActionManager() {
    removeAllActions();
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
