/*
 * Plays short generated WAV files through the SDL_mixer engine and checks what its queries report
 * afterwards. The files are written into a temporary folder before the first test of a suite, and
 * each test opens a fresh engine whose resolver maps the game's paths into that folder.
 * MixerDeviceTest reuses all of this but also hands the engine a device opener with a switch, so a
 * test can take the audio device away and give it back. Warnings are still counted while the log
 * is quiet, so tests compare the count with one taken just before the calls they look at.
 */
#include "engine/audio/MixerSoundEngine.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A mono 16-bit WAV file of a soft tone.
void writeTone(const fs::path& path, double seconds) {
    // At 22050 samples a second, the 30 s tones hold 661500 samples, which are 1323000 bytes of
    // sound data.
    const uint32_t rate = 22050;
    const uint32_t samples = uint32_t(seconds * rate);
    std::vector<int16_t> pcm(samples);
    for (uint32_t i = 0; i < samples; ++i)
        pcm[i] = int16_t(3000 * std::sin(2 * M_PI * 440 * i / rate));
    // WAV header fields are little-endian, so copying the integer's bytes as they lie in memory
    // fits a little-endian host.
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream o(path, std::ios::binary);
    o.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the format chunk
    // and 8 for the data chunk's header make the 36, and two bytes a sample follow.
    u32(o, 36 + samples * 2);
    o.write("WAVEfmt ", 8);
    // The format chunk is 16 bytes long: PCM, one channel, sample rate, bytes per second (22050 *
    // 2 = 44100), bytes per sample frame, bits per sample. The order is fixed by the format, so
    // these writes can't be swapped.
    u32(o, 16);
    u16(o, 1);
    u16(o, 1);
    u32(o, rate);
    u32(o, rate * 2);
    u16(o, 2);
    u16(o, 16);
    o.write("data", 4);
    u32(o, samples * 2);
    o.write(reinterpret_cast<const char*>(pcm.data()), std::streamsize(pcm.size() * 2));
}

