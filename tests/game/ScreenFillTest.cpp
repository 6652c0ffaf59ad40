// Every screen, at the design size and at a tall phone's, once its entry has played: nothing that
// cannot show is drawn, and the pixels filled stay within the screen's overdraw budget.

#include "engine/director/Director.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace game::testing {
namespace {

using test::GameHarness;

// Overdraw (pixels filled over the window's pixels) each screen reaches after its entry, with a
// little room. A screen not listed yet (one just added) is held to kUnmeasured until its own
// figure is recorded here.
const std::map<std::string, double> kOverdrawBudget = {
    // What later opaque draws cover, alone or together, is left out or cut away, pictures are drawn
    // in their parts and canvases only where painted; the round things of a stretched backdrop,
    // pictures of their own over it, are most of what is above 1.5.
    {"JigsawPuzzle", 1.1},     {"LoadingScene", 1.5},   {"MainMenuScene", 1.97}, {"MakeupScene", 1.52},
    {"OceanCleanScene", 1.95}, {"SelectionScene", 2.0}, {"SpaScene", 1.7},       {"SplashScene", 1.25},
};
constexpr double kUnmeasured = 4.0;

// Screens that show sprites at opacity 0 or empty canvases after their entry: the check below must
// find some there, or it proves nothing.
const std::map<std::string, bool> kHasHiddenPictures = {{"OceanCleanScene", true}, {"SpaScene", true}};

// A sprite that cannot change a pixel: transparent under a blend that keeps the target, or showing
// a canvas that holds nothing.
bool cannotShow(const engine::Sprite& s) {
    if (!s.isVisibleInTree() || !s.texture() || s.shaderProgram()) return false;
    engine::BlendFunc b = s.blendFunc();
    bool keeps = b.dst == engine::blend::ONE_MINUS_SRC_ALPHA || b.dst == engine::blend::ONE;
    return keeps && (s.displayedOpacity() == 0 || s.texture()->holdsNothing());
}

engine::FrameStats drawOnce(GameHarness& h) {
    h.engine().director().drawScene(*h.glRenderer());
    return h.glRenderer()->stats();
}

TEST(ScreenFill, NothingHiddenIsDrawnAndOverdrawStaysWithinBudget) {
    for (engine::Size window : {engine::Size(640, 960), engine::Size(1080, 1920)}) {
        std::vector<std::string> names = GameHarness(GameHarness::Options()).sceneNames();
        for (const std::string& name : names) {
            SCOPED_TRACE(name + " at " + std::to_string(int(window.width)) + "x" + std::to_string(int(window.height)));
            GameHarness h(GameHarness::Options().withGl().withWindow(window));
            ASSERT_TRUE(h.runScene(name));
            h.advance(2.5);

            engine::FrameStats shown = drawOnce(h);
            ASSERT_GT(shown.windowPixels, 0u);
            double overdraw = shown.pixelsFilled / double(shown.windowPixels);
            auto budget = kOverdrawBudget.find(name);
            EXPECT_LE(overdraw, budget == kOverdrawBudget.end() ? kUnmeasured : budget->second);

            // Hiding what cannot show must not change what is drawn: it was not drawn to begin with.
            // Only pictures without children are hidden, so nothing that can show goes with them.
            std::vector<engine::Node*> hidden = h.findAll([](const engine::Node& n) {
                auto* s = dynamic_cast<const engine::Sprite*>(&n);
                return s && n.childCount() == 0 && cannotShow(*s);
            });
            for (engine::Node* n : hidden) n->setVisible(false);
            engine::FrameStats without = drawOnce(h);
            EXPECT_EQ(without.quads, shown.quads);
            EXPECT_EQ(without.drawCalls, shown.drawCalls);
            EXPECT_DOUBLE_EQ(without.pixelsFilled, shown.pixelsFilled);
            if (kHasHiddenPictures.count(h.screenName())) {
                EXPECT_FALSE(hidden.empty());
            }
        }
    }
}

} // namespace
} // namespace game::testing
