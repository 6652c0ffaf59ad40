#pragma once

#include "engine/core/Ref.h"

namespace engine {
class Node;
class RenderTexture;
class Sprite;
} // namespace engine

namespace game {

// The pictures that cover or copy the whole screen, as the camera buttons and the final stage
// make them.
class ScreenPicture {
public:
    // A picture stretched over the whole screen, centred on it.
    static engine::Ref<engine::Sprite> stretched(const char* path);
    // The running scene drawn into a new canvas the size of the screen; null when none can be made.
    static engine::Ref<engine::RenderTexture> ofRunningScene();
    // The camera's flash over `layer` at `z`: black fading in over 0.05 s, out over 0.1 s, then gone.
    static void flash(engine::Node* layer, int z);
};

} // namespace game
