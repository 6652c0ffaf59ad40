/*
 * Plays one music track and many effects through SDL_mixer, and keeps enough state of its own to
 * carry on when the audio device goes away. Files are resolved, loaded and cached on first use by
 * musicFor() and chunkFor(); a path that fails goes into failed_ and is not loaded again. An
 * effect id leads through channelById_ to a channel, and idOnChannel_ confirms that the channel
 * still belongs to it. closeDevice() saves the music's state and drops everything loaded;
 * reopenDevice() rebuilds the channels and picks the music up again.
 */
#include "engine/audio/MixerSoundEngine.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kFirstChannels = 32;
// Far more than the game ever plays at once; past this a new effect plays nothing.
constexpr int kMostChannels = 512;

// Maps 0 to 1 onto the mixer's whole steps, 0 to 128: 0.3 gives 38.4, so 38. Values outside the
// range are clamped first.
int mixerVolume(float volume) {
    return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

bool MixerSoundEngine::openDefaultDevice() {
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    logWarning(std::string("sound: cannot open the audio device: ") + Mix_GetError());
    return false;
}

std::unique_ptr<MixerSoundEngine> MixerSoundEngine::open(PathResolver resolver, DeviceOpener opener) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning(std::string("sound: no audio: ") + SDL_GetError());
        return nullptr;
    }
    // MP3 comes through mpg123; WAV and OGG need no init. A missing decoder only fails its files.
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // A failed opener undoes both inits in reverse order, so a null result leaves no audio
    // subsystem held.
    if (!opener || !opener()) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // device_ starts out true, so the object may only be built once the opener has succeeded.
    std::unique_ptr<MixerSoundEngine> engine(new MixerSoundEngine(std::move(resolver), std::move(opener)));
    engine->setUpChannels();
    return engine;
}

MixerSoundEngine::MixerSoundEngine(PathResolver resolver, DeviceOpener opener)
    : resolve_(std::move(resolver)), openDevice_(std::move(opener)) {}

void MixerSoundEngine::setUpChannels() {
    channels_ = Mix_AllocateChannels(kFirstChannels);
    // 0 marks a channel that has had no effect yet; real ids start at 1.
    idOnChannel_.assign(size_t(channels_), 0);
    Mix_Volume(-1, mixerVolume(effectsVolume_));
    Mix_VolumeMusic(mixerVolume(musicVolume_));
}

// --- The device coming and going

void MixerSoundEngine::closeDevice() {
    if (!device_) return;
    if (!Mix_PlayingMusic()) musicPath_.clear(); // it had ended
    // Pause state and position must be read before the halt below, which loses both, and while
    // device_ is still true, since musicPosition() gives 0 without a device.
    musicPausedAway_ = Mix_PausedMusic() != 0;
    musicPositionAway_ = musicPosition();
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    channelById_.clear();
    idOnChannel_.clear();
    channels_ = 0;
    // Sounds are decoded for the device's format, which the next device may not share: they load
    // again when they are next asked for.
    for (auto& [path, chunk] : chunks_)
        Mix_FreeChunk(chunk);
    chunks_.clear();
    for (auto& [path, track] : music_)
        Mix_FreeMusic(track);
    music_.clear();
    Mix_CloseAudio();
    device_ = false;
}

// Returns true at once when a device is open. Otherwise it opens one, sets up the channels and
// restarts the music saved by closeDevice() or asked for in the meantime.
bool MixerSoundEngine::reopenDevice() {
    if (device_) return true;
    if (!openDevice_ || !openDevice_()) return false;
    device_ = true;
    setUpChannels();
    // The old track was freed with the old device, so this loads it afresh. If it cannot load or
    // play, the path is cleared and no music counts as current.
    Mix_Music* music = musicPath_.empty() ? nullptr : musicFor(musicPath_);
    if (!music) {
        musicPath_.clear();
    } else if (Mix_PlayMusic(music, musicLoop_ ? -1 : 1) != 0) {
        warnOnce(musicPath_, Mix_GetError());
        musicPath_.clear();
    } else {
        // Position and pause act on a playing track, so both come after Mix_PlayMusic.
        if (musicPositionAway_ > 0) Mix_SetMusicPosition(musicPositionAway_);
        if (musicPausedAway_) Mix_PauseMusic();
    }
    logInfo("sound: an audio device is back");
    return true;
}

void MixerSoundEngine::deviceRemoved() {
    closeDevice();
    if (!reopenDevice()) logInfo("sound: no audio device; the game goes on silently");
}

