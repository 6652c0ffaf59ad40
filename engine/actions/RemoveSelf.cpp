/*
 * Detaches its target from the parent in one go, passing on the cleanup choice, which copies keep.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace engine {

Ref<RemoveSelf> RemoveSelf::create(bool cleanup) { return Ref<RemoveSelf>(new RemoveSelf(cleanup)); }
Ref<Action> RemoveSelf::clone() const { return create(cleanup_); }
void RemoveSelf::execute() { target_->removeFromParent(cleanup_); }

} // namespace engine
