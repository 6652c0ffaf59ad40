#pragma once

#include "engine/scene/Layer.h"

namespace game {

class GameLayer;

// The final stage as the makeup screen drives it, without the screen including the stage.
//
// The screen adds the stage at z 9, calls initLayer with itself and hides it; when the player moves
// on from dress-up it shows the stage and calls enableScreen. While the stored "Scene" is
// "FinalScene", the settings menu's camera calls cameraButtonClicked.
class FinalStage : public engine::Layer {
public:
    // The play screen that hosts the stage, not held: pieces are added to it, and its settings menu
    // (settings()) is hidden while a photo is taken and shown. Once, before the stage is hidden.
    virtual void initLayer(GameLayer* owner) = 0;
    // The final stage starts: its buttons take touches.
    virtual void enableScreen() = 0;
    // Takes and shows the photo.
    virtual void cameraButtonClicked() = 0;

protected:
    FinalStage() = default;
};

} // namespace game
