/*
 * Tests an automatic player in two halves. Looking turns a node tree into a Sight, which is lists
 * of points sorted by what can be done there; playing turns a Sight and the seconds spent on the
 * screen into one gesture at a time. The looking tests build small scenes over a bare engine,
 * while the playing tests fill in a Sight by hand and tally a thousand gestures. Their bounds are
 * loose because they pin proportions, not a sequence.
 */
#include "app/Monkey.h"

#include "engine/Engine.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace app {
namespace {

// An engine over an empty folder, for the scene graphs the player looks at.
struct SceneEngine {
    // Static, because it runs while the members are still being initialised. The writable folder
    // lies inside the temporary one.
    static engine::EngineConfig emptyFolder(const test::TempFolder& dir) {
        engine::EngineConfig config;
        config.resourceDir = dir.path().string();
        config.writableDir = (dir / "data").string();
        return config;
    }
    // Declared before the engine, which needs its path at construction, and so destroyed after it.
    const test::TempFolder dir{"coral-monkey"};
    engine::Engine engine{emptyFolder(dir)};
};

// A screen's layer hosting two stages, as the makeup screen hosts dress-up and the final stage.
TEST(MonkeyPlace, AScreenIsNamedWithTheStageItShows) {
    {
        // Declared ahead of the nodes so that the engine outlives them.
        const SceneEngine e;
        engine::Ref<engine::Scene> scene = engine::Scene::create();
        engine::Ref<engine::Layer> screen = engine::Layer::create();
        screen->setName("MakeupScene");
        scene->addChild(screen.get());
        engine::Ref<engine::Layer> dressup = engine::Layer::create(), final = engine::Layer::create(),
                                   bar = engine::Layer::create();
        dressup->setName("dressupStage");
        final->setName("finalStage");
        // Contains the word Stage but does not end in it. This layer is visible during every check
        // below, so a looser match would show up as a wrong place name.
        bar->setName("barStage-like but not a stage");
        // All three start hidden, so that each can be shown on its own.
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
        // No layer has this name, so the name comes back unchanged even though a stage is in view.
        EXPECT_EQ(Monkey::placeOf(*scene, "OtherScene"), "OtherScene");
    }
}

// What a thousand gestures do with one button and one piece in sight, early on a screen and later.
struct Counts {
    int buttonTaps = 0, pieceGestures = 0, onwardSwipes = 0, backwardSwipes = 0;
};
// Each call starts a fresh player with the same number, so two results differ only through the
// time on the screen.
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
        // Points are compared exactly: a gesture on something seen must start at the very point
        // given in the Sight.
        if (g.from == piece) ++counts.pieceGestures;
        // A swipe is a quick drag, at most 18 frames, that does not start on the piece, goes at
        // least 200 points across and strays at most 30 up or down. From (500, 90) to (250, 100)
        // is 250 across and 10 up, and counts as onwards because it runs to the left.
        const bool sideways = g.kind == Monkey::Gesture::Kind::Drag && g.from != piece && g.frames <= 18 &&
                              std::abs(g.to.x - g.from.x) >= 200 && std::abs(g.to.y - g.from.y) <= 30;
        if (sideways) ++(g.to.x < g.from.x ? counts.onwardSwipes : counts.backwardSwipes);
    }
    return counts;
}

TEST(MonkeyPlay, ANewScreenIsPlayedWithBeforeItsButtonsArePressedAndBarsAreSwipedMostlyOnwards) {
    // One second past the limit is enough to count as later.
    const Counts early = play(0), later = play(Monkey::kPlayBeforeButtons + 1);
    // Early on, fewer than 8 in 100 gestures may press the button; later it must be more than 15
    // in 100.
    EXPECT_LT(early.buttonTaps, 80);
    EXPECT_GT(later.buttonTaps, 150);
    EXPECT_GT(early.pieceGestures, 250) << "taps and drags of what it sees";
    EXPECT_GT(early.onwardSwipes, 3 * early.backwardSwipes);
    // The ratio alone could pass on a handful of swipes, so a minimum number is asked for as well.
    EXPECT_GT(early.onwardSwipes, 100);
}

