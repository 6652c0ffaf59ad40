// The game's screens cycled fifty times, the makeup screen through its dress-up and final stages:
// after the first cycles have filled the caches, the live nodes, live textures and resident memory
// stay where they are.

#include "tests/support/GameHarness.h"

#include "engine/director/Director.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/ScreenRoutes.h"
#include "game/makeup/MakeupScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace {

constexpr int kCycles = 50;
// Cycles that may still fill the caches (the screens pick their pictures at random) before the
// numbers must hold still.
constexpr int kWarmUp = 10;
// Resident memory may wander this much (allocator slack), never grow with the cycles.
constexpr long kRssSlackKb = 16 * 1024;
// AddressSanitizer holds freed memory in its quarantine (up to 256 MB), so under it resident memory
// grows however well the game frees; it is checked in the normal build.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentMemoryMeansGrowth = false;
#else
constexpr bool kResidentMemoryMeansGrowth = true;
#endif

long residentKb() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// On from the makeup stage as its next button goes: dress-up, then the final stage, which pushes
// the jigsaw over itself a moment later.
void playThroughTheStages(test::GameHarness& h, int cycle) {
    const std::vector<engine::Node*> found = h.findAll(
        [](const engine::Node& n) { return dynamic_cast<const game::MakeupScene*>(&n) != nullptr; });
    ASSERT_EQ(found.size(), 1u) << "cycle " << cycle;
    auto* makeup = static_cast<game::MakeupScene*>(found.front());
    makeup->nextButtonClicked();
    h.advance(0.6);
    ASSERT_TRUE(makeup->isInDressup()) << "cycle " << cycle;
    makeup->nextButtonClicked();
    h.advance(0.6);
    ASSERT_TRUE(makeup->isInFinal()) << "cycle " << cycle;
    h.advance(1.0);
    ASSERT_EQ(h.screenName(), "JigsawPuzzle") << "cycle " << cycle;
}

struct Sample {
    size_t nodes = 0;
    size_t textures = 0;
    long rssKb = 0;
};

TEST(MemoryOverTime, FiftyCyclesOfTheScreensLeaveNodesTexturesAndMemoryFlat) {
    test::GameHarness h;
    std::vector<std::string> screens;
    const std::vector<std::string> known = h.sceneNames();
    for (const char* name :
         {"MainMenuScene", "OceanCleanScene", "SelectionScene", "SpaScene", "JigsawPuzzle", "MakeupScene"})
        if (std::find(known.begin(), known.end(), name) != known.end()) screens.push_back(name);
    ASSERT_EQ(screens.size(), 6u);

    std::vector<Sample> samples;
    ASSERT_TRUE(h.runScene(screens.front()));
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        for (const std::string& name : screens) {
            // The whole stack: the jigsaw the final stage pushed goes with the makeup screen under it.
            h.director().replaceAllScenes(h.routes().build(name));
            h.advance(0.5);
            ASSERT_EQ(h.screenName(), name) << "cycle " << cycle;
            if (name == "MakeupScene") {
                ASSERT_NO_FATAL_FAILURE(playThroughTheStages(h, cycle));
            }
        }
        samples.push_back({engine::Node::liveCount(), engine::Texture::liveCount(), residentKb()});
    }
    for (int cycle : {1, 2, 3, 5, 10, 25, 50}) {
        const Sample& s = samples[size_t(cycle - 1)];
        std::printf("memory: cycle %2d: %zu nodes, %zu textures, %ld KiB resident\n", cycle, s.nodes,
                    s.textures, s.rssKb);
    }
    const Sample& settled = samples[kWarmUp - 1];
    for (int cycle = kWarmUp; cycle < kCycles; ++cycle) {
        const Sample& s = samples[size_t(cycle)];
        EXPECT_LE(s.nodes, settled.nodes) << "cycle " << cycle + 1;
        EXPECT_LE(s.textures, settled.textures) << "cycle " << cycle + 1;
        if (kResidentMemoryMeansGrowth) {
            EXPECT_LE(s.rssKb, settled.rssKb + kRssSlackKb) << "cycle " << cycle + 1;
        }
    }
}

} // namespace
