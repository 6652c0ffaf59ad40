#pragma once

#include "engine/actions/ActionInstant.h"
#include "engine/core/Vec2.h"

namespace engine {

// Puts the node at a position.
class Place : public ActionInstant {
public:
    static Ref<Place> create(Vec2 position);
    Ref<Action> clone() const override;

protected:
    void execute() override;

private:
    explicit Place(Vec2 p) : position_(p) {}
    Vec2 position_;
};

} // namespace engine
