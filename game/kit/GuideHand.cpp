#include "game/kit/GuideHand.h"

#include "engine/Engine.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Place.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/shell/MultiRes.h"

namespace game {

using engine::Ref;
using engine::Vec2;

namespace {
constexpr const char* kIdleTimer = "guideIdle";
constexpr const char* kShowTimer = "guideShow";
// The fingertip in the picture, from its bottom-left corner, as a share of its size; flipped, the
// hand points up and to the right.
constexpr Vec2 kFingertip{0.12f, 0.88f};
constexpr Vec2 kFlippedFingertip{0.88f, 0.88f};
// The swipe over the bottom bar, in design points.
constexpr Vec2 kSwipeFrom{470, 95};
constexpr Vec2 kSwipeTo{230, 95};
constexpr float kFade = 0.2f;
constexpr float kRest = 0.5f;
constexpr float kPressedScale = 0.85f;
// A drag's rub: each stroke to one side or back, in seconds.
constexpr float kRubStroke = 0.35f;
// A tap this far right of the screen's middle is shown by a hand reaching in from the left, so the
// hand stays on the screen.
constexpr float kFlipFromShare = 0.6f;
} // namespace

GuideHand::Gesture GuideHand::Gesture::tapOn(const engine::Node* target, const engine::Node* screen) {
    if (!target) return none();
    const engine::Size size = target->contentSize();
    return tap(screen->convertToNodeSpace(target->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f})));
}

GuideHand::Gesture GuideHand::Gesture::tapOnShownMenu(const engine::Node* menu, const engine::Node* screen) {
    if (!menu || !menu->isVisibleInTree() || menu->children().empty()) return none();
    return tapOn(menu->children().front().get(), screen);
}

GuideHand::Gesture GuideHand::Gesture::drag(const engine::Sprite* tool, Vec2 to, const engine::Node* screen, Vec2 rub) {
    if (!tool || !tool->isVisible() || tool->texturePath().empty()) return none();
    const engine::Size size = tool->contentSize();
    Gesture gesture{Kind::Drag, screen->convertToNodeSpace(tool->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f})),
                    to, tool->texturePath(), 1, rub};
    for (const engine::Node* n = tool; n && n != screen; n = n->parent()) gesture.toolScale *= n->scaleX();
    return gesture;
}

GuideHand::Gesture GuideHand::Gesture::nextPageSwipe() {
    return swipe(MultiRes::getMultiRes(kSwipeFrom), MultiRes::getMultiRes(kSwipeTo));
}

void GuideHand::build(engine::Node* screen, int z) {
    using namespace engine;
    Ref<Node> holder = Node::create();
    holder->setName("guideHand");
    screen->addChild(holder, z);
    node_ = holder.get();

    Ref<Sprite> hand = Sprite::create(kPicture);
    hand->setName("guideHandPicture");
    hand->setAnchorPoint(kFingertip);
    MultiRes::doMultiResAverage(hand);
    hand->setVisible(false);
    node_->addChild(hand);
    picture_ = hand.get();
    scale_ = hand->scaleX();

    // Under the hand, its centre at the fingertip, as a tool is held.
    Ref<Sprite> tool = Sprite::create();
    tool->setName("guideHandTool");
    tool->setVisible(false);
    node_->addChild(tool, -1);
    tool_ = tool.get();

    // Every touch of the screen reaches the hand first and goes on to the screen's own handlers.
    Ref<EventListenerTouchOneByOne> listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](const Touch&) {
        fingerDown_ = true;
        cancelTimers();
        hide();
        return true;
    };
    auto lifted = [this](const Touch&) {
        fingerDown_ = false;
        if (started_) waitForIdle();
    };
    listener->onTouchEnded = lifted;
    listener->onTouchCancelled = lifted;
    Engine::current().eventDispatcher().addListenerWithSceneGraphPriority(listener, node_);
    listener_ = listener;
}

void GuideHand::start() {
    started_ = true;
    if (!fingerDown_) waitForIdle();
}

void GuideHand::stop() {
    started_ = false;
    cancelTimers();
    hide();
}

