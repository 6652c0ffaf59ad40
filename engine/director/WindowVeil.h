#pragma once

#include "engine/core/Color3B.h"
#include "engine/core/Size.h"

namespace engine {

class Renderer;

// A plain quad over the whole window in `color` at `opacity` (0 to 1), premultiplied like every
// other draw. Nothing is drawn at opacity 0.
void drawWindowVeil(Renderer& renderer, Size windowSize, Color3B color, float opacity);

} // namespace engine
