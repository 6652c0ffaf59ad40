#pragma once

#include "engine/scene/Node.h"

namespace game {

// The one road to music and sound effects. It applies the player's two switches, read from the
// store at every call: with "MfxOff" music still starts but is paused at once; with "SfxOff" plain
// effects are refused (id 0) and looping ones start paused, so turning sounds on makes them heard.
class Sfx : public engine::Node {
public:
    static void playbgmusic(const char* name);
    static void playbgmusic(const char* name, bool loop);
    static void pauseBgSound();
    static void resumeBgSound();
    static void playtapsound();
    static unsigned playsoundeffect(const char* name, bool loop);
    static void stopSound(unsigned id);
    static void pauseEffect(unsigned id);
    // Plays the effect `delay` seconds from now, as an action of `node`: it dies with the node.
    static void scheduleSound(float delay, const char* name, bool loop, engine::Node* node);
    // Preloads each named effect up to the terminating null pointer.
    static void loadSounds(const char* first, ...);
    static void pauseSounds();
    static void pauseAllSounds();
    static void resumeSounds();
    static void resumeAllSounds();
    static void stopAllSounds();
    static void setBgMusicVolume(float v);
    static void setEffectsMusicVolume(float v);

    Sfx() = delete;
};

} // namespace game
