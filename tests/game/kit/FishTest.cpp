/*
 * Sends fish out in a layer of their own and records the life of each sprite, from the frame it is
 * first seen to the frame it is gone. The fixture's follow alternates observing and stepping, and
 * the tests then judge the collected lives. addNewFish puts out one fish at once, while addFish
 * starts the spawner that stop, play, pauseFish and resumeFish control. The random choices come
 * from a fixed seed, so the counts are the same on each run.
 */
#include "tests/support/GameHarness.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/kit/Fish.h"
#include "game/shell/MultiRes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

namespace game::testing {
namespace {

using test::GameHarness;

// A fish layer in a scene of its own, and the life of every fish it sends out, followed frame by
// frame in design points.
class FishTest : public ::testing::Test {
protected:
    // Positions are in design points and times in harness seconds. A negative gone means the fish
    // is still in the layer. minY and maxY start the wrong way round so that the first position
    // seen replaces both.
    struct Life {
        int picture = 0;
        bool flipped = false;
        engine::Vec2 start, last;
        float minY = 1e9f, maxY = -1e9f;
        double born = 0, gone = -1;
    };

    explicit FishTest(engine::Size window = {640, 960}) : h(GameHarness::Options().withWindow(window).withSeed(7)) {
        engine::Ref<engine::Scene> scene = engine::Scene::create();
        engine::Ref<Fish> layer = Fish::create();
        scene->addChild(layer);
        fish = layer.get();
        h.run(scene);
        h.step();
    }

    // Undoes the screen scaling on each axis, so the same limits can be checked in any window
    // size.
    engine::Vec2 design(engine::Vec2 p) const {
        return {p.x / MultiRes::getMultiResX(1), p.y / MultiRes::getMultiResY(1)};
    }

    // Steps `seconds`, noting each fish as it appears, moves and leaves.
    void follow(double seconds) {
        // Adding a half rounds to the nearest frame, so a product that falls just under a whole
        // number does not lose one: 0.05 seconds is 3 frames, 46 seconds 2760.
        int frames = int(seconds * 60 + 0.5);
        for (int f = 0; f < frames; ++f) {
            // Looking before the step catches fish the test added just before the call, at their
            // starting points. The look after the loop catches what the last step changed. Seeing
            // the same moment twice does no harm.
            observe();
            h.step();
        }
        observe();
    }

    void observe() {
        std::map<engine::Node*, bool> present;
        for (const auto& child : fish->children()) {
            auto* sprite = static_cast<engine::Sprite*>(child.get());
            present[sprite] = true;
            // Inserts only when the sprite is new, so the start values below are set once and
            // later frames update the same record.
            auto [it, fresh] = lives.try_emplace(sprite);
            Life& life = it->second;
            engine::Vec2 p = design(sprite->position());
            if (fresh) {
                int number = -1;
                char rest[8] = {};
                // For "Fish/3.png" this reads 3 and ".png" and returns 2. A path of another form
                // gives -1, which the range check on pictures then reports. The width of 7 leaves
                // room for the terminating zero in rest.
                bool named = std::sscanf(sprite->texturePath().c_str(), "Fish/%d%7s", &number, rest) == 2 &&
                             std::string(rest) == ".png";
                life.picture = named ? number : -1;
                life.flipped = sprite->isFlippedX();
                life.start = p;
                life.born = h.time();
                kept.emplace_back(sprite);
            }
            life.last = p;
            life.minY = std::min(life.minY, p.y);
            life.maxY = std::max(life.maxY, p.y);
        }
        for (auto& [node, life] : lives) {
            // Set at the first look that misses the sprite, and kept from then on.
            if (life.gone < 0 && !present.count(node)) life.gone = h.time();
        }
    }

