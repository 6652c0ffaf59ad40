#include "app/Monkey.h"

#include "engine/Engine.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace app {
namespace {

namespace fs = std::filesystem;

// A screen's layer hosting two stages, as the makeup screen hosts dress-up and the final stage.
TEST(MonkeyPlace, AScreenIsNamedWithTheStageItShows) {
    const fs::path dir = fs::temp_directory_path() / ("coral-monkey-" + std::to_string(::getpid()));
    engine::EngineConfig config;
    config.resourceDir = dir.string();
    config.writableDir = (dir / "data").string();
    {
        engine::Engine e(std::move(config));
        engine::Ref<engine::Scene> scene = engine::Scene::create();
        engine::Ref<engine::Layer> screen = engine::Layer::create();
        screen->setName("MakeupScene");
        scene->addChild(screen.get());
        engine::Ref<engine::Layer> dressup = engine::Layer::create(), final = engine::Layer::create(),
                                   bar = engine::Layer::create();
        dressup->setName("dressupStage");
        final->setName("finalStage");
        bar->setName("barStage-like but not a stage");
        for (engine::Layer* child : {dressup.get(), final.get(), bar.get()}) {
            child->setVisible(false);
            screen->addChild(child);
        }
        bar->setVisible(true);
        EXPECT_EQ(Monkey::placeOf(*scene, "MakeupScene"), "MakeupScene");
        dressup->setVisible(true);
        EXPECT_EQ(Monkey::placeOf(*scene, "MakeupScene"), "MakeupScene/dressupStage");
        dressup->setVisible(false);
        final->setVisible(true);
        EXPECT_EQ(Monkey::placeOf(*scene, "MakeupScene"), "MakeupScene/finalStage");
        EXPECT_EQ(Monkey::placeOf(*scene, "OtherScene"), "OtherScene");
    }
    fs::remove_all(dir);
}

// What a thousand gestures do with one button and one piece in sight, early on a screen and later.
struct Counts {
    int buttonTaps = 0, pieceGestures = 0, onwardSwipes = 0, backwardSwipes = 0;
};
Counts play(double secondsOnScreen) {
    Monkey monkey(11);
    Monkey::Sight sight;
    const engine::Vec2 button{600, 900}, piece{100, 80};
    sight.buttons.push_back(button);
    sight.pieces.push_back(piece);
    Counts counts;
    for (int i = 0; i < 1000; ++i) {
        const Monkey::Gesture g = monkey.next(sight, secondsOnScreen);
        if (g.kind == Monkey::Gesture::Kind::Tap && g.from == button) ++counts.buttonTaps;
        if (g.from == piece) ++counts.pieceGestures;
        const bool sideways = g.kind == Monkey::Gesture::Kind::Drag && g.from != piece && g.frames <= 18 &&
                              std::abs(g.to.x - g.from.x) >= 200 && std::abs(g.to.y - g.from.y) <= 30;
        if (sideways) ++(g.to.x < g.from.x ? counts.onwardSwipes : counts.backwardSwipes);
    }
    return counts;
}

TEST(MonkeyPlay, ANewScreenIsPlayedWithBeforeItsButtonsArePressedAndBarsAreSwipedMostlyOnwards) {
    const Counts early = play(0), later = play(Monkey::kPlayBeforeButtons + 1);
    EXPECT_LT(early.buttonTaps, 80);
    EXPECT_GT(later.buttonTaps, 150);
    EXPECT_GT(early.pieceGestures, 250) << "taps and drags of what it sees";
    EXPECT_GT(early.onwardSwipes, 3 * early.backwardSwipes);
    EXPECT_GT(early.onwardSwipes, 100);
}

} // namespace
} // namespace app
