/*
 * Forwards each call to the inner engine first and then reports it to the observer through tell().
 * The getters in the header go straight to the inner engine and leave no record. inner_ is used
 * without a null check, so the constructor must be given a real engine.
 */
#include "app/LoggingSoundEngine.h"

namespace app {
namespace {

// Fields that an operation does not use keep these defaults, so a record with id 0 or value 0 may
// simply have none to report.
engine::SoundCall call(const char* op, const std::string& file = {}, bool loop = false, unsigned id = 0,
                       float value = 0) {
    return engine::SoundCall{op, file, loop, id, value};
}

} // namespace

LoggingSoundEngine::LoggingSoundEngine(std::unique_ptr<engine::SoundEngine> inner, Observer observer)
    : inner_(std::move(inner)), observer_(std::move(observer)) {}

void LoggingSoundEngine::preloadBackgroundMusic(const std::string& path) {
    inner_->preloadBackgroundMusic(path);
    tell(call("preloadMusic", path));
}

void LoggingSoundEngine::playBackgroundMusic(const std::string& path, bool loop) {
    inner_->playBackgroundMusic(path, loop);
    tell(call("playMusic", path, loop));
}

void LoggingSoundEngine::pauseBackgroundMusic() {
    inner_->pauseBackgroundMusic();
    tell(call("pauseMusic"));
}

void LoggingSoundEngine::resumeBackgroundMusic() {
    inner_->resumeBackgroundMusic();
    tell(call("resumeMusic"));
}

void LoggingSoundEngine::stopBackgroundMusic() {
    inner_->stopBackgroundMusic();
    tell(call("stopMusic"));
}

void LoggingSoundEngine::setBackgroundMusicVolume(float volume) {
    inner_->setBackgroundMusicVolume(volume);
    // Reports the volume asked for, not what the inner engine then holds; the arguments before it
    // only fill the places of file, loop and id.
    tell(call("setMusicVolume", "", false, 0, volume));
}

void LoggingSoundEngine::preloadEffect(const std::string& path) {
    inner_->preloadEffect(path);
    tell(call("preloadEffect", path));
}

void LoggingSoundEngine::unloadEffect(const std::string& path) {
    inner_->unloadEffect(path);
    tell(call("unloadEffect", path));
}

unsigned LoggingSoundEngine::playEffect(const std::string& path, bool loop) {
    // The call must come before the report here, because the id exists only once the inner engine
    // has returned it. Later pause, resume and stop records carry the id their caller passes,
    // which lets a log reader match them to this one.
    unsigned id = inner_->playEffect(path, loop);
    tell(call("playEffect", path, loop, id));
    return id;
}

void LoggingSoundEngine::pauseEffect(unsigned id) {
    inner_->pauseEffect(id);
    tell(call("pauseEffect", "", false, id));
}

void LoggingSoundEngine::resumeEffect(unsigned id) {
    inner_->resumeEffect(id);
    tell(call("resumeEffect", "", false, id));
}

void LoggingSoundEngine::stopEffect(unsigned id) {
    inner_->stopEffect(id);
    tell(call("stopEffect", "", false, id));
}

void LoggingSoundEngine::pauseAllEffects() {
    inner_->pauseAllEffects();
    tell(call("pauseAllEffects"));
}

void LoggingSoundEngine::resumeAllEffects() {
    inner_->resumeAllEffects();
    tell(call("resumeAllEffects"));
}

void LoggingSoundEngine::stopAllEffects() {
    inner_->stopAllEffects();
    tell(call("stopAllEffects"));
}

void LoggingSoundEngine::setEffectsVolume(float volume) {
    inner_->setEffectsVolume(volume);
    tell(call("setEffectsVolume", "", false, 0, volume));
}

} // namespace app