// The ocean clean-up as the player sees it: two pieces of rubbish among the fish, the message
// board, and the pipe's tap, which can be turned only once the game says so.
TEST(MonkeyLook, TheScreensAskForTheTapThenTheRubbishLeftAndTheBoardsGoAway) {
    const SceneEngine e;
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    auto sprite = [&](const std::string& name, engine::Vec2 at, engine::Size size) {
        engine::Ref<engine::Sprite> s = engine::Sprite::create();
        s->setName(name);
        s->setContentSize(size);
        s->setPosition(at);
        scene->addChild(s.get());
        return s;
    };
    sprite("garbage3", {100, 100}, {60, 60});
    sprite("garbage7", {500, 700}, {60, 60});
    sprite("fish", {300, 300}, {80, 50});
    sprite("messageBar", {320, 100}, {640, 200});
    engine::Ref<engine::MenuItem> cork = engine::MenuItem::create();
    cork->setName("cork");
    cork->setContentSize({50, 50});
    cork->setPosition(80, 560);
    // While it is disabled, the cork is neither wanted nor listed as a button.
    cork->setEnabled(false);
    engine::Ref<engine::Menu> menu = engine::Menu::create({cork.get()});
    // With the menu at the origin, the cork's own position is also its place in the scene.
    menu->setPosition(0, 0);
    scene->addChild(menu.get());

    // A tolerance of 40 points each way leaves room for an aim off the exact centre, yet cannot
    // confuse the two pieces of rubbish.
    auto near = [](engine::Vec2 a, engine::Vec2 b) {
        return std::abs(a.x - b.x) < 40 && std::abs(a.y - b.y) < 40;
    };
    Monkey::Sight sight = Monkey::look(*scene, 1);
    ASSERT_EQ(sight.wanted.size(), 2u) << "the rubbish, not the fish";
    EXPECT_TRUE(near(sight.wanted[0], {100, 100}) && near(sight.wanted[1], {500, 700}));
    // The fish and both pieces of rubbish count as pieces, while the message bar is listed apart
    // as a board.
    EXPECT_EQ(sight.pieces.size(), 3u);
    ASSERT_EQ(sight.boards.size(), 1u);
    EXPECT_TRUE(sight.buttons.empty());

    cork->setEnabled(true);
    // A Sight is a snapshot, so the scene has to be looked at again after the change. The enabled
    // cork now takes the place of both pieces of rubbish.
    sight = Monkey::look(*scene, 1);
    ASSERT_EQ(sight.wanted.size(), 1u) << "the tap comes first";
    EXPECT_TRUE(near(sight.wanted[0], {80, 560}));
    EXPECT_TRUE(sight.fits.empty());
}

// The jigsaw: two pieces in the bar (one on the screen, one still beyond its right edge) and the
// hidden markers of their places; and the grown-ups' gate drawn over a screen.
TEST(MonkeyLook, PiecesGoWhereTheirShapesFitAndTheGatesButtonsAreButtons) {
    const SceneEngine e;
    // Adds a 60 by 60 sprite under the given parent. The markers pass an opacity of 0 and must
    // still be found, because they tell where the pieces go.
    auto sprite = [](engine::Node* parent, const std::string& name, int tag, engine::Vec2 at,
                     float opacity = 255) {
        engine::Ref<engine::Sprite> s = engine::Sprite::create();
        s->setName(name);
        s->setTag(tag);
        s->setContentSize({60, 60});
        s->setPosition(at);
        s->setOpacity(uint8_t(opacity));
        parent->addChild(s.get());
    };
    engine::Ref<engine::Scene> puzzle = engine::Scene::create();
    engine::Ref<engine::Layer> screen = engine::Layer::create();
    puzzle->addChild(screen.get());
    engine::Ref<engine::Layer> bar = engine::Layer::create(), markers = engine::Layer::create();
    bar->setName("bar");
    markers->setName("markers");
    screen->addChild(bar.get());
    screen->addChild(markers.get());
    sprite(bar.get(), "", 4, {150, 60});
    sprite(bar.get(), "", 7, {900, 60});
    // Markers are added in the opposite order to the pieces, so pairing by position in the list
    // would send piece 4 to (400, 700). Pairing by tag sends it to (250, 450).
    sprite(markers.get(), "", 7, {400, 700}, 0);
    sprite(markers.get(), "", 4, {250, 450}, 0);
    const Monkey::Sight sight = Monkey::look(*puzzle, 1);
    ASSERT_EQ(sight.fits.size(), 1u) << "only the piece a finger can reach";
    // The differences in x and y are added, so together they must stay below one point.
    EXPECT_LT(std::abs(sight.fits[0].first.x - 150) + std::abs(sight.fits[0].first.y - 60), 1);
    EXPECT_LT(std::abs(sight.fits[0].second.x - 250) + std::abs(sight.fits[0].second.y - 450), 1);

    // A plain node works as the root too, so an overlay can be looked at without a scene around
    // it.
    engine::Ref<engine::Node> gate = engine::Node::create();
    sprite(gate.get(), "number", 47, {200, 400});
    sprite(gate.get(), "number", 52, {440, 400});
    sprite(gate.get(), "close", 0, {560, 700});
    const Monkey::Sight gateSight = Monkey::look(*gate, 1);
    EXPECT_EQ(gateSight.buttons.size(), 3u);
    // The close button appears in two lists, as one of the three buttons and as the only way out.
    ASSERT_EQ(gateSight.waysOut.size(), 1u);
    EXPECT_LT(std::abs(gateSight.waysOut[0].x - 560), 1);
    EXPECT_TRUE(gateSight.pieces.empty());
}

