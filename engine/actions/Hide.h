#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Hides the node (and its subtree).
class Hide : public ActionInstant {
public:
    static Ref<Hide> create();
    Ref<Action> clone() const override;

protected:
    void execute() override;
};

} // namespace engine
