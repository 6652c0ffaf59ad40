/*
 * Gives a new layer the director's window size while an engine exists; without one the size is
 * left alone.
 */
#include "engine/scene/Layer.h"

#include "engine/Engine.h"
#include "engine/director/Director.h"

namespace engine {

Layer::Layer() {
    setIgnoreAnchor(true);
    setAnchorPoint({0.5f, 0.5f});
    if (Engine* e = Engine::currentOrNull()) setContentSize(e->director().winSize());
}

Ref<Layer> Layer::create() { return Ref<Layer>(new Layer()); }

} // namespace engine
