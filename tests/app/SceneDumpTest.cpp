/*
 * Tests the JSON description of the running scene: time, window, scene name, node tree and render
 * statistics. Each test makes a harness, mostly runs a small scene in it, and reads the fields of
 * the dump straight away. Nothing is stepped in between, so the time is still zero and actions
 * have not moved anything. The JSON type keeps insertion order, which is what allows the order of
 * keys to be checked.
 */
#include "app/SceneDump.h"

#include "engine/actions/MoveBy.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using Json = nlohmann::ordered_json;

TEST(SceneDump, DescribesEveryNodeWithItsBoxInWindowPoints) {
    // A window other than 640 by 960 shows that boxes are given in window points, with no scaling
    // to the design size.
    test::GameHarness h(test::GameHarness::Options().withWindow({1080, 1920}));
    auto scene = engine::Scene::create();
    auto layer = engine::Layer::create();
    layer->setName("MainMenuScene");
    // The offset adds to the child's own position in its box: 100 + 10 = 110 across and 50 + 10 =
    // 60 up.
    layer->setPosition(100, 50);
    scene->addChild(layer);
    auto node = engine::Node::create();
    node->setName("box");
    node->setTag(7);
    node->setContentSize({40, 20});
    node->setScale(2);
    node->setPosition(10, 10);
    node->setOpacity(128);
    node->setColor({1, 2, 3});
    // Hidden nodes must still be described, with the flag saying that they are hidden.
    node->setVisible(false);
    layer->addChild(node, 3);
    // The action lasts five seconds and no frame is run, so it is still counted while the node
    // stays where it was put.
    node->runAction(engine::MoveBy::create(5, {10, 0}));
    h.run(scene);

    auto dump = SceneDump::running(h.engine());
    // The scene node itself was given no name; the one reported is that of its layer.
    EXPECT_EQ(dump["scene"], "MainMenuScene");
    EXPECT_EQ(dump["window"], Json::array({1080, 1920}));
    EXPECT_EQ(dump["time"], 0.0);
    // Keys are gathered in the order they are stored, so a missing, extra or moved key fails the
    // comparison. Change this list together with the dump's format.
    auto keys = Json::array();
    for (auto& [key, value] : dump.items())
        keys.push_back(key);
    EXPECT_EQ(keys, Json::array({"time", "window", "scene", "root", "stats"}));
    auto statKeys = Json::array();
    for (auto& [key, value] : dump["stats"].items())
        statKeys.push_back(key);
    EXPECT_EQ(statKeys, Json::array({"drawCalls", "quads", "triangles", "pixelsFilled", "windowPixels", "overdraw",
                                     "textureBytes", "liveNodes", "liveTextures"}));
    // A lower bound only, since other nodes may be alive besides the three made here.
    EXPECT_GE(dump["stats"]["liveNodes"].get<size_t>(), 3u); // the scene, the layer, the box

    const auto& root = dump["root"];
    EXPECT_EQ(root["type"], "Scene");
    const auto& l = root["children"][0];
    EXPECT_EQ(l["name"], "MainMenuScene");
    EXPECT_EQ(l["type"], "Layer");
    const auto& n = l["children"][0];
    auto fields = Json::array();
    for (auto& [key, value] : n.items())
        fields.push_back(key);
    // The same order check for a single node. Nodes without a texture or children still carry
    // those fields.
    EXPECT_EQ(fields, Json::array({"name", "type", "tag", "z", "visible", "opacity", "color", "texture",
                                   "position", "scale", "rotation", "anchor", "box", "actions", "children"}));
    EXPECT_EQ(n["name"], "box");
    EXPECT_EQ(n["tag"], 7);
    EXPECT_EQ(n["z"], 3);
    EXPECT_EQ(n["visible"], false);
    EXPECT_EQ(n["opacity"], 128);
    EXPECT_EQ(n["color"], Json::array({1, 2, 3}));
    // A node that shows no texture gives an empty string, not null.
    EXPECT_EQ(n["texture"], "");
    // A single scale value sets both axes, and the dump lists them separately.
    EXPECT_EQ(n["scale"], Json::array({2.0, 2.0}));
    EXPECT_EQ(n["actions"], 1);
    // Layer at (100, 50), the node at (10, 10) in it, 40 by 20 scaled by 2.
    EXPECT_EQ(n["box"], Json::array({110.0, 60.0, 80.0, 40.0}));
}

TEST(SceneDump, NamesTheTextureASpriteShows) {
    test::GameHarness h;
    auto scene = engine::Scene::create();
    auto sprite = engine::Sprite::create("MainMenuScene/bg.png");
    scene->addChild(sprite);
    h.run(scene);
    auto dump = SceneDump::running(h.engine());
    EXPECT_EQ(dump["root"]["children"][0]["type"], "Sprite");
    // Compared with the path the sprite reports, so the dump must use the engine's own form of it.
    EXPECT_EQ(dump["root"]["children"][0]["texture"], sprite->texturePath());
}

// No scene is ever run here. The dump must still work, with a null root and an empty name, so a
// reader has to check the root before walking the tree.
TEST(SceneDump, NoSceneGivesAnEmptyRoot) {
    test::GameHarness h;
    auto dump = SceneDump::running(h.engine());
    EXPECT_TRUE(dump["root"].is_null());
    EXPECT_EQ(dump["scene"], "");
}

} // namespace
} // namespace app
