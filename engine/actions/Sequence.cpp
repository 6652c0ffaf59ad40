#include "engine/actions/Sequence.h"

#include "engine/core/FrameTime.h"

#include <algorithm>

namespace engine {

Ref<Sequence> Sequence::create(std::vector<Ref<FiniteTimeAction>> actions) {
    std::vector<Part> parts;
    parts.reserve(actions.size());
    double at = 0;
    for (Ref<FiniteTimeAction>& a : actions) {
        if (!a) continue;
        double d = a->duration();
        parts.push_back({std::move(a), at, at + d});
        at += d;
    }
    return Ref<Sequence>(new Sequence(std::move(parts), float(at)));
}

Ref<Action> Sequence::clone() const {
    std::vector<Ref<FiniteTimeAction>> copies;
    copies.reserve(parts_.size());
    for (const Part& p : parts_) copies.push_back(refCast<FiniteTimeAction>(p.action->clone()));
    return create(std::move(copies));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float t) {
    if (parts_.empty()) return;
    const double total = duration();
    const double now = t == 1 ? total : double(t) * total;
    // Every call into a part may run a call-back that stops this sequence: target_ then goes null.
    while (target_) {
        Part& part = parts_[current_];
        if (!currentStarted_) {
            currentStarted_ = true;
            part.action->startWithTarget(target_);
            if (!target_) return;
        }
        const bool last = current_ + 1 == parts_.size();
        const bool reachedEnd = t >= 1 || FrameTime::reached(now, part.end);
        if (reachedEnd && !last) {
            part.action->update(1);
            if (!target_) return;
            part.action->stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        const double length = part.end - part.start;
        // The last part ends on exactly 1, unless an ease carries the whole sequence past its end.
        float local = 1;
        if (length > 0 && (!reachedEnd || t > 1)) local = float((now - part.start) / length);
        // Only the first part sees an ease's undershoot; later ones never run backwards past their start.
        if (current_ > 0) local = std::max(local, 0.0f);
        part.action->update(local);
        return;
    }
}

void Sequence::stop() {
    if (currentStarted_ && current_ < parts_.size() && parts_[current_].action->isRunning())
        parts_[current_].action->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

} // namespace engine
