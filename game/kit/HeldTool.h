#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

#include <cstdint>
#include <functional>

namespace engine {
class Node;
class Sprite;
} // namespace engine

namespace game {

// The tool under the finger: picked off its bar page (its shadow hidden, raised over the page's
// other children, dimmed while only touched), brightened when it is lifted, following the finger,
// and flying home when the finger lets go: at kHomeSpeed points a second, turning back upright,
// its shadow shown again when it lands.
//
// A flight belongs to its tool, not to the hand: once a tool flies home the hand is free for the
// next one, and the flying tool still brings back its own shadow when it lands.
class HeldTool {
public:
    static constexpr float kHomeSpeed = 1500;
    static constexpr float kUprightTurn = 0.3f;
    static constexpr uint8_t kDimmedOpacity = 220;

    HeldTool() = default;
    HeldTool(const HeldTool&) = delete;
    HeldTool& operator=(const HeldTool&) = delete;

    // Takes the tool: hides its shadow (none: no shadow), raises it to z `heldZ` in its page and
    // remembers where home is, in the page's points.
    void pick(engine::Sprite* tool, engine::Vec2 home, engine::Node* shadow, int heldZ);
    // Grey and a little see-through, while the finger only rests on it.
    void dim();
    // White and opaque again.
    void brighten();
    // The tool has been carried off the bar.
    void lift();
    // Moves the tool under a point of the screen.
    void follow(engine::Vec2 finger);
    // Lets go and sends the tool home; `landed` runs when it is there, after its shadow is back.
    void flyHome(std::function<void()> landed = {});
    // Lets go of the tool where it is, with no flight and its shadow left as it is.
    void drop();

    engine::Sprite* tool() const { return tool_; }
    bool isHeld() const { return tool_ != nullptr; }
    bool isLifted() const { return lifted_; }
    engine::Vec2 home() const { return home_; }

private:
    engine::Sprite* tool_ = nullptr;
    engine::Ref<engine::Node> shadow_;
    engine::Vec2 home_;
    bool lifted_ = false;
};

} // namespace game
