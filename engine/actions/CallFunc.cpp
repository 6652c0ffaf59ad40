#include "engine/actions/CallFunc.h"

namespace engine {

Ref<CallFunc> CallFunc::create(std::function<void()> fn) { return Ref<CallFunc>(new CallFunc(std::move(fn), {})); }

Ref<CallFunc> CallFunc::create(std::function<void(Node*)> fn) {
    return Ref<CallFunc>(new CallFunc({}, std::move(fn)));
}

Ref<Action> CallFunc::clone() const { return Ref<CallFunc>(new CallFunc(fn_, withNode_)); }

void CallFunc::execute() {
    // The container running this keeps it alive while the function runs, even if the function
    // stops every action of the node.
    if (fn_) fn_();
    else if (withNode_) withNode_(target_);
}

} // namespace engine
