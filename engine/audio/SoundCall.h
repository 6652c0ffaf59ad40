#pragma once

#include <string>

namespace engine {

// One call that reached a sound engine, as tests and the automation log record it.
struct SoundCall {
    std::string op;   // "playMusic", "pauseMusic", "playEffect", "stopEffect", "setEffectsVolume", ...
    std::string file; // empty when the call names no file
    bool loop = false;
    unsigned id = 0;  // the effect's id, for effect calls
    float value = 0;  // the volume, for volume calls
};

} // namespace engine
