#pragma once

#include "engine/core/Vec2.h"

namespace engine {

// One finger on the screen, in window points (origin bottom left). The dispatcher updates it as the
// finger moves; listeners read it during their call-backs.
class Touch {
public:
    Touch() = default;
    Touch(int id, Vec2 point) : id_(id), location_(point), previous_(point), start_(point) {}

    int id() const { return id_; }
    Vec2 location() const { return location_; }
    Vec2 previousLocation() const { return previous_; }
    Vec2 startLocation() const { return start_; }
    // Movement since the previous event of this touch.
    Vec2 delta() const { return location_ - previous_; }

    void moveTo(Vec2 point) {
        previous_ = location_;
        location_ = point;
    }

private:
    int id_ = 0;
    Vec2 location_, previous_, start_;
};

} // namespace engine
