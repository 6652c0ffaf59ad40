// The stretched backdrops at the phone and tablet shapes from 4:3 to 20:9: their round things
// (bubbles, pearls, shells, the title screen's arch) are pictures of their own that show at one
// scale in both directions, so a circle stays a circle, and stand where the stretched backdrop puts
// their design points. The makeup screen's too in dress-up, on the final stage and in the photo's
// frame.

#include "engine/core/Rect.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/makeup/MakeupScene.h"
#include "game/shell/BackdropRounds.h"
#include "tests/support/GameHarness.h"
#include "tests/support/FinalStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using engine::Node;
using engine::Rect;
using engine::Size;
using test::GameHarness;

const Size kWindows[] = {{640, 960}, {720, 1600}, {1080, 1920}, {1080, 2400}, {1536, 2048}};

enum class Then { Nothing, Dressup, FinalStage, PhotoFrame };

struct Moment {
    const char* screen;
    Then then;
    const char* backdrop; // the backdrop that must have round things, or null for any
};

const Moment kMoments[] = {
    {"SplashScene", Then::Nothing, nullptr},
    {"LoadingScene", Then::Nothing, nullptr},
    {"MainMenuScene", Then::Nothing, nullptr},
    {"SelectionScene", Then::Nothing, nullptr},
    {"OceanCleanScene", Then::Nothing, nullptr},
    {"SpaScene", Then::Nothing, nullptr},
    {"MakeupScene", Then::Nothing, nullptr},
    {"JigsawPuzzle", Then::Nothing, nullptr},
    {"MakeupScene", Then::Dressup, "dressupBackground"},
    {"MakeupScene", Then::FinalStage, "finalBackground"},
    {"MakeupScene", Then::PhotoFrame, "photoFrame"},
};

const char* const kThen[] = {"", " in dress-up", " on the final stage", " with the photo's frame"};

game::MakeupScene* makeupScreen(const GameHarness& h) {
    for (Node* n : h.findAll([](const Node& node) { return dynamic_cast<const game::MakeupScene*>(&node); }))
        return static_cast<game::MakeupScene*>(n);
    return nullptr;
}

void reach(GameHarness& h, Then then) {
    if (then == Then::Nothing) return;
    if (then == Then::PhotoFrame) {
        // The frame as the cameras lay it over the screen for the photo's one drawing.
        engine::Ref<engine::Sprite> frame = game::BackdropRounds::photoFrame();
        frame->setName("photoFrame");
        h.director().runningScene()->addChild(frame);
        return;
    }
    game::MakeupScene* screen = makeupScreen(h);
    ASSERT_NE(screen, nullptr);
    h.advance(2);
    screen->nextButtonClicked();
    h.advance(1.1);
    ASSERT_TRUE(screen->isInDressup());
    if (then == Then::Dressup) return;
    test::goOnToTheFinalStage(h, *screen);
}

class BackdropRounds : public ::testing::TestWithParam<Size> {};

TEST_P(BackdropRounds, RoundThingsStayRoundWhereTheStretchedBackdropPutsThem) {
    const Size window = GetParam();
    const float fx = window.width / 640, fy = window.height / 960;
    for (const Moment& moment : kMoments) {
        SCOPED_TRACE(std::string(moment.screen) + kThen[int(moment.then)] + " at " +
                     std::to_string(int(window.width)) + "x" + std::to_string(int(window.height)));
        GameHarness h(GameHarness::Options().withWindow(window));
        ASSERT_TRUE(h.runScene(moment.screen));
        h.step();
        reach(h, moment.then);
        h.step();
        const auto rounds = h.findAll([&moment](const Node& n) {
            return n.name() == "backdropRound" && (!moment.backdrop || n.parent()->name() == moment.backdrop);
        });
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
