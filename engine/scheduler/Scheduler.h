#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Node;

// Timers and per-frame node updates. Targets are nodes, or any object's address for timers
// that belong to no node. Paused targets keep their timers but do not advance them.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = ~0u;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls target->update(dt) every frame, lower priority values first.
    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(Node* target);

    // Calls back every `interval` seconds (0: every frame) after `delay`, `repeat` + 1 times in all
    // (kRepeatForever: until unscheduled). Scheduling an existing key again replaces its timer
    // whole (call-back, timing, paused state; its time starts afresh), also from inside a call-back.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Runs the timers that are due, in the order they were scheduled.
    void updateTimers(float dt);
    // Calls update(dt) of every scheduled node.
    void updateNodes(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
