#pragma once

#include "engine/audio/SoundCall.h"
#include "engine/audio/SoundEngine.h"

#include <functional>
#include <memory>

namespace app {

// Passes every call on to the real sound engine and tells an observer about it (the automation
// log's sounds.jsonl). A played effect is reported with the id the real engine gave it.
class LoggingSoundEngine : public engine::SoundEngine {
public:
    using Observer = std::function<void(const engine::SoundCall&)>;

    LoggingSoundEngine(std::unique_ptr<engine::SoundEngine> inner, Observer observer);
    engine::SoundEngine& inner() { return *inner_; }

    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return inner_->isBackgroundMusicPlaying(); }
    float backgroundMusicVolume() const override { return inner_->backgroundMusicVolume(); }
    void setBackgroundMusicVolume(float volume) override;

    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    float effectsVolume() const override { return inner_->effectsVolume(); }
    void setEffectsVolume(float volume) override;

private:
    void tell(engine::SoundCall call) {
        if (observer_) observer_(call);
    }
    std::unique_ptr<engine::SoundEngine> inner_;
    Observer observer_;
};

} // namespace app
