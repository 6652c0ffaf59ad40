#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Makes the node visible.
class Show : public ActionInstant {
public:
    static Ref<Show> create();
    Ref<Action> clone() const override;

protected:
    void execute() override;
};

} // namespace engine
