#include "tests/support/GameHarness.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/kit/Weed.h"
#include "game/shell/MultiRes.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

using test::GameHarness;

// On a 1080 by 1920 window the two axes differ (sx 1.6875, sy 2.0, average 1.84375), so the sway's
// stretched and average-scaled ends are told apart.
TEST(WeedTest, TheWeedsStandInTheCornersAndSwayBetweenTheAverageAndTheStretch) {
    GameHarness h(GameHarness::Options().withWindow({1080, 1920}).withSeed(3));
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    engine::Ref<Weed> weeds = Weed::create();
    scene->addChild(weeds);
    h.run(scene);
    weeds->addWeed();
    ASSERT_EQ(weeds->childCount(), 2u);

    auto* right = h.findByTexture("MainMenuScene/rightweed.png");
    auto* left = h.findByTexture("MainMenuScene/leftweed.png");
    ASSERT_NE(right, nullptr);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(right->anchorPoint(), engine::Vec2(1, 0));
    EXPECT_EQ(right->position(), engine::Vec2(1080, 0));
    EXPECT_EQ(left->anchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(left->position(), engine::Vec2(0, 0));
    for (auto* weed : {left, right}) EXPECT_EQ(weed->localZOrder(), Weed::kWeedZ);

    const float sx = 1.6875f, sy = 2.0f, avg = 1.84375f;
    float minX = 1e9f, maxX = 0, minY = 1e9f, maxY = 0;
    int returns = 0;
    bool wasAtAverage = true;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        h.step();
        for (auto* weed : {left, right}) {
            minX = std::min(minX, weed->scaleX());
            maxX = std::max(maxX, weed->scaleX());
            minY = std::min(minY, weed->scaleY());
            maxY = std::max(maxY, weed->scaleY());
        }
        bool atAverage = std::abs(left->scaleX() - avg) < 1e-4f && std::abs(left->scaleY() - avg) < 1e-4f;
        returns += atAverage && !wasAtAverage;
        wasAtAverage = atAverage;
    }
    // The width goes between the horizontal factor and the average, and comes back to the average.
    EXPECT_NEAR(minX, sx, 0.01f);
    EXPECT_NEAR(maxX, avg, 1e-4f);
    EXPECT_GE(returns, 10);
    // The height dips to between 91 % and 100 % of the vertical factor on its way out.
    EXPECT_GE(minY, std::min(avg, 0.91f * sy) - 1e-4f);
    EXPECT_LE(maxY, sy + 1e-4f);
    EXPECT_GT(maxY, avg + 0.05f);
}

TEST(WeedTest, EachSwayTakesItsTimeFromItsHeight) {
    // t = (h + 1) / 1.85 for h from 0.91 to 1.00: a full cycle (out and back) lasts 2.06 to 2.16 s.
    GameHarness h(GameHarness::Options().withWindow({1080, 1920}).withSeed(11));
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    engine::Ref<Weed> weeds = Weed::create();
    scene->addChild(weeds);
    h.run(scene);
    weeds->addWeed();
    engine::Node* weed = weeds->children().front().get();
    std::vector<double> cycleEnds;
    bool wasAtRest = true;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        h.step();
        bool atRest = std::abs(weed->scaleY() - 1.84375f) < 1e-5f;
        if (atRest && !wasAtRest) cycleEnds.push_back(h.time());
        wasAtRest = atRest;
    }
    ASSERT_GE(cycleEnds.size(), 5u);
    for (size_t i = 1; i < cycleEnds.size(); ++i) {
        double cycle = cycleEnds[i] - cycleEnds[i - 1];
        EXPECT_GE(cycle, 2.0 * 1.91 / 1.85 - 0.04);
        EXPECT_LE(cycle, 2.0 * 2.00 / 1.85 + 0.04);
    }
}

} // namespace
} // namespace game::testing
