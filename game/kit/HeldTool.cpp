/*
 * Carries one tool sprite through a touch: pick stores it with its home and shadow, the look and
 * position calls act on it while it is held, and flyHome or drop empties the hand. A null tool_
 * means an empty hand, and the calls that would touch the sprite then do nothing to it. home_
 * outlives the hold, because the flight still reads it after the hand is emptied.
 */
#include "game/kit/HeldTool.h"

#include "engine/actions/MoveTo.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Sprite.h"
#include "game/shell/Shorthands.h"

#include <cmath>

namespace game {

namespace {
constexpr engine::Color3B kGrey{128, 128, 128};
} // namespace

void HeldTool::pick(engine::Sprite* tool, engine::Vec2 home, engine::Node* shadow, int heldZ) {
    tool_ = tool;
    home_ = home;
    shadow_ = shadow;
    lifted_ = false;
    if (!tool_) return;
    if (shadow_) shadow_->setVisible(false);
    tool_->setLocalZOrder(heldZ);
}

void HeldTool::dim() {
    if (!tool_) return;
    tool_->setColor(kGrey);
    tool_->setOpacity(kDimmedOpacity);
}

void HeldTool::brighten() {
    if (!tool_) return;
    tool_->setColor(engine::Color3B::white());
    tool_->setOpacity(255);
}

void HeldTool::lift() {
    lifted_ = true;
    brighten();
}

void HeldTool::follow(engine::Vec2 finger) {
    if (!tool_) return;
    // A node's position is in its parent's space, so the screen point is converted first; a tool
    // with no parent takes it unchanged.
    engine::Node* page = tool_->parent();
    tool_->setPosition(page ? page->convertToNodeSpace(finger) : finger);
}

void HeldTool::flyHome(std::function<void()> landed) {
    using namespace engine;
    Sprite* tool = tool_;
    if (!tool) return;
    // Both pointers are copied before drop clears the members, and the landing callback keeps this
    // copy, so a later pick cannot swap the shadow it shows.
    Ref<Node> shadow = shadow_;
    drop();
    tool->stopAllActions();
    const Vec2 from = tool->position();
    // Distance over speed keeps the pace even: a tool 750 points from home flies for 750 / 1500 =
    // 0.5 s.
    const float seconds = std::hypot(from.x - home_.x, from.y - home_.y) / kHomeSpeed;
    // The flight is the tool's own action, so the tool is alive whenever it lands.
    tool->runAction(Sequence::create({MoveTo::create(seconds, home_), call([shadow, landed] {
                                          if (shadow) shadow->setVisible(true);
                                          if (landed) landed();
                                      })}));
    tool->runAction(RotateTo::create(kUprightTurn, 0));
}

void HeldTool::drop() {
    tool_ = nullptr;
    shadow_ = nullptr;
    lifted_ = false;
}

} // namespace game
