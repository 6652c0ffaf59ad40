#include "game/shell/Sfx.h"

#include "engine/Engine.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/SoundEngine.h"
#include "engine/store/KeyValueStore.h"
#include "game/shell/StoreKeys.h"

#include <cstdarg>
#include <string>

namespace game {
namespace {
engine::SoundEngine& sound() { return engine::Engine::current().sound(); }
engine::KeyValueStore& store() { return engine::Engine::current().store(); }
bool musicOff() { return store().getBool(keys::kMfxOff); }
bool effectsOff() { return store().getBool(keys::kSfxOff); }
} // namespace

void Sfx::playbgmusic(const char* name) { playbgmusic(name, true); }

void Sfx::playbgmusic(const char* name, bool loop) {
    sound().playBackgroundMusic(name, loop);
    if (musicOff()) {
        // Started and paused, so a later resume continues this very track.
        store().setBool(keys::kMfxOff, true);
        sound().pauseBackgroundMusic();
    }
}

void Sfx::pauseBgSound() {
    store().setBool(keys::kMfxOff, true);
    sound().pauseBackgroundMusic();
}

void Sfx::resumeBgSound() {
    store().setBool(keys::kMfxOff, false);
    sound().resumeBackgroundMusic();
}

void Sfx::playtapsound() {
    if (!effectsOff()) sound().playEffect("Sounds/tap.mp3", false);
}

unsigned Sfx::playsoundeffect(const char* name, bool loop) {
    if (!effectsOff()) return sound().playEffect(name, loop);
    if (!loop) return 0;
    unsigned id = sound().playEffect(name, true);
    sound().pauseAllEffects();
    return id;
}

void Sfx::stopSound(unsigned id) { sound().stopEffect(id); }
void Sfx::pauseEffect(unsigned id) { sound().pauseEffect(id); }

void Sfx::scheduleSound(float delay, const char* name, bool loop, engine::Node* node) {
    if (!node) return;
    std::string file = name ? name : "";
    node->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay),
         engine::CallFunc::create([file, loop] { playsoundeffect(file.c_str(), loop); })}));
}

void Sfx::loadSounds(const char* first, ...) {
    va_list names;
    va_start(names, first);
    for (const char* name = first; name != nullptr; name = va_arg(names, const char*)) sound().preloadEffect(name);
    va_end(names);
}

void Sfx::pauseSounds() { sound().pauseAllEffects(); }

void Sfx::pauseAllSounds() {
    sound().pauseAllEffects();
    sound().pauseBackgroundMusic();
}

void Sfx::resumeSounds() { sound().resumeAllEffects(); }

void Sfx::resumeAllSounds() {
    if (!effectsOff()) sound().resumeAllEffects();
    if (!musicOff()) sound().resumeBackgroundMusic();
}

void Sfx::stopAllSounds() { sound().stopAllEffects(); }
void Sfx::setBgMusicVolume(float v) { sound().setBackgroundMusicVolume(v); }
void Sfx::setEffectsMusicVolume(float v) { sound().setEffectsVolume(v); }

} // namespace game