void GuideHand::showSoon(float delay) {
    if (!node_) return;
    node_->scheduleOnce([this](float) { show(); }, delay, kShowTimer);
}

bool GuideHand::isShowing() const {
    return picture_ && picture_->isVisible();
}

void GuideHand::waitForIdle() {
    if (!node_) return;
    node_->scheduleOnce(
        [this](float) {
            show();
            // Nothing to show now: ask again after the next wait.
            if (!isShowing() && started_) waitForIdle();
        },
        kIdleWait, kIdleTimer);
}

void GuideHand::cancelTimers() {
    if (!node_) return;
    node_->unschedule(kIdleTimer);
    node_->unschedule(kShowTimer);
}

void GuideHand::hide() {
    for (engine::Sprite* sprite : {picture_, tool_}) {
        if (!sprite) continue;
        sprite->stopAllActions();
        sprite->setVisible(false);
    }
}

void GuideHand::show() {
    if (fingerDown_ || !nextGesture) return;
    Gesture gesture = nextGesture();
    if (gesture.kind == Gesture::Kind::None) return;
    node_->unschedule(kIdleTimer);
    play(gesture);
}

void GuideHand::play(const Gesture& gesture) {
    using namespace engine;
    hide();
    const float width = Engine::current().director().winSize().width;
    const bool flipped = gesture.kind == Gesture::Kind::Tap && gesture.from.x > width * kFlipFromShare;
    picture_->setFlippedX(flipped);
    picture_->setAnchorPoint(flipped ? kFlippedFingertip : kFingertip);
    picture_->setScale(scale_);
    picture_->setPosition(gesture.from);
    picture_->setVisible(true);
    if (gesture.kind == Gesture::Kind::Drag) {
        playDrag(gesture);
    } else if (gesture.kind == Gesture::Kind::Swipe) {
        picture_->setOpacity(0);
        picture_->runAction(RepeatForever::create(Sequence::create({
            Place::create(gesture.from),
            FadeIn::create(kFade),
            EaseInOut::create(MoveTo::create(kSwipeTime, gesture.to), 2),
            FadeOut::create(kFade),
            DelayTime::create(kRest),
        })));
    } else {
        picture_->setOpacity(255);
        picture_->runAction(RepeatForever::create(Sequence::create({
            ScaleTo::create(kTapTime * 0.5f, scale_ * kPressedScale),
            ScaleTo::create(kTapTime * 0.5f, scale_),
            DelayTime::create(kRest),
        })));
    }
}

// The hand and the tool it carries move as one: both fade in on the tool's place, travel to where the
// tool works, rub there (or the hand presses), fade out and rest.
void GuideHand::playDrag(const Gesture& gesture) {
    using namespace engine;
    tool_->setTexture(gesture.toolPicture);
    tool_->setAnchorPoint({0.5f, 0.5f});
    tool_->setScale(gesture.toolScale);
    tool_->setPosition(gesture.from);
    tool_->setVisible(true);
    const bool rubs = gesture.rub.x != 0 || gesture.rub.y != 0;
    auto steps = [&](bool hand) {
        std::vector<Ref<FiniteTimeAction>> list{
            Place::create(gesture.from),
            FadeIn::create(kFade),
            EaseInOut::create(MoveTo::create(kSwipeTime, gesture.to), 2),
        };
        if (rubs) {
            for (Vec2 at : {gesture.to + gesture.rub, gesture.to - gesture.rub, gesture.to})
                list.push_back(EaseInOut::create(MoveTo::create(kRubStroke, at), 2));
        } else if (hand) {
            list.push_back(ScaleTo::create(kTapTime * 0.5f, scale_ * kPressedScale));
            list.push_back(ScaleTo::create(kTapTime * 0.5f, scale_));
        } else {
            list.push_back(DelayTime::create(kTapTime));
        }
        list.push_back(FadeOut::create(kFade));
        list.push_back(DelayTime::create(kRest));
        return RepeatForever::create(Sequence::create(std::move(list)));
    };
    for (Sprite* sprite : {picture_, tool_}) sprite->setOpacity(0);
    picture_->runAction(steps(true));
    tool_->runAction(steps(false));
}

} // namespace game
