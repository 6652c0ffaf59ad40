/*
 * Builds a strip of pages under one node and changes page by moving that node sideways. A turn
 * goes from canTurn through slideTo to landed, which recolours the dots and tells the screen
 * through onLanded. A swipe runs swipeStart, swipeMove and swipeEnd; the last one only reports a
 * direction, and the caller then has to call turn. switching_ guards the page slide, swiping_ the
 * drag and snappedBack_ the single snap back of a touch. build must run first, since the other
 * calls use strip_ and width_.
 */
#include "game/kit/PageBar.h"

#include "engine/Engine.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/shell/MultiRes.h"
#include "game/shell/Sfx.h"
#include "game/shell/Shorthands.h"

#include <cmath>
#include <string>

namespace game {

using engine::Node;
using engine::Ref;
using engine::Sprite;
using engine::Vec2;

namespace {
constexpr engine::Color3B kGrey{128, 128, 128};
constexpr float kPageY = 70;
constexpr float kDotSpacing = 35;
constexpr float kDotY = 15;
} // namespace

void PageBar::build(Node* screen, Layout layout, Node* dotParent) {
    width_ = engine::Engine::current().director().winSize().width;
    if (!dotParent) dotParent = screen;

    Ref<Sprite> bar = Sprite::create(kPicture);
    bar->setName("bottomBar");
    MultiRes::doMultiResStretch(bar);
    bar->setAnchorPoint({0, 0});
    bar->setPosition(0, 0);
    screen->addChild(bar, kZ);
    barPicture_ = bar.get();

    Ref<Node> strip = Node::create();
    strip->setName("pageStrip");
    screen->addChild(strip, kZ);
    strip_ = strip.get();
    for (int k = 1; k <= layout.pageCount; ++k) {
        // A transparent frame of the bar's size; its tools and shadows stay visible.
        Ref<Sprite> page = Sprite::create(kPicture);
        page->setName("page" + std::to_string(k));
        MultiRes::doMultiResMin(page);
        // Page centres stand 640 design points apart: page 1 at 320, page 2 at 960. pageX moves
        // the strip by whole window widths, so this spacing has to come out as one window width on
        // screen.
        page->setPosition(MultiRes::getMultiResX(320 + 640.0f * float(k - 1)), MultiRes::getMultiResY(kPageY));
        page->setOpacity(0);
        strip_->addChild(page, 0, k);
        // pages_ holds plain pointers and relies on the strip to keep the pages alive, while dots_
        // holds references of its own, as the dots may hang under another parent.
        pages_.push_back(page.get());
    }

    for (int k = 1; k <= layout.pageCount; ++k) {
        Ref<Sprite> dot = Sprite::create("MakeupScene/circle.png");
        dot->setName("pageDot" + std::to_string(k));
        dot->setColor(k == 1 ? engine::Color3B::white() : kGrey);
        dot->setPosition(MultiRes::getMultiResX(layout.firstDotX + kDotSpacing * float(k - 1)),
                         MultiRes::getMultiResY(kDotY));
        MultiRes::doMultiResAverage(dot);
        dotParent->addChild(dot, kDotZ);
        dots_.push_back(dot);
    }
    current_ = previous_ = 1;
    // With 7 pages this is -5 widths, which brings page 6 into view; slideIn then carries the
    // strip to 0, where page 1 stands.
    strip_->setPosition(-float(layout.pageCount - 2) * width_, 0);
}

void PageBar::slideIn(std::function<void()> landed) {
    using namespace engine;
    strip_->runAction(Sequence::create({MoveTo::create(kEntrySlide, {0, 0}), call(std::move(landed))}));
}

Node* PageBar::page(int number) const {
    if (number < 1 || number > pageCount()) return nullptr;
    return pages_[size_t(number - 1)];
}

Sprite* PageBar::dot(int number) const {
    if (number < 1 || number > int(dots_.size())) return nullptr;
    return dots_[size_t(number - 1)].get();
}

bool PageBar::canTurn(int step) const {
    const int to = current_ + step;
    // On page 7 of 7 a step of +1 gives 8 and is refused, as is a step of 0 or any step during a
    // page slide.
    return !switching_ && step != 0 && to >= 1 && to <= pageCount();
}

void PageBar::turn(int step) {
    if (!canTurn(step)) return;
    // Stays true until landed clears it, which keeps a second turn or a snap back from breaking
    // in. previous_ is saved before current_ moves, so that landed knows which dot to grey.
    switching_ = true;
    previous_ = current_;
    current_ += step;
    // trunc drops the fraction so the strip rests on a whole point: page 2 at a width of 640.5
    // goes to -640, not -640.5.
    slideTo(std::trunc(pageX(current_)), kPageSlide, true);
    Sfx::playsoundeffect(kSwipeSound, false);
}

void PageBar::showPage(int number) {
    if (!page(number)) return;
    strip_->stopAllActions();
    current_ = number;
    strip_->setPosition(pageX(number), 0);
}

float PageBar::pageX(int number) const {
    // The strip moves left to show later pages: with a width of 640, page 3 needs -(3 - 1) * 640 =
    // -1280.
    return -float(number - 1) * width_;
}

void PageBar::landed() {
    // Cleared before onLanded runs, so canTurn can already accept a step inside that callback.
    switching_ = false;
    if (Sprite* d = dot(previous_)) d->setColor(kGrey);
    if (Sprite* d = dot(current_)) d->setColor(engine::Color3B::white());
    if (onLanded) onLanded();
}

bool PageBar::isOnCurrentPage(Vec2 finger) const {
    Node* shown = currentPage();
    // The page's box is in the strip's space, which shifts with every slide, so the finger is
    // converted into that space before the test.
    return shown && shown->boundingBox().containsPoint(strip_->convertToNodeSpace(finger));
}

void PageBar::swipeStart(Vec2 finger) {
    swipeStartX_ = int(finger.x);
    stripStartX_ = int(strip_->position().x);
    swiping_ = true;
}

void PageBar::swipeMove(Vec2 finger) {
    // Nothing lies left of the first page or right of the last.
    if (current_ == 1 && finger.x > float(swipeStartX_)) return;
    if (current_ == pageCount() && finger.x < float(swipeStartX_)) return;
    // The offset is taken from where the swipe began, not from the last move, so errors do not add
    // up. A strip at -640 with the finger going from 300 to 250 lands at -690.
    strip_->setPosition(float(stripStartX_) + finger.x - float(swipeStartX_), strip_->position().y);
}

int PageBar::swipeEnd(Vec2 finger) {
    if (!swiping_) return 0;
    swiping_ = false;
    // Positive when the finger went left, which means the next page. From 400 to 320 gives 80,
    // past a threshold of 60 at a scale of 1, so the answer is +1. The strip is left where it was
    // dragged, for turn to slide on from there.
    const float d = float(swipeStartX_) - finger.x;
    if (d >= MultiRes::getMultiResX(kSwipeDistance)) return +1;
    if (d <= MultiRes::getMultiResX(-kSwipeDistance)) return -1;
    slideTo(pageX(current_), kSnapBack, false);
    return 0;
}

void PageBar::snapBackOnce() {
    if (snappedBack_) return;
    snappedBack_ = true;
    slideTo(pageX(current_), kSnapBack, false);
}

void PageBar::slideTo(float x, float seconds, bool pageChange) {
    using namespace engine;
    // A snap back never cuts a page slide short: its end is what lets touches in again.
    if (switching_ && !pageChange) return;
    // Moves add up, so a slide still running would carry the strip past its place.
    strip_->stopAllActions();
    // Only a page change ends in landed; a snap back returns to the same page, so it leaves the
    // dots and onLanded alone.
    if (pageChange)
        strip_->runAction(Sequence::create({MoveTo::create(seconds, {x, 0}), call([this] { landed(); })}));
    else
        strip_->runAction(MoveTo::create(seconds, {x, 0}));
}

} // namespace game