// One gesture can raise two of these counts: a drag that fits a piece is also a slide.
struct Answers {
    int wanted = 0, boardDoubleTaps = 0, fitted = 0, closed = 0, yes = 0, no = 0, slides = 0;
};
// Plays a thousand gestures at zero seconds on the screen and compares them with the first point
// of each list. The emptiness checks come first because a Sight may leave any list empty.
Answers answers(const Monkey::Sight& sight) {
    Monkey monkey(5);
    Answers counts;
    for (int i = 0; i < 1000; ++i) {
        const Monkey::Gesture g = monkey.next(sight, 0);
        const bool tap = g.kind == Monkey::Gesture::Kind::Tap;
        if (tap && !sight.wanted.empty() && g.from == sight.wanted[0]) ++counts.wanted;
        if (g.kind == Monkey::Gesture::Kind::DoubleTap && !sight.boards.empty() && g.from == sight.boards[0])
            ++counts.boardDoubleTaps;
        if (tap && !sight.confirms.empty() && g.from == sight.confirms[0]) ++counts.yes;
        if (tap && !sight.waysOut.empty() && g.from == sight.waysOut[0]) ++counts.no;
        if (tap && !sight.closers.empty() && g.from == sight.closers[0]) ++counts.closed;
        if (g.kind == Monkey::Gesture::Kind::Drag) ++counts.slides;
        // The drag must start exactly on the piece and end within 15 points of its place each way.
        // For a place at (250, 450), a drop at (240, 460) counts.
        const bool nearFit = !sight.fits.empty() && g.from == sight.fits[0].first &&
                             std::abs(g.to.x - sight.fits[0].second.x) <= 15 &&
                             std::abs(g.to.y - sight.fits[0].second.y) <= 15;
        if (g.kind == Monkey::Gesture::Kind::Drag && nearFit) ++counts.fitted;
    }
    return counts;
}

TEST(MonkeyPlay, WhatTheScreenAsksForIsDoneAndADialogIsSeldomConfirmed) {
    Monkey::Sight ocean;
    ocean.pieces = {{100, 100}, {300, 300}, {200, 500}};
    // This point is also the first piece, so taps that chose it merely as a piece are counted here
    // too.
    ocean.wanted = {{100, 100}};
    ocean.boards = {{320, 100}};
    const Answers played = answers(ocean);
    EXPECT_GT(played.wanted, 200);
    EXPECT_GT(played.boardDoubleTaps, 200);

    Monkey::Sight jigsaw;
    jigsaw.pieces = {{150, 60}, {300, 60}};
    jigsaw.fits = {{{150, 60}, {250, 450}}};
    EXPECT_GT(answers(jigsaw).fitted, 200);

    // The settings menu left open over the pipe's tap.
    Monkey::Sight settings = ocean;
    // The wanted point and the board are still in the copied Sight, so closing the menu has to win
    // its share against them.
    settings.closers = {{50, 793}};
    EXPECT_GT(answers(settings).closed, 100);

    Monkey::Sight dialog;
    // The sheet is a button that is neither a yes nor a no, so tapping it raises no count.
    const engine::Vec2 yes{220, 320}, no{420, 320}, sheet{320, 480};
    dialog.buttons = {yes, no, sheet};
    dialog.confirms = {yes};
    dialog.waysOut = {no};
    // From here on the Sight is filled with everything that drew gestures in the cases above, to
    // show that an open dialog takes precedence over all of it.
    dialog.wanted = {{100, 100}};
    dialog.boards = {{320, 100}};
    dialog.fits = {{{150, 60}, {250, 450}}};
    dialog.pieces = {{150, 60}};
    const Answers answered = answers(dialog);
    EXPECT_GT(answered.no, 350);
    EXPECT_GT(answered.yes, 0) << "a yes now and then, for the soak";
    // Of a thousand gestures, 1 to 44 may confirm, against more than 350 that decline.
    EXPECT_LT(answered.yes, 45);
    EXPECT_EQ(answered.wanted + answered.boardDoubleTaps, 0) << "a dialog is answered first";
    EXPECT_EQ(answered.slides, 0) << "a finger sliding over a dialog lifts on any of its buttons";
}

} // namespace
} // namespace app
