#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

// One music track and any number of effects. Effects are known by the non-zero id that playEffect
// returns (0: nothing plays); an id that no longer plays is ignored by every call. A missing or
// broken file plays nothing and logs once.
class SoundEngine {
public:
    // Maps a resource path ("mfx/btn.mp3") to a file on disk, or nothing when there is none.
    using PathResolver = std::function<std::optional<std::string>(const std::string&)>;
    // The resolver of the running engine's resource folder.
    static PathResolver engineResources();

    virtual ~SoundEngine() = default;

    virtual void preloadBackgroundMusic(const std::string& path) = 0;
    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual float backgroundMusicVolume() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;

    virtual void preloadEffect(const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    virtual unsigned playEffect(const std::string& path, bool loop) = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual float effectsVolume() const = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

} // namespace engine
