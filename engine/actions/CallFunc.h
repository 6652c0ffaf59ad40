#pragma once

#include "engine/actions/ActionInstant.h"

#include <functional>

namespace engine {

// Calls a function, with or without the node. The function may remove the node, stop its actions
// or start new ones: whatever it starts waits for the next frame.
class CallFunc : public ActionInstant {
public:
    static Ref<CallFunc> create(std::function<void()> fn);
    static Ref<CallFunc> create(std::function<void(Node*)> fn);
    Ref<Action> clone() const override;

protected:
    void execute() override;

private:
    CallFunc(std::function<void()> fn, std::function<void(Node*)> withNode)
        : fn_(std::move(fn)), withNode_(std::move(withNode)) {}
    std::function<void()> fn_;
    std::function<void(Node*)> withNode_;
};

} // namespace engine
