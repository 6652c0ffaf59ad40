#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Takes the node out of its parent, by default with cleanup, which stops this action and every
// other one on the node. The node itself lives to the end of the frame.
class RemoveSelf : public ActionInstant {
public:
    static Ref<RemoveSelf> create(bool cleanup = true);
    Ref<Action> clone() const override;

protected:
    void execute() override;

private:
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    bool cleanup_;
};

} // namespace engine
