#pragma once

#include <initializer_list>
#include <span>

namespace engine {
class Node;
}

// The one road to music and sound effects, and the one owner of the player's two switches, kept in
// the store: with "MfxOff" music still starts but is paused at once; with "SfxOff" plain effects are
// refused (id 0) and looping ones start paused, so turning sounds on makes them heard. The switches
// are read at every call, so a change applies to the next sound.
namespace game::Sfx {

void playbgmusic(const char* name);
void playbgmusic(const char* name, bool loop);
// Writes "MfxOff" and pauses or resumes the music, so a later resume continues the same track.
void pauseBgSound();
void resumeBgSound();
void stopBgMusic();
void playtapsound();
unsigned playsoundeffect(const char* name, bool loop);
void stopSound(unsigned id);
void pauseEffect(unsigned id);
// Plays the effect `delay` seconds from now, as an action of `node`: it dies with the node.
void scheduleSound(float delay, const char* name, bool loop, engine::Node* node);
// Preloads each named effect, in order.
void loadSounds(std::span<const char* const> names);
void loadSounds(std::initializer_list<const char*> names);
void pauseSounds();
void pauseAllSounds();
void resumeSounds();
void resumeAllSounds();
void stopAllSounds();
void setBgMusicVolume(float v);
void setEffectsMusicVolume(float v);

// The switches themselves. Writing one changes no sound that plays; the callers pause, resume or
// play as their buttons do.
bool isMusicOff();
bool areEffectsOff();
void setMusicOff(bool off);
void setEffectsOff(bool off);
// Writes the store to disk at once, as the settings menu does after a switch.
void saveSwitches();

} // namespace game::Sfx
