/*
 * Passes requests for music and effects on to the running engine's sound engine, with two stored
 * switches deciding which of them are heard. Nothing is cached here: the switches live in the
 * store and the playing state in the sound engine. Changing a switch and flushing it are separate
 * steps, the second being saveSwitches.
 */
#include "game/shell/Sfx.h"

#include "engine/Engine.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/SoundEngine.h"
#include "engine/scene/Node.h"
#include "engine/store/KeyValueStore.h"
#include "game/shell/StoreKeys.h"
#include "game/shell/Shorthands.h"

#include <string>

namespace game::Sfx {
namespace {
engine::SoundEngine& sound() { return engine::Engine::current().sound(); }
} // namespace

bool isMusicOff() { return store().getBool(keys::kMfxOff); }
bool areEffectsOff() { return store().getBool(keys::kSfxOff); }
void setMusicOff(bool off) { store().setBool(keys::kMfxOff, off); }
void setEffectsOff(bool off) { store().setBool(keys::kSfxOff, off); }
void saveSwitches() { store().flush(); }

void playbgmusic(const char* name) { playbgmusic(name, true); }

void playbgmusic(const char* name, bool loop) {
    sound().playBackgroundMusic(name, loop);
    if (isMusicOff()) {
        // Started and paused, so a later resume continues this very track.
        setMusicOff(true);
        sound().pauseBackgroundMusic();
    }
}

void pauseBgSound() {
    setMusicOff(true);
    sound().pauseBackgroundMusic();
}

void resumeBgSound() {
    setMusicOff(false);
    sound().resumeBackgroundMusic();
}

void stopBgMusic() { sound().stopBackgroundMusic(); }

void playtapsound() {
    if (!areEffectsOff()) sound().playEffect("Sounds/tap.mp3", false);
}

// With effects off, a one-shot is dropped and gives 0, while a loop is started and then silenced
// by pausing every effect, so its caller still holds an id for stopSound.
unsigned playsoundeffect(const char* name, bool loop) {
    if (!areEffectsOff()) return sound().playEffect(name, loop);
    if (!loop) return 0;
    unsigned id = sound().playEffect(name, true);
    sound().pauseAllEffects();
    return id;
}

void stopSound(unsigned id) { sound().stopEffect(id); }
void pauseEffect(unsigned id) { sound().pauseEffect(id); }

// The name is copied because the pointer may be gone when the delay ends. The effects switch is
// also read then, not now. A null node schedules nothing.
void scheduleSound(float delay, const char* name, bool loop, engine::Node* node) {
    if (!node) return;
    std::string file = name ? name : "";
    node->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay),
         engine::CallFunc::create([file, loop] { playsoundeffect(file.c_str(), loop); })}));
}

void loadSounds(std::span<const char* const> names) {
    for (const char* name : names) sound().preloadEffect(name);
}

// The braces make a span over the list's array, which lives until the call ends, so this reaches
// the other overload and not itself.
void loadSounds(std::initializer_list<const char*> names) { loadSounds({names.begin(), names.size()}); }

void pauseSounds() { sound().pauseAllEffects(); }

// Leaves both switches alone, unlike pauseBgSound, so that resumeAllSounds can still tell what the
// player turned off.
void pauseAllSounds() {
    sound().pauseAllEffects();
    sound().pauseBackgroundMusic();
}

void resumeSounds() { sound().resumeAllEffects(); }

void resumeAllSounds() {
    if (!areEffectsOff()) sound().resumeAllEffects();
    if (!isMusicOff()) sound().resumeBackgroundMusic();
}

void stopAllSounds() { sound().stopAllEffects(); }
void setBgMusicVolume(float v) { sound().setBackgroundMusicVolume(v); }
void setEffectsMusicVolume(float v) { sound().setEffectsVolume(v); }

} // namespace game::Sfx
