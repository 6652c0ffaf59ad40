#include "engine/scheduler/Scheduler.h"

#include "engine/core/FrameTime.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

struct Timer {
    Scheduler::Callback callback;
    const void* target = nullptr;
    std::string key;
    float interval = 0;
    unsigned repeat = 0;
    float delay = 0;
    double elapsed = 0;
    unsigned timesRun = 0;
    bool waitingForDelay = false;
    bool paused = false;
    bool removed = false;
};

struct UpdateEntry {
    Node* target = nullptr;
    int priority = 0;
    uint64_t order = 0;
    bool paused = false;
    bool removed = false;
};

bool runsBefore(const UpdateEntry& a, const UpdateEntry& b) {
    return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
}

} // namespace

struct Scheduler::Impl {
    // Timers in the order they were scheduled; a removed one is marked and swept after the tick, so a
    // call-back may unschedule itself (its function object lives until the sweep).
    std::vector<std::unique_ptr<Timer>> timers;
    std::vector<UpdateEntry> updates;  // sorted by priority, then arrival
    std::vector<UpdateEntry> pendingUpdates;  // scheduled while the updates run
    std::vector<std::unique_ptr<Timer>> dead;
    // How many live timers and updates each target has: pausing and unscheduling a target with
    // nothing scheduled (most nodes entering and leaving a scene) returns at once.
    std::unordered_map<const void*, unsigned> scheduledCount;
    uint64_t nextOrder = 0;
    bool timersRunning = false;
    bool updatesRunning = false;
    bool sweeping = false;
    bool dirty = false;

    void counted(const void* target) { ++scheduledCount[target]; }
    void uncounted(const void* target) {
        auto it = scheduledCount.find(target);
        if (it != scheduledCount.end() && --it->second == 0) scheduledCount.erase(it);
    }
    bool hasAnything(const void* target) const { return scheduledCount.count(target) != 0; }

    Timer* findTimer(const std::string& key, const void* target) const {
        for (const std::unique_ptr<Timer>& t : timers)
            if (!t->removed && t->target == target && t->key == key) return t.get();
        return nullptr;
    }

    UpdateEntry* findUpdate(const Node* target) {
        for (UpdateEntry& u : updates)
            if (!u.removed && u.target == target) return &u;
        for (UpdateEntry& u : pendingUpdates)
            if (!u.removed && u.target == target) return &u;
        return nullptr;
    }

    void removeTimer(Timer& t) {
        if (t.removed) return;
        t.removed = true;
        dirty = true;
        uncounted(t.target);
    }

    void removeUpdate(UpdateEntry& u) {
        if (u.removed) return;
        u.removed = true;
        dirty = true;
        uncounted(u.target);
    }

    void insertUpdate(const UpdateEntry& u) {
        updates.insert(std::upper_bound(updates.begin(), updates.end(), u, runsBefore), u);
    }

    void sweep() {
        if (timersRunning || updatesRunning || sweeping) return;
        sweeping = true;
        while (dirty) {
            dirty = false;
            for (std::unique_ptr<Timer>& t : timers)
                if (t->removed) dead.push_back(std::move(t));
            std::erase_if(timers, [](const std::unique_ptr<Timer>& t) { return !t; });
            std::erase_if(updates, [](const UpdateEntry& u) { return u.removed; });
            // Dropping a call-back may release the last hold on a node, whose destructor unschedules:
            // that only marks, and the loop goes round again.
            for (std::unique_ptr<Timer>& t : dead) t.reset();
            dead.clear();
        }
        sweeping = false;
    }

    void runTimer(Timer& t, float dt) {
        t.elapsed += dt;
        for (;;) {
            const double due = t.waitingForDelay ? double(t.delay) : double(t.interval);
            // So 30 steps of 1/60 s reach a 0.5 s timer in the 30th frame whatever the rounding.
            if (!FrameTime::reached(t.elapsed, due)) return;
            if (due > 0) {
                t.elapsed = std::max(0.0, t.elapsed - due);
            } else {
                t.elapsed = 0;
            }
            t.waitingForDelay = false;
            ++t.timesRun;
            if (t.repeat != kRepeatForever && t.timesRun > t.repeat) removeTimer(t);
            // The call-back gets the time it covers: the interval, or the frame for per-frame timers.
            t.callback(due > 0 ? float(due) : dt);
            // Per-frame timers run once a frame; interval timers catch up on a long frame.
            if (t.removed || t.paused || t.interval <= 0) return;
        }
    }
};

Scheduler::Scheduler() : impl_(std::make_unique<Impl>()) {}

