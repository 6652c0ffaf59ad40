/*
 * Imitates a sound engine in memory: each call first updates the music, effects or volumes, then
 * goes through record() into the call list and on to the observer. An observer therefore sees the
 * state as it is after the call. Calls are recorded even when they change nothing, such as a
 * missing file or an unknown effect id.
 */
#include "engine/audio/RecordingSoundEngine.h"

#include "engine/core/Log.h"

namespace engine {

bool RecordingSoundEngine::found(const std::string& path) {
    if (!resolve_) return true;
    // A path that failed once is not resolved again, so a file that appears later still counts as
    // missing.
    if (missing_.count(path)) return false;
    if (resolve_(path)) return true;
    missing_.insert(path);
    logWarning("sound: " + path + ": no such file");
    return false;
}

void RecordingSoundEngine::record(SoundCall call) {
    calls_.push_back(call);
    // The observer gets a reference into calls_, valid only until the list grows or is cleared; it
    // must copy what it wants to keep.
    if (observer_) observer_(calls_.back());
}

void RecordingSoundEngine::preloadBackgroundMusic(const std::string& path) {
    found(path);
    record({"preloadMusic", path, false, 0, 0});
}

void RecordingSoundEngine::playBackgroundMusic(const std::string& path, bool loop) {
    // A missing file still ends the previous music, while the record below keeps the path that was
    // asked for.
    music_ = found(path) ? path : std::string();
    musicLoop_ = loop;
    musicPaused_ = false;
    record({"playMusic", path, loop, 0, 0});
}

void RecordingSoundEngine::pauseBackgroundMusic() {
    // Without music there is nothing to pause, so the flag stays as it was.
    if (!music_.empty()) musicPaused_ = true;
    record({"pauseMusic", "", false, 0, 0});
}

void RecordingSoundEngine::resumeBackgroundMusic() {
    musicPaused_ = false;
    record({"resumeMusic", "", false, 0, 0});
}

void RecordingSoundEngine::stopBackgroundMusic() {
    music_.clear();
    musicPaused_ = false;
    record({"stopMusic", "", false, 0, 0});
}

void RecordingSoundEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = volume;
    record({"setMusicVolume", "", false, 0, volume});
}

void RecordingSoundEngine::preloadEffect(const std::string& path) {
    found(path);
    record({"preloadEffect", path, false, 0, 0});
}

void RecordingSoundEngine::unloadEffect(const std::string& path) { record({"unloadEffect", path, false, 0, 0}); }

unsigned RecordingSoundEngine::playEffect(const std::string& path, bool loop) {
    if (!found(path)) {
        // Id 0 in the record marks an effect that did not play; no id is used up.
        record({"playEffect", path, loop, 0, 0});
        return 0;
    }
    unsigned id = nextId_++;
    effects_[id] = {path, loop, false};
    record({"playEffect", path, loop, id, 0});
    return id;
}

void RecordingSoundEngine::pauseEffect(unsigned id) {
    if (auto it = effects_.find(id); it != effects_.end()) it->second.paused = true;
    record({"pauseEffect", "", false, id, 0});
}

void RecordingSoundEngine::resumeEffect(unsigned id) {
    if (auto it = effects_.find(id); it != effects_.end()) it->second.paused = false;
    record({"resumeEffect", "", false, id, 0});
}

void RecordingSoundEngine::stopEffect(unsigned id) {
    effects_.erase(id);
    record({"stopEffect", "", false, id, 0});
}

void RecordingSoundEngine::pauseAllEffects() {
    for (auto& [id, e] : effects_) e.paused = true;
    record({"pauseAllEffects", "", false, 0, 0});
}

void RecordingSoundEngine::resumeAllEffects() {
    for (auto& [id, e] : effects_) e.paused = false;
    record({"resumeAllEffects", "", false, 0, 0});
}

void RecordingSoundEngine::stopAllEffects() {
    effects_.clear();
    record({"stopAllEffects", "", false, 0, 0});
}

void RecordingSoundEngine::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    record({"setEffectsVolume", "", false, 0, volume});
}

} // namespace engine
