#pragma once

#include "engine/audio/SoundCall.h"
#include "engine/audio/SoundEngine.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

// A sound engine that plays nothing but keeps the state a real one would (which effects play or
// are paused, the music, volumes) and records every call. Effects never end on their own.
// Given a resolver (a headless run), it looks for each file as a real one would: a missing file
// plays nothing (effect id 0, no music) and gets one log line naming it. Without one (tests of
// the game's calls) every path plays.
class RecordingSoundEngine : public SoundEngine {
public:
    RecordingSoundEngine() = default;
    explicit RecordingSoundEngine(PathResolver resolver) : resolve_(std::move(resolver)) {}

    struct Effect {
        std::string path;
        bool loop = false;
        bool paused = false;
    };

    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return !music_.empty() && !musicPaused_; }
    float backgroundMusicVolume() const override { return musicVolume_; }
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
    float effectsVolume() const override { return effectsVolume_; }
    void setEffectsVolume(float volume) override;

    // State, for tests.
    const std::string& music() const { return music_; }
    bool isMusicPaused() const { return musicPaused_; }
    bool musicLoops() const { return musicLoop_; }
    const std::map<unsigned, Effect>& effects() const { return effects_; }
    const std::vector<SoundCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    // Told of every call as it is recorded.
    void setObserver(std::function<void(const SoundCall&)> observer) { observer_ = std::move(observer); }

private:
    void record(SoundCall call);
    // False, with one log line for each path, when the resolver finds no file.
    bool found(const std::string& path);

    PathResolver resolve_;
    std::set<std::string> missing_;
    std::string music_;
    bool musicPaused_ = false;
    bool musicLoop_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    unsigned nextId_ = 1;
    std::map<unsigned, Effect> effects_;
    std::vector<SoundCall> calls_;
    std::function<void(const SoundCall&)> observer_;
};

} // namespace engine
