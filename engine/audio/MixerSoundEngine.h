#pragma once

#include "engine/audio/SoundEngine.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

// The sound engine over SDL2_mixer: one music track and effects on mixer channels. Effects get
// increasing non-zero ids; an id is tied to the channel it started on only while that channel
// still plays it, so an id that finished, was stopped or whose channel went to another effect is
// ignored. When every channel is busy the mixer gets more, so effects never cut each other off.
// A missing or broken file plays nothing and logs once. Without an audio device (it went away and
// none has come back) every call keeps its account silently: effects play nothing, and the music
// that would be playing starts where it was when a device returns.
class MixerSoundEngine : public SoundEngine {
public:
    // Opens the mixer on an audio device; false when none opens.
    using DeviceOpener = std::function<bool()>;

    // Opens the audio device (SDL's current audio driver: "dummy" plays into nothing at the real
    // rate). Null, with a log line, when no device opens.
    static std::unique_ptr<MixerSoundEngine> open(PathResolver resolver,
                                                  DeviceOpener opener = openDefaultDevice);
    // The mixer on SDL's default output device.
    static bool openDefaultDevice();
    ~MixerSoundEngine() override;
    MixerSoundEngine(const MixerSoundEngine&) = delete;
    MixerSoundEngine& operator=(const MixerSoundEngine&) = delete;

    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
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

    // An output device went away (SDL_AUDIODEVICEREMOVED): the mixer leaves its device and opens the
    // default one again at once; when none opens it stays silent until deviceAdded.
    void deviceRemoved();
    // An output device appeared (SDL_AUDIODEVICEADDED): without a device, the mixer opens one.
    void deviceAdded();
    bool hasDevice() const { return device_; }

    // State, for tests and diagnostics.
    bool isEffectPlaying(unsigned id) const; // playing or paused
    bool isEffectPaused(unsigned id) const;
    int playingEffectCount() const;
    int channelCount() const { return channels_; }
    const std::string& currentMusic() const { return musicPath_; }
    bool isMusicPaused() const;
    // Seconds into the current track (0 without one, or while there is no device).
    double musicPosition() const;

private:
    MixerSoundEngine(PathResolver resolver, DeviceOpener opener);
    void closeDevice();
    bool reopenDevice();
    void setUpChannels();
    Mix_Chunk* chunkFor(const std::string& path);
    _Mix_Music* musicFor(const std::string& path);
    // The channel that plays `id`, or -1 when the id no longer plays.
    int channelOf(unsigned id) const;
    int freeChannel();
    void forgetFinished();
    bool warnOnce(const std::string& path, const std::string& why);

    PathResolver resolve_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, _Mix_Music*> music_;
    std::set<std::string> failed_;
    std::map<unsigned, int> channelById_;
    std::vector<unsigned> idOnChannel_;
    unsigned nextId_ = 1;
    int channels_ = 0;
    std::string musicPath_;
    bool musicLoop_ = false;
    DeviceOpener openDevice_;
    bool device_ = true;
    // The music's state while there is no device.
    bool musicPausedAway_ = false;
    double musicPositionAway_ = 0;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

} // namespace engine
