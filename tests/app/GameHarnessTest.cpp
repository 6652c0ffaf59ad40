/*
 * Checks the test harness itself: input by design point, node lookup, the hand-moved clock,
 * private storage, seeding and pixel capture. Several tests build a one-button scene with
 * screenWithItem, hand it to run, drive it with step, tap, drag or advance, and read back press
 * counts and bridge messages. Scenes are built through Engine::current(), so a harness has to
 * exist before its scene does.
 */
#include "tests/support/GameHarness.h"

#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using test::GameHarness;

// A screen with one pressable item at design (320, 600), 100 by 50 design points.
engine::Ref<engine::Scene> screenWithItem(int& presses) {
    engine::Engine& e = engine::Engine::current();
    // Scales design points to the window. A win size of 1080 by 1920 gives sx = 1.6875 and sy = 2,
    // which puts the item at (540, 1200).
    float sx = e.director().winSize().width / 640, sy = e.director().winSize().height / 960;
    auto scene = engine::Scene::create();
    auto layer = engine::Layer::create();
    layer->setName("TestLayer");
    scene->addChild(layer);
    // The counter is captured by reference, so the caller's int must outlive the scene. A press
    // both counts and sends a message, which lets a test check the input and the bridge
    // separately.
    auto item = engine::MenuItem::create([&presses](engine::MenuItem*) {
        ++presses;
        engine::Engine::current().bridge().send("pressed", {{"n", presses}});
    });
    item->setContentSize({100 * sx, 50 * sy});
    item->setPosition(320 * sx, 600 * sy);
    item->setName("item");
    item->setTag(42);
    auto menu = engine::Menu::create({item.get()});
    layer->addChild(menu);
    return scene;
}

TEST(GameHarness, TapsAtDesignPointsOnAnyWindowSize) {
    for (engine::Size window : {engine::Size(640, 960), engine::Size(1080, 1920)}) {
        GameHarness h(GameHarness::Options().withWindow(window));
        int presses = 0;
        h.run(screenWithItem(presses));
        h.step();
        h.tap(320, 600);
        // A tap near the corner, far from the item, must add nothing, so the count stays at 1.
        h.tap(10, 10);
        EXPECT_EQ(presses, 1) << window.width;
        h.tapNode(h.findByName("item"));
        EXPECT_EQ(presses, 2);
        // The finger moves only 2 by 1 points and lifts while still on the item, so the drag
        // counts as a press.
        h.drag({320, 600}, {322, 601}, 0.25);
        EXPECT_EQ(presses, 3);
        EXPECT_EQ(h.countMessages("pressed"), 3);
        EXPECT_EQ(h.messageMethods(), (std::vector<std::string>{"pressed", "pressed", "pressed"}));
        EXPECT_EQ(h.screenName(), "TestLayer");
    }
}

TEST(GameHarness, FindsNodesByNameTagAndTexture) {
    GameHarness h;
    int presses = 0;
    auto scene = screenWithItem(presses);
    auto sprite = engine::Sprite::create("Splash/bg.png");
    sprite->setName("background");
    scene->addChild(sprite);
    h.run(scene);
    // Equality alone would also hold if both lookups came back null, which the next check rules
    // out.
    EXPECT_EQ(h.findByName("item"), h.findByTag(42));
    EXPECT_NE(h.findByName("item"), nullptr);
    EXPECT_EQ(h.findByName("nothing"), nullptr);
    // The path is read back from the sprite, so the test does not depend on the form in which the
    // engine keeps it.
    EXPECT_EQ(h.findByTexture(sprite->texturePath()), sprite.get());
    EXPECT_EQ(h.findAllByTexture(sprite->texturePath()).size(), 1u);
    EXPECT_EQ(h.findAll([](const engine::Node& n) { return n.typeName() == std::string("Menu"); }).size(),
              1u);
}

TEST(GameHarness, TimeMovesOnlyWhenAsked) {
    GameHarness h;
    int presses = 0;
    h.run(screenWithItem(presses));
    EXPECT_EQ(h.time(), 0.0);
    h.advance(1.5);
    EXPECT_NEAR(h.time(), 1.5, 1e-4);
    // 1.5 seconds at 60 frames a second is 90 frames, so run itself has added none.
    EXPECT_EQ(h.director().frameCount(), 90u);
}

TEST(GameHarness, EachHarnessHasItsOwnDataFolderAndStore) {
    // Declared outside the inner block so that the path survives the harness whose clean-up is
    // checked.
    std::string folder;
    {
        GameHarness h(
            GameHarness::Options().withStore([](engine::KeyValueStore& s) { s.setInt("MM Dialog", 3); }));
        folder = h.dataDir();
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        EXPECT_EQ(h.store().getInt("MM Dialog"), 3);
        h.store().setBool("Rate us", true);
        h.step();
        // One step is enough to bring the changed store to disk. The name is appended with no
        // separator, so dataDir() has to end in one.
        EXPECT_TRUE(std::filesystem::exists(folder + "CoralParlour.plist"));
    }
    EXPECT_FALSE(std::filesystem::exists(folder)) << "the data folder outlives its harness";
    // One engine at a time: the next test's harness starts afresh.
    GameHarness other;
    EXPECT_FALSE(other.store().getBool("Rate us"));
    // The fallback of 1 shows that the key is unset; a 3 here would have leaked from the first
    // harness.
    EXPECT_EQ(other.store().getInt("MM Dialog", 1), 1);
}

TEST(GameHarness, SeedsTheRandomStreams) {
    // Each call builds and drops its own harness, so no two engines live at once. The pair differs
    // as soon as either stream does.
    auto draws = [](uint32_t seed) {
        GameHarness h(GameHarness::Options().withSeed(seed));
        return std::make_pair(h.engine().random().next(), h.engine().cRandom().nextCRand());
    };
    EXPECT_EQ(draws(11), draws(11));
    EXPECT_NE(draws(11), draws(12));
}

TEST(GameHarness, CapturesPixelsOnHeadlessGl) {
    GameHarness h(GameHarness::Options().withGl());
    auto scene = engine::Scene::create();
    const uint8_t coral[4] = {255, 127, 142, 255};
    auto sprite =
        engine::Sprite::createWithTexture(engine::Texture::createFromStraightRgba("coral", 1, 1, coral));
    sprite->setAnchorPoint({0, 0});
    // One texel stretched to 320 by 960 from the lower left corner covers the left half of the
    // 640-wide window. Column 100 is therefore coral, and column 500 shows the black background.
    sprite->setScaleX(320);
    sprite->setScaleY(960);
    scene->addChild(sprite);
    h.run(scene);
    h.step();
    engine::Image image = h.capture();
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 960);
    EXPECT_EQ(image.pixelFromBottom(100, 500), (engine::Color4B{255, 127, 142, 255}));
    EXPECT_EQ(image.pixelFromBottom(500, 500), (engine::Color4B{0, 0, 0, 255}));
}

} // namespace
