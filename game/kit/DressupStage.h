#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

#include <vector>

namespace game {

class GameLayer;
class MakeupNode;

// The dress-up stage as the makeup screen drives it, without the screen including the stage.
//
// The screen adds the stage at z 5 and then, in this order: setOwner, setItems, keepInSightX,
// initScreen, hides it,
// displaySubItems. While dress-up shows, enableDressupItems; when it ends (back to makeup, or on to
// the final stage), disableDressupItems. Moving on from dress-up, the screen stops the stage's
// actions (stopAllActions on the layer). After a scene pushed over the screen is popped, reloadTable.
//
// Some of the stage's pictures go into the owner, so that they sit among the owner's own pictures by
// depth; the final stage shows two of them, bubbleLayer and shell.
class DressupStage : public engine::Layer {
public:
    // The play screen that hosts the stage, not held; its settings menu is settings(). Before
    // initScreen.
    virtual void setOwner(GameLayer* owner) = 0;
    // The owner's items, in its order; the stage keeps its own copy of the list, one reference an
    // item. Before initScreen.
    virtual void setItems(std::vector<engine::Ref<MakeupNode>> items) = 0;
    // A screen x the stage's side bar leaves in sight when it is in (SideBar's keepInSightX): the
    // right of the mermaid's face. Before initScreen.
    virtual void keepInSightX(float x) = 0;
    // Builds the stage's pictures, once.
    virtual void initScreen() = 0;
    // Chooses the first category and leaves the stage inert until enableDressupItems.
    virtual void displaySubItems() = 0;
    // The category buttons and the thumbnail table take touches, and the backdrop shows; disable
    // undoes both, keeping the choice made.
    virtual void enableDressupItems() = 0;
    virtual void disableDressupItems() = 0;
    // Reloads the thumbnail table.
    virtual void reloadTable() = 0;
    // Pieces placed in the owner, built by initScreen (null before).
    virtual engine::Node* bubbleLayer() const = 0;
    virtual engine::Node* shell() const = 0;

protected:
    DressupStage() = default;
};

} // namespace game
