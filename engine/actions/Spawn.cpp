/*
 * Drives several actions from one clock: each update turns the spawn's progress into seconds, then
 * into the progress of each unfinished part. The finished flags keep a part from being ended
 * twice, whether its own length, the spawn's end or stop() ends it.
 */
#include "engine/actions/Spawn.h"

#include "engine/core/FrameTime.h"

#include <algorithm>

namespace engine {

Ref<Spawn> Spawn::create(std::vector<Ref<FiniteTimeAction>> actions) {
    std::vector<Part> parts;
    parts.reserve(actions.size());
    float longest = 0;
    for (Ref<FiniteTimeAction>& a : actions) {
        if (!a) continue;
        // The duration must be read before the next line moves the action away.
        longest = std::max(longest, a->duration());
        parts.push_back({std::move(a), false});
    }
    return Ref<Spawn>(new Spawn(std::move(parts), longest));
}

Ref<Action> Spawn::clone() const {
    std::vector<Ref<FiniteTimeAction>> copies;
    copies.reserve(parts_.size());
    for (const Part& p : parts_) copies.push_back(refCast<FiniteTimeAction>(p.action->clone()));
    return create(std::move(copies));
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (Part& p : parts_) {
        p.finished = false;
        p.action->startWithTarget(target);
    }
}

void Spawn::update(float t) {
    const double now = t == 1 ? double(duration()) : double(t) * duration();
    for (Part& p : parts_) {
        if (!target_) return;  // a call-back stopped the spawn
        if (p.finished) continue;
        const double length = p.action->duration();
        // With parts of 1 s and 2 s, t = 0.75 is 1.5 s: the first gets 1 and stops, the second
        // gets 0.75.
        if (t >= 1 || FrameTime::reached(now, length)) {
            // Set before the update, because a call-back there may stop the spawn, and stop() then
            // skips this part.
            p.finished = true;
            p.action->update(1);
            if (!target_) return;
            p.action->stop();
        } else {
            p.action->update(float(now / length));
        }
    }
}

void Spawn::stop() {
    for (Part& p : parts_) {
        if (!p.finished && p.action->isRunning()) p.action->stop();
        p.finished = true;
    }
    ActionInterval::stop();
}

} // namespace engine
