#pragma once

// The spa screen through the game harness: it is run as the first scene, the bar has slid in and
// touches are taken. Helpers find the current page's tools by tag and touch them where they are on
// screen, and the face's parts and items by the names the screen's dump shows; on the default 640
// by 960 window design points and window points are the same.

#include "engine/actions/ActionManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "game/kit/PageBar.h"
#include "game/kit/SideBar.h"
#include "game/shell/StoreKeys.h"
#include "game/spa/SpaItem.h"
#include "game/spa/SpaScene.h"
#include "game/spa/SpaTool.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace game::testing {

using engine::Node;
using engine::Ref;
using engine::Sprite;
using engine::Vec2;
using test::GameHarness;

// The screen layer of the running scene.
inline SpaScene* spaLayer(GameHarness& h) {
    for (Node* n :
         h.findAll([](const Node& node) { return dynamic_cast<const SpaScene*>(&node) != nullptr; }))
        return static_cast<SpaScene*>(n);
    return nullptr;
}

inline bool near(Vec2 a, Vec2 b, float tolerance = 0.01f) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

class SpaSceneTest : public ::testing::Test {
protected:
    static constexpr double kEntry = PageBar::kEntrySlide + 0.1;
    static constexpr double kSideBarSlid = SideBar::kSlide + 0.05;

    // Fixtures that need pixels or stored settings pass their own options.
    explicit SpaSceneTest(GameHarness::Options options = GameHarness::Options()) : h(std::move(options)) {}

    void SetUp() override { start(); }

    void start() {
        ASSERT_TRUE(h.runScene("SpaScene"));
        h.advance(kEntry);
        spa = spaLayer(h);
        ASSERT_NE(spa, nullptr);
        ASSERT_TRUE(spa->isTouchEnabled()) << "the bar has landed";
    }

    // A sprite of the screen by its name (the first in drawing order), and all of that name.
    Sprite* named(const std::string& name) const { return dynamic_cast<Sprite*>(h.findByName(name)); }
    std::vector<Sprite*> allNamed(const std::string& name) const {
        std::vector<Sprite*> out;
        for (Node* n : h.findAll([&](const Node& node) { return node.name() == name; }))
            out.push_back(static_cast<Sprite*>(n));
        return out;
    }
    Sprite* face() const { return named("face"); }
    bool eyesClosed() const { return named("closedEyes")->isVisible(); }
    // The face item of this name (SpaData.plist's "Name").
    SpaItem* item(const std::string& name) const {
        for (SpaItem* i : items())
            if (i->getName() == name) return i;
        return nullptr;
    }
    std::vector<SpaItem*> items() const {
        std::vector<SpaItem*> out;
        for (Node* n : h.findAll([](const Node& node) { return dynamic_cast<const SpaItem*>(&node) != nullptr; }))
            out.push_back(static_cast<SpaItem*>(n));
        return out;
    }

    Sprite* tool(int tag) const { return dynamic_cast<Sprite*>(spa->pages().currentPage()->childByTag(tag)); }
    Node* shadowOf(int tag) const { return spa->pages().currentPage()->childByTag(SpaTool::shadowTag(tag)); }
    // Where a node's centre is on screen.
    static Vec2 onScreen(const Node* node) { return GameHarness::centreOf(node); }
    // A face point on screen.
    Vec2 faceOnScreen(Vec2 facePoint) const { return face()->convertToWorldSpace(facePoint); }
    // The screen point that puts the remover rectangle of a tool (offset from the finger) on a
    // face point.
    Vec2 fingerFor(Vec2 facePoint, Vec2 rectOffset) const { return faceOnScreen(facePoint - rectOffset); }

    void down(Vec2 p) { h.touchDown(p.x, p.y); }
    void move(Vec2 p) { h.touchMove(p.x, p.y); }
    void up(Vec2 p) { h.touchUp(p.x, p.y); }
    // Picks the tool of this tag and lifts it off the bar: down on it, straight up above the bar.
    void pickAndLift(int tag) {
        Vec2 at = onScreen(tool(tag));
        down(at);
        move({at.x, 300});
    }

    // Turns pages with the screen's own page switch, each slide left to land, and the side bar,
    // which each page change sends out, too.
    void goToPage(int page) {
        while (spa->pages().current() < page) {
            spa->showNextPage();
            h.advance(kSideBarSlid);
        }
        while (spa->pages().current() > page) {
            spa->showPrevPage();
            h.advance(kSideBarSlid);
        }
        ASSERT_EQ(spa->pages().current(), page);
        ASSERT_TRUE(spa->isTouchEnabled());
    }

    int effects(const std::string& file) const { return h.countSounds("playEffect", file); }
    int allEffects() const { return h.countSounds("playEffect"); }

    GameHarness h;
    SpaScene* spa = nullptr;
};

} // namespace game::testing
