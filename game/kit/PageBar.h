#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

#include <functional>
#include <vector>

namespace engine {
class Node;
class Sprite;
} // namespace engine

namespace game {

// The bottom bar of a play screen: the bar picture, a strip of pages side by side (page k stands
// k - 1 screen widths right of page 1; each page is a transparent frame of the bar's size whose
// children are the tools), and one dot a page under it, white for the page shown.
//
// The finger drags the strip while a swipe runs; letting go 60 design points or more away from
// where the swipe began turns the page that way, anything less slides the strip back. Neither end
// lets the strip be dragged past it. A page slide runs alone: while it runs no second one starts
// and no snap back cuts it short. The screen decides what a page change does around the slide:
//
//     if (!pages.canTurn(+1)) return;   // a slide runs, or this is the last page
//     ...leave the page...
//     pages.turn(+1);                   // slides, plays the swipe sound; onLanded when it stops
//
// The bar is a helper of the screen, not a node: its nodes are the screen's children, so the
// screen's tree (and its dump) shows the bar picture, the strip and the dots directly.
class PageBar {
public:
    // Design points a swipe must travel to turn the page.
    static constexpr float kSwipeDistance = 60;
    // Seconds.
    static constexpr float kEntrySlide = 1.2f;
    static constexpr float kPageSlide = 0.27f;
    static constexpr float kSnapBack = 0.3f;
    static constexpr int kZ = 10;
    static constexpr int kDotZ = 15;
    static constexpr const char* kPicture = "MakeupScene/bottombar.png";
    static constexpr const char* kSwipeSound = "mfx/bottombarswiping.mp3";

    struct Layout {
        int pageCount = 7;
        // The design x of the first dot's centre; the dots stand 35 points apart at y 15.
        float firstDotX = 215;
    };

    PageBar() = default;
    // The bar's actions call back into it, so it stays where it was built.
    PageBar(const PageBar&) = delete;
    PageBar& operator=(const PageBar&) = delete;

    // Adds the bar picture ("bottomBar") and the strip ("pageStrip", pages "page1"...) to the
    // screen at z 10 and the dots ("pageDot1"...) to `dotParent` (the screen when none) at z 15.
    // The strip waits off screen, the next-to-last page where page 1 belongs, for slideIn.
    void build(engine::Node* screen, Layout layout, engine::Node* dotParent = nullptr);
    // The entry: the strip slides to page 1 in kEntrySlide seconds, then `landed` runs.
    void slideIn(std::function<void()> landed);

    // --- Pages.
    int pageCount() const { return int(pages_.size()); }
    int current() const { return current_; }
    int previous() const { return previous_; }
    engine::Node* currentPage() const { return page(current_); }
    // Page 1 to pageCount, or null.
    engine::Node* page(int number) const;
    engine::Sprite* dot(int number) const;
    engine::Node* strip() const { return strip_; }
    engine::Node* barPicture() const { return barPicture_; }
    // Whether the page `step` pages away may be slid to now.
    bool canTurn(int step) const;
    // Starts the slide to the page `step` pages away (a no-op when canTurn refuses it). When it
    // lands, the dots follow and onLanded runs.
    void turn(int step);
    bool isSwitching() const { return switching_; }
    // Puts a page in sight at once, with no slide and no dots changed.
    void showPage(int number);
    std::function<void()> onLanded;

    // --- Swipes, in the screen's points.
    // Whether the finger is on the page shown.
    bool isOnCurrentPage(engine::Vec2 finger) const;
    void swipeStart(engine::Vec2 finger);
    // The strip follows the finger, except past either end.
    void swipeMove(engine::Vec2 finger);
    bool isSwiping() const { return swiping_; }
    // The finger has taken a tool off the bar: the swipe is over, nothing slides.
    void cancelSwipe() { swiping_ = false; }
    // Ends the swipe where the finger let go: +1 or -1 when it went far enough to turn the page
    // (the screen then turns it), 0 when the strip slid back (or no swipe ran).
    int swipeEnd(engine::Vec2 finger);
    // Slides the strip back to the page shown, once a touch: later calls of the same touch do
    // nothing until touchEnded.
    void snapBackOnce();
    void touchEnded() { snappedBack_ = false; }

private:
    float pageX(int number) const;
    void slideTo(float x, float seconds, bool pageChange);
    void landed();

    float width_ = 0;
    engine::Node* barPicture_ = nullptr;
    engine::Node* strip_ = nullptr;
    std::vector<engine::Node*> pages_;
    std::vector<engine::Ref<engine::Sprite>> dots_;
    int current_ = 1;
    int previous_ = 1;
    bool switching_ = false;
    bool swiping_ = false;
    int swipeStartX_ = 0;
    int stripStartX_ = 0;
    bool snappedBack_ = false;
};

} // namespace game
