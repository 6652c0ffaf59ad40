#pragma once

#include "engine/core/Color3B.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace app {

// A rounded rectangle with an outline, drawn on the CPU with smooth edges: the message box's sheet
// and its OK button (a pill when the radius is half the height).
class RoundedPanel {
public:
    static engine::Ref<engine::Texture> render(int width, int height, float radius, engine::Color3B fill,
                                               engine::Color3B outline, float outlineWidth);
};

} // namespace app
