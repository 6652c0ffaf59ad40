// The stretched backdrops at the phone and tablet shapes from 4:3 to 20:9: their round things
// (bubbles, pearls, shells, the title screen's arch) are pictures of their own that show at one
// scale in both directions, so a circle stays a circle, and stand where the stretched backdrop puts
// their design points.

#include "engine/core/Rect.h"
#include "engine/scene/Node.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using engine::Node;
using engine::Rect;
using engine::Size;
using test::GameHarness;

const Size kWindows[] = {{640, 960}, {720, 1600}, {1080, 1920}, {1080, 2400}, {1536, 2048}};
const char* const kScreens[] = {"SplashScene",     "LoadingScene", "MainMenuScene", "SelectionScene",
                                "OceanCleanScene", "SpaScene",     "MakeupScene",   "JigsawPuzzle"};

class BackdropRounds : public ::testing::TestWithParam<Size> {};

TEST_P(BackdropRounds, RoundThingsStayRoundWhereTheStretchedBackdropPutsThem) {
    const Size window = GetParam();
    const float fx = window.width / 640, fy = window.height / 960;
    for (const char* screen : kScreens) {
        SCOPED_TRACE(std::string(screen) + " at " + std::to_string(int(window.width)) + "x" +
                     std::to_string(int(window.height)));
        GameHarness h(GameHarness::Options().withWindow(window));
        ASSERT_TRUE(h.runScene(screen));
        h.step();
        const auto rounds = h.findAll([](const Node& n) { return n.name() == "backdropRound"; });
        EXPECT_FALSE(rounds.empty()) << "no round things on the backdrop";
        for (const Node* round : rounds) {
            const Size own = round->contentSize();
            ASSERT_GT(own.width, 0);
            const Rect box = round->nodeToWorldTransform().apply(Rect(0, 0, own.width, own.height));
            const float sx = box.size.width / own.width, sy = box.size.height / own.height;
            EXPECT_NEAR(sx, sy, 0.002f * sx) << "a round thing drawn " << sx << " wide and " << sy << " high";
            // Its anchor lands on its design point, stretched, on a backdrop centred on the window.
            const Node* backdrop = round->parent();
            const engine::Vec2 at = round->position();
            const engine::Vec2 onScreen = backdrop->convertToWorldSpace(at);
            EXPECT_NEAR(onScreen.x, at.x * fx, 0.5f);
            EXPECT_NEAR(onScreen.y, at.y * fy, 0.5f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, BackdropRounds, ::testing::ValuesIn(kWindows), [](const auto& info) {
    return std::to_string(int(info.param.width)) + "x" + std::to_string(int(info.param.height));
});

} // namespace