// Does nothing while a device is open, so plugging in a second one does not interrupt the sound.
void MixerSoundEngine::deviceAdded() {
    reopenDevice();
}

MixerSoundEngine::~MixerSoundEngine() {
    if (device_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    // Without a device both maps are already empty: closeDevice() freed their contents and nothing
    // loads until a device is back.
    for (auto& [path, chunk] : chunks_)
        Mix_FreeChunk(chunk);
    for (auto& [path, music] : music_)
        Mix_FreeMusic(music);
    if (device_) Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerSoundEngine::warnOnce(const std::string& path, const std::string& why) {
    // insert() reports true only the first time a path is added, which gives one log line per
    // path.
    if (failed_.insert(path).second) logWarning("sound: " + path + ": " + why);
    return false;
}

// --- Music

_Mix_Music* MixerSoundEngine::musicFor(const std::string& path) {
    if (auto it = music_.find(path); it != music_.end()) return it->second;
    // Music is decoded for the device's format; without one it loads when the device is back.
    if (failed_.count(path) || !device_) return nullptr;
    std::optional<std::string> file = resolve_ ? resolve_(path) : std::nullopt;
    if (!file) {
        warnOnce(path, "no such file");
        return nullptr;
    }
    Mix_Music* music = Mix_LoadMUS(file->c_str());
    if (!music) {
        warnOnce(path, Mix_GetError());
        return nullptr;
    }
    music_[path] = music;
    return music;
}

void MixerSoundEngine::preloadBackgroundMusic(const std::string& path) {
    musicFor(path);
}

void MixerSoundEngine::playBackgroundMusic(const std::string& path, bool loop) {
    // A new track replaces the old one even when the new one cannot play.
    Mix_HaltMusic();
    musicPath_.clear();
    musicLoop_ = loop;
    // The request is only noted, with no check of the file. reopenDevice() loads the track and
    // starts it from the beginning.
    if (!device_) {
        musicPath_ = path;
        musicPausedAway_ = false;
        musicPositionAway_ = 0;
        return;
    }
    Mix_Music* music = musicFor(path);
    if (!music) return;
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        warnOnce(path, Mix_GetError());
        return;
    }
    // Set only once the track really plays, so currentMusic() stays empty after a failure.
    musicPath_ = path;
}

void MixerSoundEngine::pauseBackgroundMusic() {
    if (!device_)
        musicPausedAway_ = !musicPath_.empty();
    else if (Mix_PlayingMusic())
        Mix_PauseMusic();
}

void MixerSoundEngine::resumeBackgroundMusic() {
    if (!device_)
        musicPausedAway_ = false;
    else if (Mix_PlayingMusic())
        Mix_ResumeMusic();
}

void MixerSoundEngine::stopBackgroundMusic() {
    Mix_HaltMusic();
    musicPath_.clear();
}

bool MixerSoundEngine::isBackgroundMusicPlaying() const {
    if (!device_) return !musicPath_.empty() && !musicPausedAway_;
    // Mix_PlayingMusic also counts paused music, hence the second test.
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}

bool MixerSoundEngine::isMusicPaused() const {
    if (!device_) return !musicPath_.empty() && musicPausedAway_;
    return Mix_PlayingMusic() && Mix_PausedMusic();
}

double MixerSoundEngine::musicPosition() const {
    auto it = device_ && !musicPath_.empty() ? music_.find(musicPath_) : music_.end();
    if (it == music_.end() || !Mix_PlayingMusic()) return 0;
    // The mixer answers −1 for formats that cannot tell their position; that becomes 0, and after
    // a device change such a track starts over.
    return std::max(0.0, Mix_GetMusicPosition(it->second));
}

void MixerSoundEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_VolumeMusic(mixerVolume(musicVolume_));
}

// --- Effects

Mix_Chunk* MixerSoundEngine::chunkFor(const std::string& path) {
    if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    // Effects load in the device's format; without one they load when it is back.
    if (failed_.count(path) || !device_) return nullptr;
    std::optional<std::string> file = resolve_ ? resolve_(path) : std::nullopt;
    if (!file) {
        warnOnce(path, "no such file");
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file->c_str());
    if (!chunk) {
        warnOnce(path, Mix_GetError());
        return nullptr;
    }
    chunks_[path] = chunk;
    return chunk;
}

void MixerSoundEngine::preloadEffect(const std::string& path) {
    chunkFor(path);
}

