/*
 * Checks that the random streams can be replayed from their seed and stay within their ranges. The
 * helper draws from the generator in four ways and stores the results, so whole runs are compared
 * at once, first on bare generators and then on the two streams an engine owns.
 */
#include "engine/Engine.h"
#include "engine/audio/SoundEngine.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/MessageBridge.h"
#include "engine/render/Renderer.h"
#include "engine/core/Random.h"
#include "tests/engine/files/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using engine::Random;

struct Draws {
    std::vector<uint32_t> raw;
    std::vector<int> cRand;
    std::vector<float> unit;
    std::vector<float> signedUnit;
    // Floats are compared exactly, which is right here: a replay must give the same bits, not just
    // close values.
    bool operator==(const Draws&) const = default;
};

// The four kinds of draw take turns, so 200 rounds make 800 calls and a replay must also match
// across the switches between them.
Draws draw(Random& r, int n = 200) {
    Draws d;
    for (int i = 0; i < n; ++i) {
        d.raw.push_back(r.next());
        d.cRand.push_back(r.nextCRand());
        d.unit.push_back(r.nextFloat());
        d.signedUnit.push_back(r.nextSigned());
    }
    return d;
}

TEST(RandomTest, TheSameSeedReplaysTheSameStream) {
    for (uint32_t seed : {0u, 1u, 42u, 0xffffffffu}) {
        SCOPED_TRACE(seed);
        Random a(seed), b(seed);
        Draws first = draw(a);
        EXPECT_EQ(first, draw(b));
        // Reseeding mid-stream starts over.
        a.seed(seed);
        EXPECT_EQ(draw(a), first);
    }
    Random one(1), two(2);
    EXPECT_NE(draw(one), draw(two));
}

TEST(RandomTest, DrawsStayInTheirRanges) {
    Random r(7);
    Draws d = draw(r, 5000);
    for (int v : d.cRand) ASSERT_TRUE(v >= 0 && v <= int(Random::kCRandMax));
    for (float v : d.unit) ASSERT_TRUE(v >= 0.0f && v < 1.0f);
    // The signed range includes -1 but not 1.
    for (float v : d.signedUnit) ASSERT_TRUE(v >= -1.0f && v < 1.0f);
}

// The engine's two streams are seeded apart, so the game's draws and rand()'s never move together,
// and a run seeded again replays both.
TEST(RandomTest, TheEnginesTwoStreamsDifferAndReplay) {
    enginetest::TempFolder folder;
    engine::EngineConfig config;
    config.resourceDir = folder.path();
    config.writableDir = folder / "writable";
    config.seed = 99;
    engine::Engine e(std::move(config));

    Draws game = draw(e.random());
    Draws cLibrary = draw(e.cRandom());
    EXPECT_NE(game.raw, cLibrary.raw);

    // One call reseeds both streams, although each has already been drawn from.
    e.seed(99);
    EXPECT_EQ(draw(e.random()), game);
    EXPECT_EQ(draw(e.cRandom()), cLibrary);
}

} // namespace
