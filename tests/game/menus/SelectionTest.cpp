/*
 * Plays the SelectionScene by tapping its menus and pressing back, then checks what shows, what is
 * stored and which scene follows. The fixture runs the scene, steps one frame, finds the scene's
 * layer and then starts recording scene changes, so the list begins empty and holds what the test
 * itself causes. Characters and arrows are both reached by menu tags 1 and 2. Choosing a character
 * takes effect in two stages: the store holds the number as soon as the tap returns, while the
 * scene change comes a moment later. Tests therefore check the store, advance the clock, and then
 * look at the recorded changes.
 */
#include "MenusTestSupport.h"

#include "engine/scene/Menu.h"
#include "engine/store/KeyValueStore.h"
#include "game/kit/Fish.h"
#include "game/menus/SelectionScene.h"
#include "game/shell/StoreKeys.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

using test::GameHarness;

class SelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal assertion in SetUp makes gtest skip the test body, so the tests can use the
        // selection pointer without a null check.
        ASSERT_TRUE(h.runScene("SelectionScene"));
        h.step();
        selection = screenLayer<SelectionScene>(h);
        ASSERT_NE(selection, nullptr);
        recordSceneChanges(h, changes);
    }
    engine::Node* character(int i) { return selection->getCharacterMenu()->childByTag(i); }
    engine::Node* arrow(int tag) { return selection->getArrowMenu()->childByTag(tag); }
    // Which character and which arrow show: exactly one of each.
    std::pair<int, int> shown() {
        // The counts are kept beside the tags because two visible characters would otherwise pass
        // as one, the later tag overwriting the earlier. With nothing visible the pair stays {0,
        // 0}, which matches no character.
        int who = 0, arrowTag = 0, characters = 0, arrows = 0;
        for (int i : {1, 2}) {
            if (character(i)->isVisible()) ++characters, who = i;
            if (arrow(i)->isVisible()) ++arrows, arrowTag = i;
        }
        EXPECT_EQ(characters, 1);
        EXPECT_EQ(arrows, 1);
        return {who, arrowTag};
    }
    void tapVisible(int characterNumber) { h.tapNode(character(characterNumber)); }

    GameHarness h;
    SelectionScene* selection = nullptr;
    std::vector<SceneChange> changes;
};

TEST_F(SelectionTest, ArrowsPageBetweenTheTwoCharacters) {
    EXPECT_EQ(shown(), std::make_pair(1, SelectionScene::kNextTag));
    h.tapNode(arrow(SelectionScene::kNextTag));
    EXPECT_EQ(shown(), std::make_pair(2, SelectionScene::kBackTag));
    h.tapNode(arrow(SelectionScene::kBackTag));
    EXPECT_EQ(shown(), std::make_pair(1, SelectionScene::kNextTag));
    EXPECT_EQ(h.countSounds("playEffect", "mfx/btn.mp3"), 2);
    // The two arrows sit either side of the character, 400 design points apart at the edges.
    float gap = arrow(SelectionScene::kNextTag)->boundingBox().minX() - arrow(SelectionScene::kBackTag)->boundingBox().maxX();
    // Measured from the back arrow's right edge to the next arrow's left edge, so swapped sides
    // would give a negative number.
    EXPECT_NEAR(gap, 400, 0.01);
}

// One engine at a time: each case makes its own, so this is not a test of the fixture above.
TEST(SelectionChoice, TappingTheShownCharacterStoresHerAndCutsToTheSpasLoadingScreen) {
    struct Case {
        std::vector<int> arrows; // arrow tags tapped first
        int chosen;
    };
    // The last case pages away and back, so the stored number has to follow the character tapped
    // and not the fact that an arrow was used.
    const Case cases[] = {{{}, 1}, {{SelectionScene::kNextTag}, 2},
                          {{SelectionScene::kNextTag, SelectionScene::kBackTag}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("choosing " + std::to_string(c.chosen) + " after " + std::to_string(c.arrows.size()) + " arrows");
        GameHarness run;
        ASSERT_TRUE(run.runScene("SelectionScene"));
        run.step();
        auto* screen = screenLayer<SelectionScene>(run);
        std::vector<SceneChange> seen;
        recordSceneChanges(run, seen);
        for (int tag : c.arrows) run.tapNode(screen->getArrowMenu()->childByTag(tag));
        run.tapNode(screen->getCharacterMenu()->childByTag(c.chosen));
        EXPECT_EQ(run.store().getInt(keys::kCharacter), c.chosen);
        EXPECT_TRUE(seen.empty());
        run.advance(0.15);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].screen, "LoadingScene");
        EXPECT_EQ(seen[0].transition, "none");
        EXPECT_EQ(run.screenName(), "LoadingScene");
    }
}

TEST_F(SelectionTest, TwoQuickTapsStoreOneChoiceAndLeaveOnce) {
    // The first tap is the choice; a second one, even after paging to the other character, is refused.
    tapVisible(1);
    // Arrows still page after the choice is made, which is what brings the second character under
    // a tap. Had that tap been accepted, the store would read 2.
    h.tapNode(arrow(SelectionScene::kNextTag));
    EXPECT_EQ(shown(), std::make_pair(2, SelectionScene::kBackTag));
    tapVisible(2);
    EXPECT_EQ(h.store().getInt(keys::kCharacter), 1);
    h.advance(0.2);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].screen, "LoadingScene");
    EXPECT_EQ(h.store().getInt(keys::kCharacter), 1);
}

TEST_F(SelectionTest, EffectsStopBeforeTheLoadingScreenComes) {
    h.sound().playEffect("mfx/shimmer.mp3", true);
    tapVisible(1);
    // Dropping the calls logged so far, the tap's own included, makes calls()[0] the first sound
    // call made while leaving.
    h.sound().clearCalls();
    h.advance(0.15);
    ASSERT_FALSE(h.sound().calls().empty());
    EXPECT_EQ(h.sound().calls()[0].op, "stopAllEffects");
    // A stopped effect may be gone from the list or still be there as paused; both count as
    // silent.
    EXPECT_TRUE(h.sound().effects().empty() ||
                std::none_of(h.sound().effects().begin(), h.sound().effects().end(),
                             [](const auto& e) { return e.second.path == "mfx/shimmer.mp3" && !e.second.paused; }));
}

TEST_F(SelectionTest, TheBackKeyDoesNothing) {
    h.bridge().clear();
    for (int i = 0; i < 3; ++i) h.back();
    // A full second is well past the 0.15 s a real choice needs to leave, so a delayed exit would
    // show up too.
    h.advance(1);
    EXPECT_EQ(h.screenName(), "SelectionScene");
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(h.bridge().messages().empty());
    EXPECT_EQ(h.findByName("Dialog"), nullptr);
    EXPECT_EQ(shown(), std::make_pair(1, SelectionScene::kNextTag));
}

TEST_F(SelectionTest, FishSwimBehindTheCharacters) {
    auto* fish = dynamic_cast<Fish*>(h.findByName("Fish"));
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(fish->parent(), selection);
    EXPECT_EQ(fish->localZOrder(), -1);
    EXPECT_EQ(fish->childCount(), 1u);
    // Each character sits on her bench before the turning rays.
    for (int i : {1, 2}) {
        // The girl is taken as the character's last child, and the texture check confirms it.
        engine::Node* girl = character(i)->children().back().get();
        EXPECT_EQ(pictureOf(girl), "SelectionScene/girl" + std::to_string(i) + ".png");
        ASSERT_EQ(girl->childCount(), 2u);
        for (const auto& part : girl->children()) EXPECT_EQ(part->localZOrder(), -1);
    }
}

} // namespace
} // namespace game::testing
