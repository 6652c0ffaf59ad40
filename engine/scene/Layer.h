#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A full-window container: the window's size, at the origin, its anchor ignored. Does not cascade
// opacity or colour.
class Layer : public Node {
public:
    static Ref<Layer> create();
    const char* typeName() const override { return "Layer"; }

protected:
    Layer();
};

} // namespace engine
