// The play-screen base: the parts its building steps add, the touches it hands to the screen only
// while they are enabled, and the first and later entries.

#include "tests/support/GameHarness.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "game/kit/GameLayer.h"
#include "game/shell/DialogHelper.h"
#include "game/shell/SettingsButton.h"
#include "game/shell/StoreKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::testing {
namespace {

using engine::Ref;
using engine::Vec2;
using test::GameHarness;

// A screen built from every step, noting what reaches it.
class NotingScreen : public GameLayer {
public:
    // Runs the building steps in the order a real screen could. listenToTouches only prepares the
    // screen: touches stay off until enableTouch, as the touch test checks first.
    static Ref<NotingScreen> create() {
        Ref<NotingScreen> screen(new NotingScreen());
        screen->saveAsCurrentScreen("NotingScreen");
        screen->addBanner();
        screen->addDialogs();
        screen->addSettingsMenu(10);
        screen->listenToTouches();
        return screen;
    }

    std::vector<std::string> heard;
    // The answer touchBegan gives; false refuses the touch.
    bool takes = true;

protected:
    // The comma notes the touch first and then returns takes, so a refused touch still appears in
    // heard.
    bool touchBegan(Vec2 p) override { return note("began", p), takes; }
    void touchMoved(Vec2 p) override { note("moved", p); }
    void touchEnded(Vec2 p) override { note("ended", p); }
    void touchCancelled(Vec2 p) override { note("cancelled", p); }
    void enteredFirstTime() override { heard.push_back("first entry"); }
    void enteredAgain() override { heard.push_back("entered again"); }

private:
    // Coordinates are cut to whole numbers, giving entries such as "began 100,700" that can be
    // compared as text.
    void note(const char* what, Vec2 p) { heard.push_back(std::string(what) + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y))); }
};

class GameLayerTest : public ::testing::Test {
protected:
    // The step after run lets the screen enter, so heard already holds "first entry" when a test
    // body starts. The screen pointer stays valid because the scene owns the layer.
    void SetUp() override {
        Ref<engine::Scene> scene = engine::Scene::create();
        Ref<NotingScreen> layer = NotingScreen::create();
        layer->setPosition(0, 0);
        scene->addChild(layer);
        screen = layer.get();
        h.run(scene);
        h.step();
    }
    GameHarness h;
    NotingScreen* screen = nullptr;
};

TEST_F(GameLayerTest, TheStepsAddTheBannerTheDialogsAndTheSettingsMenuAndSaveTheScreen) {
    // create saved this name, so the store already holds it without the player doing anything.
    EXPECT_EQ(h.store().getString(keys::kScene), "NotingScreen");
    engine::Sprite* banner = h.findByTexture("banner.png");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->parent(), screen);
    EXPECT_EQ(banner->localZOrder(), 1000);

    DialogHelper* dialogs = screen->dialogs();
    ASSERT_NE(dialogs, nullptr);
    EXPECT_EQ(dialogs->parent(), screen);
    EXPECT_EQ(dialogs->localZOrder(), GameLayer::kDialogZ);
    EXPECT_EQ(dialogs->tag(), DialogHelper::kSceneTag);
    EXPECT_TRUE(dialogs->isBackKeyEnabled());

    SettingsButton* settings = screen->settings();
    ASSERT_NE(settings, nullptr);
    // The order passed to addSettingsMenu in create.
    EXPECT_EQ(settings->localZOrder(), 10);
    ASSERT_NE(settings->getSettingsMenu(), nullptr) << "its button is there";
    // The home button opens the screen's own dialogs.
    settings->homeButtonClicked();
    EXPECT_TRUE(dialogs->isDialogShowing());
    EXPECT_EQ(dialogs->currentDialogType(), DialogHelper::kMainMenu);
}

TEST_F(GameLayerTest, TouchesReachTheScreenOnlyWhileEnabledAndARefusedOneSendsNoMore) {
    EXPECT_FALSE(screen->isTouchEnabled());
    h.tap(100, 700);
    EXPECT_EQ(screen->heard, std::vector<std::string>{"first entry"});

    screen->enableTouch();
    h.touchDown(100, 700);
    h.touchMove(120, 690);
    // Switched off in the middle of a touch. The move and lift that follow still arrive because
    // the screen took that touch, while the new touch at 200,700 leaves no entry at all.
    screen->disableTouch();
    h.touchMove(130, 680);
    h.touchUp(130, 680);
    h.touchDown(200, 700);
    h.touchCancel(200, 700);
    EXPECT_EQ(screen->heard, (std::vector<std::string>{"first entry", "began 100,700", "moved 120,690",
                                                       "moved 130,680", "ended 130,680"}))
        << "a touch taken keeps coming to its end";

    screen->enableTouch();
    // Touches are enabled again but refused: the began is noted, and the move and lift after it
    // must add nothing.
    screen->takes = false;
    h.touchDown(300, 400);
    h.touchMove(310, 400);
    h.touchUp(310, 400);
    EXPECT_EQ(screen->heard.back(), "began 300,400");
    // Taking touches again shows that an earlier refusal has no lasting effect, and that a cancel
    // reaches the screen by its own call, not as an end.
    screen->takes = true;
    h.touchDown(300, 400);
    h.touchCancel(300, 410);
    EXPECT_EQ(screen->heard.back(), "cancelled 300,410");
}

TEST_F(GameLayerTest, TheScreenIsEnteredOnceFirstAndAgainWhenASceneOverItIsPopped) {
    h.director().pushScene(engine::Scene::create());
    // Scene changes take effect as the director steps, so the push has to settle before the pop;
    // otherwise the screen might never be left.
    h.step(2);
    h.director().popScene();
    h.step(2);
    // The whole list is compared, so a second "first entry" or a note made while the screen was
    // covered would fail.
    EXPECT_EQ(screen->heard, (std::vector<std::string>{"first entry", "entered again"}));
}

// createScene does not put the screen into the scene it returns. A caller relying on the base
// version has to add the screen itself.
TEST(GameLayerScene, TheBaseGivesAnEmptySceneOfItsOwn) {
    GameHarness h;
    Ref<NotingScreen> screen = NotingScreen::create();
    Ref<engine::Scene> scene = screen->createScene();
    ASSERT_NE(scene.get(), nullptr);
    EXPECT_EQ(scene->childCount(), 0u);
}

} // namespace
} // namespace game::testing
