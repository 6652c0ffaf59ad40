#include "engine/audio/MixerSoundEngine.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kFirstChannels = 32;
// Far more than the game ever plays at once; past this a new effect plays nothing.
constexpr int kMostChannels = 512;

int mixerVolume(float volume) {
    return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

MixerSoundEngine::PathResolver MixerSoundEngine::engineResources() {
    return [](const std::string& path) -> std::optional<std::string> {
        Engine* engine = Engine::currentOrNull();
        if (!engine) return std::nullopt;
        return engine->files().fullPathForResource(path);
    };
}

std::unique_ptr<MixerSoundEngine> MixerSoundEngine::open(PathResolver resolver) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning(std::string("sound: no audio: ") + SDL_GetError());
        return nullptr;
    }
    // MP3 comes through mpg123; WAV and OGG need no init. A missing decoder only fails its files.
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logWarning(std::string("sound: cannot open the audio device: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerSoundEngine> engine(new MixerSoundEngine(std::move(resolver)));
    engine->channels_ = Mix_AllocateChannels(kFirstChannels);
    engine->idOnChannel_.assign(size_t(engine->channels_), 0);
    Mix_Volume(-1, MIX_MAX_VOLUME);
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    return engine;
}

MixerSoundEngine::MixerSoundEngine(PathResolver resolver) : resolve_(std::move(resolver)) {}

MixerSoundEngine::~MixerSoundEngine() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : chunks_)
        Mix_FreeChunk(chunk);
    for (auto& [path, music] : music_)
        Mix_FreeMusic(music);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerSoundEngine::warnOnce(const std::string& path, const std::string& why) {
    if (failed_.insert(path).second) logWarning("sound: " + path + ": " + why);
    return false;
}

// --- Music

_Mix_Music* MixerSoundEngine::musicFor(const std::string& path) {
    if (auto it = music_.find(path); it != music_.end()) return it->second;
    if (failed_.count(path)) return nullptr;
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
    Mix_Music* music = musicFor(path);
    if (!music) return;
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        warnOnce(path, Mix_GetError());
        return;
    }
    musicPath_ = path;
}

void MixerSoundEngine::pauseBackgroundMusic() {
    if (Mix_PlayingMusic()) Mix_PauseMusic();
}

void MixerSoundEngine::resumeBackgroundMusic() {
    if (Mix_PlayingMusic()) Mix_ResumeMusic();
}

void MixerSoundEngine::stopBackgroundMusic() {
    Mix_HaltMusic();
    musicPath_.clear();
}

bool MixerSoundEngine::isBackgroundMusicPlaying() const {
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}

bool MixerSoundEngine::isMusicPaused() const {
    return Mix_PlayingMusic() && Mix_PausedMusic();
}

void MixerSoundEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_VolumeMusic(mixerVolume(musicVolume_));
}

// --- Effects

Mix_Chunk* MixerSoundEngine::chunkFor(const std::string& path) {
    if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    if (failed_.count(path)) return nullptr;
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
    channels_ = Mix_AllocateChannels(std::min(channels_ * 2, kMostChannels));
    idOnChannel_.resize(size_t(channels_), 0);
    // New channels start at full volume.
    for (int c = first; c < channels_; ++c)
        Mix_Volume(c, mixerVolume(effectsVolume_));
    return first < channels_ ? first : -1;
}

unsigned MixerSoundEngine::playEffect(const std::string& path, bool loop) {
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) return 0;
    if (channelById_.size() > size_t(channels_)) forgetFinished();
    int channel = freeChannel();
    if (channel < 0) {
        logWarning("sound: every channel is busy; " + path + " does not play");
        return 0;
    }
    Mix_Volume(channel, mixerVolume(effectsVolume_));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        warnOnce(path, Mix_GetError());
        return 0;
    }
    unsigned id = nextId_++;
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
    channelById_.erase(id);
}

void MixerSoundEngine::pauseAllEffects() {
    Mix_Pause(-1);
}
void MixerSoundEngine::resumeAllEffects() {
    Mix_Resume(-1);
}

void MixerSoundEngine::stopAllEffects() {
    Mix_HaltChannel(-1);
    channelById_.clear();
}

void MixerSoundEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_Volume(-1, mixerVolume(effectsVolume_));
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
    for (const auto& [id, channel] : channelById_)
        count += channelOf(id) >= 0 ? 1 : 0;
    return count;
}

} // namespace engine
