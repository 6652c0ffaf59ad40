#include "engine/Engine.h"
#include "engine/audio/SoundEngine.h"
#include "engine/director/Director.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/MessageBridge.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"
#include "tests/engine/files/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using engine::KeyValueStore;
using enginetest::TempFolder;

engine::EngineConfig configFor(const TempFolder& folder) {
    engine::EngineConfig config;
    config.resourceDir = folder.path();
    config.writableDir = folder / "saves";
    return config;
}

// The settings live in the writable folder under the configured name; a frame with changes saves
// them, a frame without changes leaves the file alone.
TEST(StoreInEngineTest, AFrameWithChangesSavesTheSettings) {
    TempFolder folder;
    const std::string settings = folder / "saves/CoralParlour.plist";
    {
        engine::Engine e(configFor(folder));
        EXPECT_EQ(e.store().filePath(), settings);
        e.frame(1.0f / 60);
        EXPECT_FALSE(std::filesystem::exists(settings));

        e.store().setBool("Has Played", true);
        e.store().setInt("Coins", 3);
        e.frame(1.0f / 60);
        EXPECT_FALSE(e.store().isDirty());
        EXPECT_TRUE(KeyValueStore(settings).getBool("Has Played"));
        EXPECT_EQ(KeyValueStore(settings).getInt("Coins"), 3);

        // Changed at the very end: the engine going away saves it.
        e.store().setInt("Coins", 4);
    }
    EXPECT_EQ(KeyValueStore(settings).getInt("Coins"), 4);

    // The next run starts with what the last one saved.
    engine::Engine again(configFor(folder));
    EXPECT_TRUE(again.store().getBool("Has Played"));
    EXPECT_EQ(again.store().getInt("Coins"), 4);
}

} // namespace