Scheduler::~Scheduler() {
    unscheduleAll();
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
    if (!target) return;
    Impl& m = *impl_;
    if (UpdateEntry* existing = m.findUpdate(target)) {
        if (existing->priority == priority) return;
        // A new priority is a new place in the order: take it out and schedule afresh.
        paused = existing->paused;
        m.removeUpdate(*existing);
    }
    UpdateEntry u{target, priority, m.nextOrder++, paused, false};
    m.counted(target);
    if (m.updatesRunning) m.pendingUpdates.push_back(u);
    else m.insertUpdate(u);
    m.sweep();
}

void Scheduler::unscheduleUpdate(Node* target) {
    Impl& m = *impl_;
    if (!m.hasAnything(target)) return;
    if (UpdateEntry* u = m.findUpdate(target)) m.removeUpdate(*u);
    m.sweep();
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (!callback) return;
    Impl& m = *impl_;
    interval = std::max(0.0f, interval);
    // The key's earlier timer, if any, goes whole: only a mark, so it may be the one running now.
    if (Timer* existing = m.findTimer(key, target)) m.removeTimer(*existing);
    auto t = std::make_unique<Timer>();
    t->callback = std::move(callback);
    t->target = target;
    t->key = key;
    t->interval = interval;
    t->repeat = repeat;
    t->delay = std::max(0.0f, delay);
    t->waitingForDelay = t->delay > 0;
    t->paused = paused;
    m.counted(target);
    // Appended past the end the running tick took, so a timer scheduled by a call-back waits a frame.
    m.timers.push_back(std::move(t));
    m.sweep();
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    Impl& m = *impl_;
    if (Timer* t = m.findTimer(key, target)) m.removeTimer(*t);
    m.sweep();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return impl_->findTimer(key, target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    Impl& m = *impl_;
    if (!m.hasAnything(target)) return;
    for (std::unique_ptr<Timer>& t : m.timers)
        if (t->target == target) m.removeTimer(*t);
    for (UpdateEntry& u : m.updates)
        if (u.target == target) m.removeUpdate(u);
    for (UpdateEntry& u : m.pendingUpdates)
        if (u.target == target) m.removeUpdate(u);
    m.sweep();
}

void Scheduler::unscheduleAll() {
    Impl& m = *impl_;
    for (std::unique_ptr<Timer>& t : m.timers) m.removeTimer(*t);
    for (UpdateEntry& u : m.updates) m.removeUpdate(u);
    for (UpdateEntry& u : m.pendingUpdates) m.removeUpdate(u);
    m.sweep();
}

void Scheduler::pauseTarget(const void* target) {
    Impl& m = *impl_;
    if (!m.hasAnything(target)) return;
    for (std::unique_ptr<Timer>& t : m.timers)
        if (t->target == target) t->paused = true;
    for (UpdateEntry& u : m.updates)
        if (u.target == target) u.paused = true;
    for (UpdateEntry& u : m.pendingUpdates)
        if (u.target == target) u.paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    Impl& m = *impl_;
    if (!m.hasAnything(target)) return;
    for (std::unique_ptr<Timer>& t : m.timers)
        if (t->target == target) t->paused = false;
    for (UpdateEntry& u : m.updates)
        if (u.target == target) u.paused = false;
    for (UpdateEntry& u : m.pendingUpdates)
        if (u.target == target) u.paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    const Impl& m = *impl_;
    if (!m.hasAnything(target)) return false;
    for (const std::unique_ptr<Timer>& t : m.timers)
        if (!t->removed && t->target == target) return t->paused;
    for (const UpdateEntry& u : m.updates)
        if (!u.removed && u.target == target) return u.paused;
    for (const UpdateEntry& u : m.pendingUpdates)
        if (!u.removed && u.target == target) return u.paused;
    return false;
}

void Scheduler::updateTimers(float dt) {
    Impl& m = *impl_;
    const bool outer = !m.timersRunning;
    m.timersRunning = true;
    const size_t count = m.timers.size();
    for (size_t i = 0; i < count; ++i) {
        Timer& t = *m.timers[i];
        if (!t.removed && !t.paused) m.runTimer(t, dt);
    }
    if (outer) {
        m.timersRunning = false;
        m.sweep();
    }
}

void Scheduler::updateNodes(float dt) {
    Impl& m = *impl_;
    if (m.updatesRunning) return;
    m.updatesRunning = true;
    // The list does not change shape during the loop: additions wait in pendingUpdates and removals
    // are marks.
    for (size_t i = 0; i < m.updates.size(); ++i) {
        UpdateEntry& u = m.updates[i];
        if (!u.removed && !u.paused) u.target->update(dt);
    }
    m.updatesRunning = false;
    for (const UpdateEntry& u : m.pendingUpdates)
        if (!u.removed) m.insertUpdate(u);
    m.pendingUpdates.clear();
    m.sweep();
}

} // namespace engine
