#pragma once

#include "engine/core/Vec2.h"

namespace engine {
class Engine;
}

namespace app {

class DesktopMessageBox;
class GrownUpsGate;

// The one finger and the back key, in window points, on their way to the game. One touch at a
// time: a second finger (or the mouse while a finger is down) is ignored until the first lifts.
// A touch that begins while the grown-ups' gate or the message box shows belongs to it (the gate
// first: it is drawn on top), and so does the back key then (it closes the gate, else the box); a
// touch that began before goes on to the game to its end.
class InputRouter {
public:
    InputRouter(engine::Engine& engine, DesktopMessageBox* messageBox, GrownUpsGate* gate = nullptr);

    void down(engine::Vec2 point);
    void move(engine::Vec2 point);
    void up(engine::Vec2 point);
    void cancel(engine::Vec2 point);
    void back();

    bool isTouching() const { return owner_ != Owner::None; }

private:
    enum class Owner { None, Game, Box, Gate };
    engine::Engine& engine_;
    DesktopMessageBox* box_;
    GrownUpsGate* gate_;
    Owner owner_ = Owner::None;
};

} // namespace app
