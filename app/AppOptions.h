#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// What the command line asked for. Empty paths mean "the default".
struct AppOptions {
    bool headless = false;
    // The size in points the game lays out for; unset: 640 by 960.
    std::optional<int> width;
    std::optional<int> height;
    bool fullscreen = false;
    std::string dataDir;
    std::string resourceDir;
    std::string scriptFile;
    std::string outDir;
    uint32_t seed = 1;
    bool seedGiven = false;
    std::string scene;
    // Seconds of game time for the random player; unset: no monkey.
    std::optional<double> monkeySeconds;
};

} // namespace app
