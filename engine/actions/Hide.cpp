/*
 * Turns its target invisible in one go; copies carry no state.
 */
#include "engine/actions/Hide.h"

#include "engine/scene/Node.h"

namespace engine {

Ref<Hide> Hide::create() { return Ref<Hide>(new Hide()); }
Ref<Action> Hide::clone() const { return create(); }
void Hide::execute() { target_->setVisible(false); }

} // namespace engine
