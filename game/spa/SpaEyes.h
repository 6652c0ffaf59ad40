#pragma once

#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Action;
class Node;
class Sprite;
} // namespace engine

namespace game {

// The mermaid's eyes on the spa face: the still open eyes, the blinking eyes over them (a blink
// every 2 s), and the closed eyes shown while a tool works near the face. The face owns the three
// pictures; this keeps the blink so that opening the eyes starts it again.
class SpaEyes {
public:
    static constexpr int kStillZ = 5;
    static constexpr int kClosedZ = 6;

    // Adds the still and blinking eyes of `character` to the face and starts the blink.
    void addOpenEyes(engine::Node* face, int character);
    // Adds the closed eyes, hidden.
    void addClosedEyes(engine::Node* face, int character);

    // Stops the blink on the resting open picture and shows the closed eyes.
    void close();
    // When the eyes are closed: hides the closed eyes and starts the blink again.
    void open();
    // Stops the blink and shuts the eyes for a moment; the blink stays stopped until the next
    // close and open.
    void wink(float seconds);

    bool isClosed() const;
    engine::Sprite* blinkingEyes() const { return blinking_; }
    engine::Sprite* closedEyes() const { return closed_; }
    engine::Action* blinkAction() const { return blink_.get(); }
    const std::string& restingPicture() const { return resting_; }

private:
    void stopBlink();

    engine::Sprite* blinking_ = nullptr;
    engine::Sprite* closed_ = nullptr;
    engine::Ref<engine::Action> blink_;
    std::string resting_;
};

} // namespace game
