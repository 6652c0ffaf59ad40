#pragma once

#include "app/AppOptions.h"

#include <chrono>

namespace app {

// The program once its options are read: finds its folders, opens the window (or the headless
// surface), starts the game, and plays it, a script or the random player until the end. The exit
// code is 0 on success, 1 when the run failed, 2 for bad input (a script line, a screen name).
class DesktopApp {
public:
    static int run(const AppOptions& options, std::chrono::steady_clock::time_point started);
};

} // namespace app
