/*
 * Runs a real MakeupScene in a GameHarness and gives derived tests short ways to touch it, find
 * its nodes and turn its pages. start() hands two recording stages to the scene, runs it and
 * advances the clock until touches are enabled; the lookups and touch helpers need that to have
 * happened. The stages log the calls made to them by name, and count() reads the log. The fixture
 * keeps its own references to the stages, so a test can question them after the screen has used
 * them.
 */
#pragma once

// The makeup screen through the game harness, built with the game's item files and, where a test
// needs them, with recording stages in place of the dress-up and final layers. On the default 640 by
// 960 window design points and window points are the same.

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "game/items/MakeupNode.h"
#include "game/kit/DressupStage.h"
#include "game/kit/FinalStage.h"
#include "game/kit/GameLayer.h"
#include "game/kit/PageBar.h"
#include "game/kit/SideBar.h"
#include "game/makeup/MakeupItem.h"
#include "game/makeup/MakeupScene.h"
#include "game/shell/StoreKeys.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace game::testing {

using engine::Node;
using engine::Ref;
using engine::Sprite;
using engine::Vec2;
using test::GameHarness;

// The dress-up stage as the screen sees it: it counts the calls and places its two pieces in the
// owner as the real stage does.
class RecordingDressup : public DressupStage {
public:
    static Ref<RecordingDressup> create() { return Ref<RecordingDressup>(new RecordingDressup()); }
    const char* typeName() const override { return "RecordingDressup"; }

    void setOwner(GameLayer* o) override { owner = o; calls.push_back("setOwner"); }
    void setItems(std::vector<Ref<MakeupNode>> list) override { items = std::move(list); calls.push_back("setItems"); }
    void keepInSightX(float x) override { sightX = x; calls.push_back("keepInSightX"); }
    // setOwner() must have come first, since the owner is used here without a check. The local
    // references end with this method: the owner's children keep both nodes alive, and bubbles and
    // shellPicture only point at them. Both start hidden, so a test can tell when the screen
    // reveals them.
    void initScreen() override {
        calls.push_back("initScreen");
        Ref<Node> b = Node::create();
        b->setVisible(false);
        owner->addChild(b, 2);
        bubbles = b.get();
        Ref<Sprite> s = Sprite::create("DressupScene/shell.png");
        s->setPosition(360, 344);
        s->setVisible(false);
        owner->addChild(s, 1);
        shellPicture = s.get();
    }
    void displaySubItems() override { calls.push_back("displaySubItems"); }
    // Logged as "enable", and the next one as "disable"; count() needs these short names, not the
    // method names.
    void enableDressupItems() override { calls.push_back("enable"); }
    void disableDressupItems() override { calls.push_back("disable"); }
    void reloadTable() override { calls.push_back("reloadTable"); }
    Node* bubbleLayer() const override { return bubbles; }
    Node* shell() const override { return shellPicture; }

    // Compares whole strings, so a misspelt name gives 0 just as a call that was not made does.
    int count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }

    GameLayer* owner = nullptr;
    std::vector<Ref<MakeupNode>> items;
    std::vector<std::string> calls;
    float sightX = 0;
    Node* bubbles = nullptr;
    Sprite* shellPicture = nullptr;
};

class RecordingFinal : public FinalStage {
public:
    static Ref<RecordingFinal> create() { return Ref<RecordingFinal>(new RecordingFinal()); }
    const char* typeName() const override { return "RecordingFinal"; }

    void initLayer(GameLayer* o) override { owner = o; calls.push_back("initLayer"); }
    void enableScreen() override { calls.push_back("enableScreen"); }
    void cameraButtonClicked() override { calls.push_back("camera"); }

    int count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }

    GameLayer* owner = nullptr;
    std::vector<std::string> calls;
};

// Checks each axis by itself, limits included: with a tolerance of 0.5, (0, 0) and (0.5, 0.5) are
// near although they lie about 0.71 apart.
inline bool near(Vec2 a, Vec2 b, float tolerance = 0.01f) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

class MakeupSceneTest : public ::testing::Test {
protected:
    // Each wait is the slide's own length plus a margin, so that the slide has ended when the
    // clock stops.
    static constexpr double kEntry = PageBar::kEntrySlide + 0.1;
    static constexpr double kSideBarSlid = SideBar::kSlide + 0.05;
    static constexpr double kPageSlid = PageBar::kPageSlide + 0.05;

    explicit MakeupSceneTest(GameHarness::Options options = GameHarness::Options()) : h(std::move(options)) {}

    // GoogleTest calls this for TEST_F tests only; a fixture object built by hand has to call
    // start() itself.
    void SetUp() override { start(); }

    // Builds the screen with recording stages, enters it and lets the bar land.
    void start() {
        dressup = RecordingDressup::create();
        final = RecordingFinal::create();
        Ref<MakeupScene> layer = MakeupScene::create({dressup, final});
        ASSERT_NE(layer, nullptr);
        screen = layer.get();
        Ref<engine::Scene> scene = engine::Scene::create();
        scene->addChild(layer);
        h.run(scene);
        h.advance(kEntry);
        ASSERT_TRUE(screen->isTouchEnabled()) << "the bar has landed";
    }

    MakeupItem* item(int code) const { return screen->itemList().getItemNode(code); }
    Sprite* picture(int code) const { return screen->itemList().getItem(code); }
    // Null both when no node has the name and when the node is not a Sprite.
    Sprite* named(const std::string& name) const { return dynamic_cast<Sprite*>(h.findByName(name)); }
    // Looks on the current page only, so turn to the tool's page first.
    Node* tool(int tag) const { return screen->pages().currentPage()->childByTag(tag); }
    static Vec2 onScreen(const Node* node) { return GameHarness::centreOf(node); }

    void down(Vec2 p) { h.touchDown(p.x, p.y); }
    void move(Vec2 p) { h.touchMove(p.x, p.y); }
    void up(Vec2 p) { h.touchUp(p.x, p.y); }
    void tapAt(Vec2 p) { h.tap(p.x, p.y); }

    // Turns pages with the screen's own page switch, each slide left to land.
    void goToPage(int page) {
        // current() changes as soon as a turn begins, but a turn asked for during a slide is
        // ignored. Without the wait in the loop, the clock would stand still and a walk from page
        // 1 to 3 would stay at 2 for ever.
        while (screen->pages().current() < page) {
            screen->showNextPage();
            h.advance(kSideBarSlid);
        }
        while (screen->pages().current() > page) {
            screen->showPrevPage();
            h.advance(kSideBarSlid);
        }
        // A failure here leaves only this helper; the calling test goes on.
        ASSERT_EQ(screen->pages().current(), page);
    }

    int effects(const std::string& file) const { return h.countSounds("playEffect", file); }

    // Declared first and so destroyed last, after the stage references below are released.
    GameHarness h;
    Ref<RecordingDressup> dressup;
    Ref<RecordingFinal> final;
    MakeupScene* screen = nullptr;
};

} // namespace game::testing
