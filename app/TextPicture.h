#pragma once

#include "engine/core/Color3B.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

#include <string>

namespace app {

// Text drawn into a texture with SDL_ttf in DejaVu Sans Bold, the game's one font, centred line by
// line and wrapped to a width. Null (with one log line for a missing font) when nothing can be drawn.
class TextPicture {
public:
    static engine::Ref<engine::Texture> render(const std::string& text, int pixelSize, engine::Color3B color,
                                               int wrapWidth);
    // The font file used, or empty when none of the known places has it.
    static const std::string& fontPath();
};

} // namespace app
