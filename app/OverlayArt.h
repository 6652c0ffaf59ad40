#pragma once

#include "engine/core/Color3B.h"
#include "engine/core/Ref.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <string>

namespace app {

// The look shared by what the desktop draws over the running game (the message box, the
// grown-ups' gate): the palette's pearl sheet, water-deep text and coral buttons, the dimmed
// screen behind them, and sprites of pictures drawn on the CPU.
class OverlayArt {
public:
    static constexpr engine::Color3B kPearl{255, 243, 230};
    static constexpr engine::Color3B kPearlDeep{205, 184, 166};
    static constexpr engine::Color3B kWaterDeep{14, 90, 110};
    static constexpr engine::Color3B kCoral{255, 127, 142};
    static constexpr engine::Color3B kCoralDeep{196, 71, 92};
    static constexpr engine::Color3B kCoralDarker{150, 48, 68};

    // Window points per design point (the 640 by 960 canvas), never below a quarter.
    static float scale(engine::Size window);
    // A root node the size of the window with the dimmed screen over the whole of it.
    static engine::Ref<engine::Node> dimmedScreen(const std::string& name, engine::Size window);
    static engine::Ref<engine::Sprite> picture(engine::Texture* texture, engine::Vec2 centre);
    // The pearl sheet with its rounded corners and outline.
    static engine::Ref<engine::Texture> sheet(int width, int height, float scale);
    // A rounded button with a centred white label (a pill when the radius is half the height).
    static engine::Ref<engine::Sprite> button(int width, int height, float radius, const std::string& label,
                                              int labelPixels, engine::Color3B fill, engine::Color3B outline,
                                              float scale, engine::Vec2 centre);
};

} // namespace app
