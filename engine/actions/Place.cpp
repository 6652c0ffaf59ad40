/*
 * Sets its target's position in one go, dropping whatever position the node had before.
 */
#include "engine/actions/Place.h"

#include "engine/scene/Node.h"

namespace engine {

Ref<Place> Place::create(Vec2 position) { return Ref<Place>(new Place(position)); }
Ref<Action> Place::clone() const { return create(position_); }
void Place::execute() { target_->setPosition(position_); }

} // namespace engine
