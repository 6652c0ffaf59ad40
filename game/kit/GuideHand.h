#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/input/EventListenerTouchOneByOne.h"

#include <functional>
#include <string>

namespace engine {
class Node;
class Sprite;
} // namespace engine

namespace game {

// A friendly hand that shows a young player the next gesture: a swipe (the finger sliding from one
// point to another), a tap, or a drag (the hand carrying a picture of a tool from the tool's place to
// where it works, and rubbing there), played over and over until the player touches the screen.
//
// The screen tells what the next gesture is at any moment (nextGesture, which may answer none);
// the hand asks it when nothing has been touched for kIdleWait seconds, and when the screen calls
// showSoon (a page's work is done). Any touch on the screen hides the hand at once; the wait starts
// again when the finger lifts. Everything is timed by the scheduler, so by the virtual clock.
//
// Like the page bar it is a helper of the screen, not a node: its node ("guideHand", the picture
// "guideHandPicture") is the screen's child.
class GuideHand {
public:
    static constexpr float kIdleWait = 6.0f;
    // From a page's work done to the hand.
    static constexpr float kDonePause = 1.0f;
    static constexpr float kSwipeTime = 1.0f;
    static constexpr float kTapTime = 0.3f;
    static constexpr int kZ = 25;
    static constexpr const char* kPicture = "SpaScene/helphand.png";

    struct Gesture {
        enum class Kind { None, Swipe, Tap, Drag };
        Kind kind = Kind::None;
        // In the screen's points; a tap uses `from` alone.
        engine::Vec2 from;
        engine::Vec2 to;
        // A drag: the tool's picture and its scale on the screen, and how far the hand rubs to
        // either side of `to` once there (none: it presses where it lands).
        std::string toolPicture;
        float toolScale = 1;
        engine::Vec2 rub;

        static Gesture none() { return {}; }
        static Gesture swipe(engine::Vec2 from, engine::Vec2 to) { return {Kind::Swipe, from, to, {}, 1, {}}; }
        static Gesture tap(engine::Vec2 at) { return {Kind::Tap, at, at, {}, 1, {}}; }
        // The tool (a sprite somewhere in `screen`) carried from its centre to `to`, in the points
        // of `screen`, rubbing `rub` to either side there; none without a tool in sight.
        static Gesture drag(const engine::Sprite* tool, engine::Vec2 to, const engine::Node* screen,
                            engine::Vec2 rub = {});
        // A tap on the centre of a node's box, in the points of `screen` (none without a node).
        static Gesture tapOn(const engine::Node* target, const engine::Node* screen);
        // A tap on a menu's first button while the menu shows, else none.
        static Gesture tapOnShownMenu(const engine::Node* menu, const engine::Node* screen);
        // The swipe that turns the bottom bar (PageBar) to the next page: right to left over it.
        static Gesture nextPageSwipe();

        bool shows() const { return kind != Kind::None; }
    };

    GuideHand() = default;
    // Its timers and listener call back into it, so it stays where it was built.
    GuideHand(const GuideHand&) = delete;
    GuideHand& operator=(const GuideHand&) = delete;

    // Adds the hand to the screen at z (hidden) and listens to the screen's touches. Nothing is
    // shown before start().
    void build(engine::Node* screen, int z = kZ);
    // Starts waiting for the player to stay idle (as the screen begins to take touches).
    void start();
    // Hides the hand and waits no more, until start().
    void stop();
    // Shows the next gesture after `delay` seconds, unless a touch comes first.
    void showSoon(float delay = kDonePause);

    std::function<Gesture()> nextGesture;

    bool isShowing() const;
    engine::Node* node() const { return node_; }
    engine::Sprite* picture() const { return picture_; }
    // The tool a drag carries ("guideHandTool", under the hand), hidden for the other gestures.
    engine::Sprite* toolPicture() const { return tool_; }

private:
    void waitForIdle();
    void cancelTimers();
    void hide();
    void show();
    void play(const Gesture& gesture);
    void playDrag(const Gesture& gesture);

    engine::Node* node_ = nullptr;
    engine::Sprite* picture_ = nullptr;
    engine::Sprite* tool_ = nullptr;
    engine::Ref<engine::EventListenerTouchOneByOne> listener_;
    float scale_ = 1;
    bool started_ = false;
    bool fingerDown_ = false;
};

} // namespace game