// Runs on SDL's dummy audio device (ctest sets SDL_AUDIODRIVER=dummy), which plays into nothing at
// the real rate. The tones last far longer than any test, and most tests loop them, so nothing ends
// on its own while a test looks at it.
class MixerSoundEngineTest : public ::testing::Test {
protected:
    // MixerDeviceTest inherits this function, so it runs once for that suite too, and the folder
    // removed after one suite is built again for the other.
    static void SetUpTestSuite() {
        // The override priority beats the environment variable, so the tests stay on the dummy
        // device when they are started without ctest. The hint has to be set before the first
        // engine opens its audio device.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        // The process id keeps test processes that run side by side from deleting each other's
        // files.
        dir_ = fs::temp_directory_path() / ("coral-mixer-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "mfx");
        writeTone(dir_ / "mfx/tone.wav", 30);
        writeTone(dir_ / "mfx/other.wav", 30);
        writeTone(dir_ / "mfx/music.wav", 30);
        // This file exists, so the resolver finds it and the failure comes later, when the sound
        // is loaded. A missing file fails one step earlier.
        std::ofstream(dir_ / "mfx/broken.wav") << "this is not a sound";
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    void SetUp() override {
        setLogQuiet(true);
        // The resolver needs no capture because dir_ is static. It answers nullopt for a missing
        // file, which is how the engine learns that there is nothing to load.
        sound_ = MixerSoundEngine::open([](const std::string& path) -> std::optional<std::string> {
            fs::path file = dir_ / path;
            if (!fs::exists(file)) return std::nullopt;
            return file.string();
        });
        // A fatal failure in SetUp skips the test body, so the tests can use sound_ without a null
        // check.
        ASSERT_TRUE(sound_) << "the dummy audio device did not open";
    }
    void TearDown() override {
        // The engine goes first, while the log is still quiet, so that whatever closing it may log
        // does not reach the test output.
        sound_.reset();
        setLogQuiet(false);
    }

    static fs::path dir_;
    std::unique_ptr<MixerSoundEngine> sound_;
};

fs::path MixerSoundEngineTest::dir_;

TEST_F(MixerSoundEngineTest, EffectsGetDistinctNonZeroIds) {
    // The same file twice: ids belong to a single playback, not to a file.
    unsigned a = sound_->playEffect("mfx/tone.wav", false);
    unsigned b = sound_->playEffect("mfx/tone.wav", false);
    unsigned c = sound_->playEffect("mfx/other.wav", true);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(c, 0u);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_TRUE(sound_->isEffectPlaying(a));
    EXPECT_TRUE(sound_->isEffectPlaying(c));
    // The two effects that don't loop still count, since their 30 s are far from over.
    EXPECT_EQ(sound_->playingEffectCount(), 3);
}

TEST_F(MixerSoundEngineTest, PauseResumeAndStopActOnOneEffect) {
    unsigned a = sound_->playEffect("mfx/tone.wav", true);
    unsigned b = sound_->playEffect("mfx/other.wav", true);
    sound_->pauseEffect(a);
    EXPECT_TRUE(sound_->isEffectPaused(a));
    EXPECT_FALSE(sound_->isEffectPaused(b));
    sound_->resumeEffect(a);
    EXPECT_FALSE(sound_->isEffectPaused(a));
    sound_->stopEffect(a);
    EXPECT_FALSE(sound_->isEffectPlaying(a));
    EXPECT_TRUE(sound_->isEffectPlaying(b));
}

TEST_F(MixerSoundEngineTest, AllAtOnceAndEffectsStartedLaterPlay) {
    unsigned a = sound_->playEffect("mfx/tone.wav", true);
    unsigned b = sound_->playEffect("mfx/other.wav", true);
    // Pausing all acts on the effects playing at this moment and is not a state of the engine, so
    // the one started next is not caught by it.
    sound_->pauseAllEffects();
    EXPECT_TRUE(sound_->isEffectPaused(a));
    EXPECT_TRUE(sound_->isEffectPaused(b));
    unsigned later = sound_->playEffect("mfx/tone.wav", false);
    EXPECT_TRUE(sound_->isEffectPlaying(later));
    EXPECT_FALSE(sound_->isEffectPaused(later)) << "an effect started after pausing all plays";
    sound_->resumeAllEffects();
    EXPECT_FALSE(sound_->isEffectPaused(a));
    sound_->stopAllEffects();
    EXPECT_EQ(sound_->playingEffectCount(), 0);
    EXPECT_FALSE(sound_->isEffectPlaying(b));
}

TEST_F(MixerSoundEngineTest, AnIdThatNoLongerPlaysIsIgnored) {
    unsigned old = sound_->playEffect("mfx/tone.wav", true);
    sound_->stopEffect(old);
    // The next effect may take the freed channel; the old id must not reach it.
    unsigned next = sound_->playEffect("mfx/other.wav", true);
    sound_->pauseEffect(old);
    sound_->stopEffect(old);
    sound_->resumeEffect(old);
    EXPECT_TRUE(sound_->isEffectPlaying(next));
    EXPECT_FALSE(sound_->isEffectPaused(next));
    // 0 is what playEffect returns when it plays nothing, so a game may well hand it back. 12345
    // is an id this engine has not given out.
    for (unsigned never : {0u, 12345u}) {
        sound_->pauseEffect(never);
        sound_->stopEffect(never);
    }
    EXPECT_TRUE(sound_->isEffectPlaying(next));
}

TEST_F(MixerSoundEngineTest, EffectsNeverCutEachOtherOff) {
    std::vector<unsigned> ids;
    // The loop asks for more than twice the channels the engine opened with, so it has to add
    // some. Starting from 8, for example, it plays 8 * 2 + 5 = 21 effects at once.
    int first = sound_->channelCount();
    for (int i = 0; i < first * 2 + 5; ++i)
        ids.push_back(sound_->playEffect("mfx/tone.wav", true));
    for (unsigned id : ids) {
        EXPECT_NE(id, 0u);
        EXPECT_TRUE(sound_->isEffectPlaying(id)) << id;
    }
    // The effects loop, so none can have finished by itself. A lower count would mean that a new
    // effect took over a channel in use.
    EXPECT_EQ(sound_->playingEffectCount(), int(ids.size()));
    EXPECT_GT(sound_->channelCount(), first);
}

TEST_F(MixerSoundEngineTest, MissingAndBrokenFilesPlayNothingAndLogOnce) {
    for (const char* path : {"mfx/missing.mp3", "mfx/broken.wav"}) {
        // The count is taken anew for each path, so each of the two files must bring exactly one
        // warning for its three calls, whichever of them comes first.
        int warnings = warningCount();
        EXPECT_EQ(sound_->playEffect(path, false), 0u) << path;
        EXPECT_EQ(sound_->playEffect(path, true), 0u) << path;
        sound_->preloadEffect(path);
        EXPECT_EQ(warningCount(), warnings + 1) << path;
    }
    // Music follows the same rule: the second request for the missing track fails without another
    // warning.
    int warnings = warningCount();
    sound_->playBackgroundMusic("mfx/missing-music.mp3", true);
    sound_->playBackgroundMusic("mfx/missing-music.mp3", true);
    EXPECT_FALSE(sound_->isBackgroundMusicPlaying());
    EXPECT_EQ(warningCount(), warnings + 1);
}

TEST_F(MixerSoundEngineTest, UnloadingStopsItsEffects) {
    sound_->preloadEffect("mfx/tone.wav");
    unsigned a = sound_->playEffect("mfx/tone.wav", true);
    unsigned b = sound_->playEffect("mfx/other.wav", true);
    // Unloading ends the playbacks of this one file, whether they loop or not, and leaves the
    // other file's effect alone.
    sound_->unloadEffect("mfx/tone.wav");
    EXPECT_FALSE(sound_->isEffectPlaying(a));
    EXPECT_TRUE(sound_->isEffectPlaying(b));
    EXPECT_NE(sound_->playEffect("mfx/tone.wav", false), 0u) << "loads again on demand";
}

TEST_F(MixerSoundEngineTest, OneMusicTrackPausesResumesAndStops) {
    sound_->playBackgroundMusic("mfx/music.wav", true);
    EXPECT_TRUE(sound_->isBackgroundMusicPlaying());
    EXPECT_EQ(sound_->currentMusic(), "mfx/music.wav");
    sound_->pauseBackgroundMusic();
    // Paused music does not count as playing here. Mix_PlayingMusic differs: it also reports a
    // paused track as playing.
    EXPECT_FALSE(sound_->isBackgroundMusicPlaying());
    EXPECT_TRUE(sound_->isMusicPaused());
    sound_->resumeBackgroundMusic();
    EXPECT_TRUE(sound_->isBackgroundMusicPlaying());
    // A new track takes the place of the current one without a stop in between.
    sound_->playBackgroundMusic("mfx/tone.wav", false);
    EXPECT_EQ(sound_->currentMusic(), "mfx/tone.wav");
    sound_->stopBackgroundMusic();
    EXPECT_FALSE(sound_->isBackgroundMusicPlaying());
    EXPECT_FALSE(sound_->isMusicPaused());
    sound_->resumeBackgroundMusic();
    EXPECT_FALSE(sound_->isBackgroundMusicPlaying()) << "nothing to resume after a stop";
}

TEST_F(MixerSoundEngineTest, VolumesAreKeptBetweenZeroAndOne) {
    struct Case {
        float asked, kept;
    };
    // Values below 0 become 0 and values above 1 become 1. The 0.2 case also shows that the engine
    // keeps the number it was given: SDL_mixer works in whole steps up to 128, and 0.2 * 128 cut
    // to 25 would read back as about 0.195.
    for (Case c : {Case{0.2f, 0.2f}, Case{1.0f, 1.0f}, Case{-1.0f, 0.0f}, Case{3.0f, 1.0f}}) {
        sound_->setBackgroundMusicVolume(c.asked);
        sound_->setEffectsVolume(c.asked);
        EXPECT_FLOAT_EQ(sound_->backgroundMusicVolume(), c.kept);
        EXPECT_FLOAT_EQ(sound_->effectsVolume(), c.kept);
    }
    sound_->setEffectsVolume(0.5f);
    unsigned id = sound_->playEffect("mfx/tone.wav", true);
    EXPECT_NE(id, 0u);
    EXPECT_FLOAT_EQ(sound_->effectsVolume(), 0.5f);
}

// An audio device that can be unplugged: the opener the engine is given fails while it is out.
class MixerDeviceTest : public MixerSoundEngineTest {
protected:
    // Replaces the base SetUp without calling it, while the base TearDown still applies. The
    // resolver answers for any path here, whether the file exists or not. The opener captures
    // this, which holds because TearDown destroys the engine before the fixture goes.
    void SetUp() override {
        setLogQuiet(true);
        sound_ = MixerSoundEngine::open(
            [](const std::string& path) -> std::optional<std::string> { return (dir_ / path).string(); },
            [this] { return plugged_ && MixerSoundEngine::openDefaultDevice(); });
        ASSERT_TRUE(sound_);
    }
    void unplug() {
        // The flag changes first because deviceRemoved tries the opener at once. In the other
        // order the engine would find the default device again and never be without one.
        plugged_ = false;
        sound_->deviceRemoved();
    }
    void plugIn() {
        // The flag comes first here as well, or the opener called by deviceAdded would still fail.
        plugged_ = true;
        sound_->deviceAdded();
    }
    bool plugged_ = true;
};

TEST_F(MixerDeviceTest, WithoutADeviceTheGameGoesOnSilentlyAndTheMusicComesBackWhereItWas) {
    sound_->playBackgroundMusic("mfx/music.wav", true);
    unsigned effect = sound_->playEffect("mfx/tone.wav", true);
    // Moves the music directly in the mixer, past the engine's interface. Five seconds in, a track
    // that resumes can be told from one that starts over, as the test itself takes far less time
    // than that.
    ASSERT_EQ(Mix_SetMusicPosition(5.0), 0);
    unplug();
    EXPECT_FALSE(sound_->hasDevice());
    EXPECT_FALSE(Mix_PlayingMusic()) << "nothing is heard without a device";
    EXPECT_FALSE(sound_->isEffectPlaying(effect));
    // The game's calls go on as ever.
    EXPECT_TRUE(sound_->isBackgroundMusicPlaying());
    // With no device an effect is dropped and gets id 0. The file must not be remembered as broken
    // for that, since it has to play once the device is back.
    EXPECT_EQ(sound_->playEffect("mfx/other.wav", false), 0u);
    sound_->preloadEffect("mfx/other.wav");
    // Pausing and resuming with no device still changes what the engine remembers. The pair ends
    // in "playing", so the music is heard again after plugIn.
    sound_->pauseBackgroundMusic();
    EXPECT_TRUE(sound_->isMusicPaused());
    sound_->resumeBackgroundMusic();
    sound_->setEffectsVolume(0.5f);
    sound_->pauseAllEffects();
    sound_->stopAllEffects();
    sound_->deviceAdded(); // still unplugged: nothing opens
    EXPECT_FALSE(sound_->hasDevice());

    plugIn();
    ASSERT_TRUE(sound_->hasDevice());
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_TRUE(sound_->isBackgroundMusicPlaying());
    EXPECT_EQ(sound_->currentMusic(), "mfx/music.wav");
    EXPECT_GE(sound_->musicPosition(), 5.0) << "the music starts again from the top";
    unsigned later = sound_->playEffect("mfx/other.wav", false);
    EXPECT_NE(later, 0u) << "an effect asked for while the device was away did not load later";
    EXPECT_TRUE(sound_->isEffectPlaying(later));
    EXPECT_FLOAT_EQ(sound_->effectsVolume(), 0.5f);
}

TEST_F(MixerDeviceTest, MusicPausedOrChangedWhileAwayIsWhatComesBack) {
    sound_->playBackgroundMusic("mfx/music.wav", true);
    sound_->pauseBackgroundMusic();
    unplug();
    plugIn();
    // The pause was asked for before the device went, and it must survive the reopening, or the
    // music would start by itself.
    EXPECT_TRUE(sound_->isMusicPaused());

    unplug();
    // The track asked for while the device is away replaces the remembered one, so it is the one
    // that starts on return.
    sound_->playBackgroundMusic("mfx/other.wav", false);
    plugIn();
    EXPECT_EQ(sound_->currentMusic(), "mfx/other.wav");
    EXPECT_TRUE(sound_->isBackgroundMusicPlaying());

    unplug();
    // A stop while away clears the remembered track, so the new device has nothing to start.
    sound_->stopBackgroundMusic();
    plugIn();
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_EQ(sound_->currentMusic(), "");
}

TEST_F(MixerDeviceTest, ADeviceGoingWhileAnotherIsThereMovesTheSoundToIt) {
    sound_->playBackgroundMusic("mfx/music.wav", true);
    // plugged_ is still true, so the opener succeeds within this call and the music moves over
    // without a deviceAdded.
    sound_->deviceRemoved(); // the default device opens again at once
    EXPECT_TRUE(sound_->hasDevice());
    EXPECT_TRUE(Mix_PlayingMusic());
    sound_->deviceAdded(); // a device already plays: nothing changes
    EXPECT_TRUE(Mix_PlayingMusic());
}

} // namespace
} // namespace engine
