/*
 * Checks the sound engine that keeps a record of the calls made to it, with a resolver and without
 * one. A path the resolver turns down plays nothing and warns once, while a path it accepts
 * behaves as if it played. The call is recorded in both cases.
 */
#include "engine/audio/RecordingSoundEngine.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A headless run's sound engine over a resource folder that holds only "mfx/here.mp3".
class RecordingSoundEngineTest : public ::testing::Test {
protected:
    void SetUp() override { setLogQuiet(true); }
    void TearDown() override { setLogQuiet(false); }

    // The resolver only compares names and touches no disk, so the returned path need not exist.
    RecordingSoundEngine sound_{[](const std::string& path) -> std::optional<std::string> {
        if (path == "mfx/here.mp3") return "/resources/mfx/here.mp3";
        return std::nullopt;
    }};
};

TEST_F(RecordingSoundEngineTest, AMissingFilePlaysNothingAndIsNamedOnceHoweverItIsAskedFor) {
    int warnings = warningCount();
    // Preloading comes first and uses up the file's single warning, so the two plays after it must
    // add none.
    sound_.preloadEffect("mfx/gone.mp3");
    EXPECT_EQ(sound_.playEffect("mfx/gone.mp3", false), 0u);
    EXPECT_EQ(sound_.playEffect("mfx/gone.mp3", true), 0u);
    EXPECT_TRUE(sound_.effects().empty());
    EXPECT_EQ(warningCount(), warnings + 1);

    // The baseline moves up here, so the missing music has to bring a warning of its own.
    warnings = warningCount();
    sound_.preloadBackgroundMusic("Sounds/gone.mp3");
    sound_.playBackgroundMusic("Sounds/gone.mp3", true);
    EXPECT_FALSE(sound_.isBackgroundMusicPlaying());
    EXPECT_EQ(warningCount(), warnings + 1);
    // Every call is still recorded, as the game made it.
    EXPECT_EQ(sound_.calls().size(), 5u);
}

TEST_F(RecordingSoundEngineTest, AFileThatIsThereGetsAnIdAndNoLogLine) {
    const int warnings = warningCount();
    const unsigned first = sound_.playEffect("mfx/here.mp3", true);
    const unsigned second = sound_.playEffect("mfx/here.mp3", false);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    // Playing one file twice gives two ids and two entries in effects().
    EXPECT_NE(first, second);
    EXPECT_EQ(sound_.effects().size(), 2u);
    sound_.playBackgroundMusic("mfx/here.mp3", true);
    EXPECT_TRUE(sound_.isBackgroundMusicPlaying());
    EXPECT_EQ(warningCount(), warnings);
}

TEST(RecordingSoundEngineWithoutResolver, EveryPathPlays) {
    // With no resolver there is nothing to turn a path down, so names that match no file still get
    // an id and cause no warning.
    RecordingSoundEngine sound;
    const int warnings = warningCount();
    EXPECT_NE(sound.playEffect("mfx/anything.mp3", false), 0u);
    sound.playBackgroundMusic("Sounds/anything.mp3", true);
    EXPECT_TRUE(sound.isBackgroundMusicPlaying());
    EXPECT_EQ(warningCount(), warnings);
}

} // namespace
} // namespace engine