void MixerSoundEngine::unloadEffect(const std::string& path) {
    auto it = chunks_.find(path);
    if (it == chunks_.end()) return;
    // SDL_mixer halts every channel that plays the chunk before freeing it.
    Mix_FreeChunk(it->second);
    chunks_.erase(it);
    forgetFinished();
}

// Finished ids stay in the map for a while, so the map alone proves nothing. If effect 5 ended on
// channel 3 and effect 9 now plays there, idOnChannel_[3] is 9 and id 5 gives −1. A paused effect
// still counts as playing and keeps its channel.
int MixerSoundEngine::channelOf(unsigned id) const {
    auto it = channelById_.find(id);
    if (it == channelById_.end()) return -1;
    int channel = it->second;
    if (channel < 0 || channel >= channels_ || idOnChannel_[size_t(channel)] != id) return -1;
    return Mix_Playing(channel) ? channel : -1;
}

void MixerSoundEngine::forgetFinished() {
    for (auto it = channelById_.begin(); it != channelById_.end();) {
        if (channelOf(it->first) < 0)
            it = channelById_.erase(it);
        else
            ++it;
    }
}

int MixerSoundEngine::freeChannel() {
    for (int c = 0; c < channels_; ++c) {
        if (!Mix_Playing(c)) return c;
    }
    if (channels_ >= kMostChannels) return -1;
    int first = channels_;
    // Doubles from 32 through 64, 128 and 256 up to 512. Effects already playing carry on, and the
    // first new channel is the one handed out.
    channels_ = Mix_AllocateChannels(std::min(channels_ * 2, kMostChannels));
    idOnChannel_.resize(size_t(channels_), 0);
    // New channels start at full volume.
    for (int c = first; c < channels_; ++c)
        Mix_Volume(c, mixerVolume(effectsVolume_));
    return first < channels_ ? first : -1;
}

unsigned MixerSoundEngine::playEffect(const std::string& path, bool loop) {
    if (!device_) return 0;
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) return 0;
    // Each live id holds a channel of its own, so with more ids than channels some must have
    // finished. Clearing only then keeps the map small without a sweep on every play.
    if (channelById_.size() > size_t(channels_)) forgetFinished();
    int channel = freeChannel();
    if (channel < 0) {
        logWarning("sound: every channel is busy; " + path + " does not play");
        return 0;
    }
    Mix_Volume(channel, mixerVolume(effectsVolume_));
    // The last argument counts repeats, so 0 plays the effect once and −1 loops it until stopped.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        warnOnce(path, Mix_GetError());
        return 0;
    }
    unsigned id = nextId_++;
    // Skips 0 when the counter wraps, because 0 tells the caller that nothing plays.
    if (nextId_ == 0) nextId_ = 1;
    idOnChannel_[size_t(channel)] = id;
    channelById_[id] = channel;
    return id;
}

void MixerSoundEngine::pauseEffect(unsigned id) {
    if (int channel = channelOf(id); channel >= 0) Mix_Pause(channel);
}

void MixerSoundEngine::resumeEffect(unsigned id) {
    if (int channel = channelOf(id); channel >= 0) Mix_Resume(channel);
}

void MixerSoundEngine::stopEffect(unsigned id) {
    if (int channel = channelOf(id); channel >= 0) Mix_HaltChannel(channel);
    // The id is dropped even when its channel has moved on to another effect, which is left
    // playing.
    channelById_.erase(id);
}

// SDL_mixer's calls on every channel must not run while it has no device (it has no channels).
void MixerSoundEngine::pauseAllEffects() {
    if (device_) Mix_Pause(-1);
}
void MixerSoundEngine::resumeAllEffects() {
    if (device_) Mix_Resume(-1);
}

void MixerSoundEngine::stopAllEffects() {
    if (device_) Mix_HaltChannel(-1);
    channelById_.clear();
}

void MixerSoundEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    // Without a device the volume is only stored; setUpChannels() applies it to the next one.
    if (device_) Mix_Volume(-1, mixerVolume(effectsVolume_));
}

bool MixerSoundEngine::isEffectPlaying(unsigned id) const {
    return channelOf(id) >= 0;
}

bool MixerSoundEngine::isEffectPaused(unsigned id) const {
    int channel = channelOf(id);
    return channel >= 0 && Mix_Paused(channel);
}

int MixerSoundEngine::playingEffectCount() const {
    int count = 0;
    // Asks channelOf() for each id, as the map's size would include effects that have already
    // ended.
    for (const auto& [id, channel] : channelById_)
        count += channelOf(id) >= 0 ? 1 : 0;
    return count;
}

} // namespace engine
