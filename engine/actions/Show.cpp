/*
 * Shows the target in one instant step; clones have no state to copy.
 */
#include "engine/actions/Show.h"

#include "engine/scene/Node.h"

namespace engine {

Ref<Show> Show::create() { return Ref<Show>(new Show()); }
Ref<Action> Show::clone() const { return create(); }
void Show::execute() { target_->setVisible(true); }

} // namespace engine