    GameHarness h;
    Fish* fish = nullptr;
    std::map<engine::Node*, Life> lives;
    std::vector<engine::Ref<engine::Node>> kept; // so no address is reused by a later fish
};

TEST_F(FishTest, AnEmptyLayerStaysEmptyUntilAddFish) {
    follow(10);
    EXPECT_TRUE(lives.empty());
    fish->addFish();
    follow(0.05);
    EXPECT_EQ(lives.size(), 1u);
}

TEST_F(FishTest, FishCrossTheCanvasAtOneHeightFacingTheWayTheySwim) {
    for (int i = 0; i < 120; ++i) fish->addNewFish();
    // Jellyfish take up to 44 seconds, so after 46 each fish must have left.
    follow(46);
    int fishSeen = 0, jellySeen = 0, leftward = 0;
    for (const auto& [node, life] : lives) {
        SCOPED_TRACE("picture " + std::to_string(life.picture));
        ASSERT_GE(life.picture, 1);
        ASSERT_LE(life.picture, 6);
        ASSERT_GE(life.gone, 0) << "every fish removes itself at the end of its swim";
        if (life.picture == Fish::kJellyfish) {
            ++jellySeen;
            continue;
        }
        ++fishSeen;
        // Fish start 200 points outside the 640 point canvas, at -200 or 840, so the middle tells
        // the two directions apart.
        bool left = life.start.x > 320;
        leftward += left;
        EXPECT_NEAR(life.start.x, left ? 840 : -200, 0.01);
        // The last position seen is up to a frame short of the end. The fastest swim covers 1040
        // points in 5 seconds, about 3.5 points a frame, which fits in the tolerance of 4.
        EXPECT_NEAR(life.last.x, left ? -200 : 840, 4) << "within the last frame of its swim";
        EXPECT_EQ(life.flipped, left) << "only fish swimming to the left are mirrored";
        EXPECT_EQ(life.minY, life.maxY);
        EXPECT_GE(life.start.y, 100);
        EXPECT_LE(life.start.y, 959);
        double swim = life.gone - life.born;
        // The slack of 0.02 is a little more than one frame of 1/60 second.
        EXPECT_GE(swim, 5.0 - 0.02);
        EXPECT_LE(swim, 9.0 + 0.02);
    }
    // The seeded run has plenty of each kind and direction.
    EXPECT_GT(fishSeen, 80);
    EXPECT_GT(jellySeen, 5);
    EXPECT_GT(leftward, 20);
    EXPECT_LT(leftward, fishSeen - 20);
}

TEST_F(FishTest, AJellyfishRisesFromBelowTheScreenAndGoesAfterItsSwim) {
    for (int i = 0; i < 80; ++i) fish->addNewFish();
    follow(46);
    int jellies = 0;
    for (const auto& [node, life] : lives) {
        if (life.picture != Fish::kJellyfish) continue;
        ++jellies;
        EXPECT_NEAR(life.start.y, -150, 0.01);
        EXPECT_GE(life.start.x, 50);
        EXPECT_LE(life.start.x, 549);
        EXPECT_NEAR(life.last.x, life.start.x, 0.01) << "straight up";
        // The stepped pulses and the long rise add up: it ends well above its own target.
        EXPECT_GT(life.last.y, 1110);
        double swim = life.gone - life.born;
        EXPECT_GE(swim, 35.0 - 0.02);
        EXPECT_LE(swim, 44.0 + 0.02);
    }
    EXPECT_GT(jellies, 0);
}

TEST_F(FishTest, TheSpawnerKeepsOneIntervalAndStopsAndPlays) {
    fish->addFish();
    // Long enough for the slowest spawner: at an interval of 6 the births fall at 0, 6, 12, 18 and
    // 24 seconds, the five asked for below.
    follow(25);
    std::vector<double> births;
    for (const auto& [node, life] : lives) births.push_back(life.born);
    // The map is ordered by address, not by time, so the births must be sorted before their gaps
    // mean anything.
    std::sort(births.begin(), births.end());
    ASSERT_GE(births.size(), 5u);
    double interval = births[1] - births[0];
    EXPECT_TRUE(std::abs(interval - 4) < 0.02 || std::abs(interval - 5) < 0.02 || std::abs(interval - 6) < 0.02)
        << interval;
    for (size_t i = 1; i < births.size(); ++i) EXPECT_NEAR(births[i] - births[i - 1], interval, 0.02);

    fish->stop();
    size_t before = lives.size();
    size_t swimming = fish->childCount();
    follow(20);
    EXPECT_EQ(lives.size(), before) << "no new fish after stop";
    EXPECT_LT(fish->childCount(), swimming + 1);

    fish->play();
    // Births come at 0, one and two intervals, which makes three; the extra 0.05 lets the last one
    // be seen.
    follow(interval * 2 + 0.05);
    EXPECT_EQ(lives.size(), before + 3) << "play starts at once and keeps the interval";
}

TEST_F(FishTest, PausingHoldsTheSpawnerButNotTheFish) {
    fish->addFish();
    follow(0.1);
    // The pointer is used 13 seconds later, when this fish may have left the layer. The reference
    // in kept holds the node alive, so observe must have seen it first.
    engine::Node* first = fish->children().front().get();
    engine::Vec2 at = first->position();
    fish->pauseFish();
    // More than twice the longest interval of 6 seconds, so a spawner still running would show.
    follow(13);
    EXPECT_EQ(lives.size(), 1u);
    EXPECT_NE(first->position(), at) << "fish already out keep swimming";
    fish->resumeFish();
    follow(7);
    EXPECT_GT(lives.size(), 1u);
}

class FishOnATallScreenTest : public FishTest {
protected:
    FishOnATallScreenTest() : FishTest({1080, 1920}) {}
};

TEST_F(FishOnATallScreenTest, FishAreScaledByTheAverageFactorAndHeightsFollowTheCanvas) {
    for (int i = 0; i < 30; ++i) fish->addNewFish();
    // Read before any step, while the sprites still have their starting scale; jellyfish are
    // included here but skipped in the height check below.
    for (const auto& child : fish->children()) {
        EXPECT_FLOAT_EQ(child->scaleX(), MultiRes::getMultiResAvg(0.8f));
        EXPECT_FLOAT_EQ(child->scaleY(), MultiRes::getMultiResAvg(0.8f));
    }
    follow(2);
    for (const auto& [node, life] : lives) {
        if (life.picture == Fish::kJellyfish) continue;
        EXPECT_GE(life.start.y, 100 - 0.01);
        EXPECT_LE(life.start.y, 959 + 0.01);
    }
}

} // namespace
} // namespace game::testing
