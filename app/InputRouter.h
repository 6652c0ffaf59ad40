#pragma once

#include "engine/core/Vec2.h"

namespace engine {
class Engine;
}

namespace app {

class DesktopMessageBox;

// The one finger and the back key, in window points, on their way to the game. One touch at a
// time: a second finger (or the mouse while a finger is down) is ignored until the first lifts.
// A touch that begins while the message box shows belongs to the box, and so does the back key
// then (it closes the box); a touch that began before goes on to the game to its end.
class InputRouter {
public:
    InputRouter(engine::Engine& engine, DesktopMessageBox* messageBox);

    void down(engine::Vec2 point);
    void move(engine::Vec2 point);
    void up(engine::Vec2 point);
    void cancel(engine::Vec2 point);
    void back();

    bool isTouching() const { return owner_ != Owner::None; }

private:
    enum class Owner { None, Game, Box };
    engine::Engine& engine_;
    DesktopMessageBox* box_;
    Owner owner_ = Owner::None;
};

} // namespace app
