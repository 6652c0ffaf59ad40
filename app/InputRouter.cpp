/*
 * Sends each touch to a single owner, chosen in down() and kept in owner_ until up() or cancel().
 * Later events follow that owner, not what shows at the time, so a gate opening in mid-touch does
 * not cut off the game's touch.
 */
#include "app/InputRouter.h"

#include "app/DesktopMessageBox.h"
#include "app/GrownUpsGate.h"
#include "engine/Engine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyCode.h"

namespace app {

InputRouter::InputRouter(engine::Engine& engine, DesktopMessageBox* messageBox, GrownUpsGate* gate)
    : engine_(engine), box_(messageBox), gate_(gate) {}

void InputRouter::down(engine::Vec2 point) {
    if (owner_ != Owner::None) return;
    // touchBegan() returns false while the gate is hidden, and the touch falls through to the box.
    if (gate_ && gate_->touchBegan(point)) {
        owner_ = Owner::Gate;
        return;
    }
    if (box_ && box_->touchBegan(point)) {
        owner_ = Owner::Box;
        return;
    }
    owner_ = Owner::Game;
    engine_.eventDispatcher().touchBegan(point);
}

void InputRouter::move(engine::Vec2 point) {
    if (owner_ == Owner::Game) engine_.eventDispatcher().touchMoved(point);
}

void InputRouter::up(engine::Vec2 point) {
    Owner owner = owner_;
    // Cleared before the handlers run, so isTouching() is already false inside them.
    owner_ = Owner::None;
    if (owner == Owner::Game)
        engine_.eventDispatcher().touchEnded(point);
    else if (owner == Owner::Box && box_)
        box_->touchEnded(point);
    else if (owner == Owner::Gate && gate_)
        gate_->touchEnded(point);
}

void InputRouter::cancel(engine::Vec2 point) {
    Owner owner = owner_;
    owner_ = Owner::None;
    // Only the game hears of a cancel; the gate's pressed button stays set until its next
    // touchBegan() overwrites it.
    if (owner == Owner::Game) engine_.eventDispatcher().touchCancelled(point);
}

void InputRouter::back() {
    if (gate_ && gate_->isShowing()) {
        gate_->close();
        return;
    }
    if (box_ && box_->isShowing()) {
        box_->dismiss();
        return;
    }
    engine_.eventDispatcher().keyPressed(engine::KeyCode::Back);
    engine_.eventDispatcher().keyReleased(engine::KeyCode::Back);
}

} // namespace app
