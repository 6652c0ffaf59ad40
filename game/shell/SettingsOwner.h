#pragma once

namespace engine {
class Node;
}

namespace game {

// What the settings menu needs from the makeup screen that owns it, without including it: the final
// screen's switches and the bars to hide while the look is photographed.
class SettingsOwner {
public:
    virtual ~SettingsOwner() = default;

    // The screen's layer: the starlight and the photo frame are added to it.
    virtual engine::Node* ownerNode() = 0;
    virtual void showFinalScreen() = 0;
    virtual void showMakeupScreen() = 0;
    // The final screen's own camera handler.
    virtual void finalScreenCameraClicked() = 0;
    // Hides the side bar, the page strip and the bottom bar for a photo; showing brings back the side
    // bar, and the other two unless the dress-up stage is on.
    virtual void hideBarsForPhoto() = 0;
    virtual void showBarsAfterPhoto() = 0;
};

} // namespace game
