#pragma once

#include "engine/core/Color4B.h"

namespace engine {

// One vertex as the standard shaders take it: position (attribute 0), colour (1), texture
// coordinate (2). Colours are premultiplied: a node at opacity o sends (r·o, g·o, b·o, o).
struct Vertex {
    float x = 0, y = 0;
    Color4B color;
    float u = 0, v = 0;
};

// A textured quad as four corners; drawn as two triangles (bl, br, tl) and (br, tr, tl).
struct QuadVertices {
    Vertex bl, br, tl, tr;
};

} // namespace engine
