/*
 * Plays the shell's dialogs on a small play screen: back key presses and taps on buttons go in,
 * and the tests read the helper's state, the sound engine, the store and the messages sent to the
 * platform. `DialogHelper` sits above the screen's own menu, lowers the music and pauses effects
 * when a dialog opens, and undoes this according to how the dialog is left. The fixture builds the
 * screen in `SetUp`, and each test opens a dialog, lets time pass where needed and presses a
 * button by its name. The later tests cover dialogs that meet a change of scene, a pushed scene or
 * another dialog.
 */
#include "ShellTestBase.h"
#include "tests/support/StandInScreen.h"

#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "game/ScreenRoutes.h"
#include "game/shell/DialogHelper.h"
#include "game/shell/SceneFlow.h"
#include "game/shell/Sfx.h"
#include "game/shell/StoreKeys.h"

namespace game::testing {
namespace {

// A play screen: a button under the dialogs (which must never see a tap while one is open) and the
// scene's DialogHelper.
class DialogTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        standInFor(harness().routes(), "MainMenuScene");
        engine::Ref<engine::Scene> scene = engine::Scene::create();
        engine::Ref<engine::Layer> screen = engine::Layer::create();
        screen->setName("PlayScreen");
        scene->addChild(screen);
        // The counter is the evidence that a tap got through to the screen below the dialogs.
        engine::Ref<engine::MenuItemImage> button = engine::MenuItemImage::create(
            "btns/home.png", "btns/homes.png", [this](engine::MenuItem*) { ++buttonTaps; });
        button->setPosition(at(100, 100));
        engine::Ref<engine::Menu> menu = engine::Menu::create({button.get()});
        screen->addChild(menu);
        engine::Ref<DialogHelper> dialogs = DialogHelper::create();
        // Order 30 puts the helper above the menu, which is added at the default order.
        screen->addChild(dialogs, 30, DialogHelper::kSceneTag);
        dialogs->enableKeyBack();
        // A plain pointer is enough, as the screen now holds the helper as its child.
        helper = dialogs.get();
        run(scene);
    }

    // A dialog's layer is a child of the helper tagged with the dialog's type, so this finds the
    // one now on top.
    engine::Node* dialogLayer() { return helper->childByTag(helper->currentDialogType()); }
    // Searches the current dialog alone, so with two dialogs stacked the button pressed belongs to
    // the upper one. A failed ASSERT leaves this method but not the test.
    void pressInDialog(const std::string& buttonName) {
        engine::Node* layer = dialogLayer();
        ASSERT_NE(layer, nullptr);
        engine::Node* button = layer->findDescendantByName(buttonName);
        ASSERT_NE(button, nullptr);
        tapNode(button);
    }

    // Owned by the scene, so it must not be used after that scene has been left.
    DialogHelper* helper = nullptr;
    int buttonTaps = 0;
};

// The second press closes the dialog, and the third offers exit instead of the main menu again, so
// the helper remembers that its first offer was turned down.
TEST_F(DialogTest, ThreeBackPressesOfferTheMainMenuThenCloseThenOfferExit) {
    backKey();
    EXPECT_TRUE(helper->isDialogShowing());
    EXPECT_EQ(helper->currentDialogType(), DialogHelper::kMainMenu);
    backKey();
    EXPECT_FALSE(helper->isDialogShowing());
    // The dialog counts as closed at once, but its layer is looked for after a short step, when it
    // must be gone.
    step(0.1f);
    EXPECT_EQ(helper->childByTag(DialogHelper::kMainMenu), nullptr);
    backKey();
    EXPECT_TRUE(helper->isDialogShowing());
    EXPECT_EQ(helper->currentDialogType(), DialogHelper::kExit);
    pressInDialog("yes");
    EXPECT_TRUE(engine().director().hasEnded());
}

TEST_F(DialogTest, OpeningLowersTheMusicAndPausesEffectsAndNoRestoresBoth) {
    sound().playBackgroundMusic("mfx/gp.mp3", true);
    // A looping effect is used because it is still there to be paused and resumed after the waits.
    unsigned loop = sound().playEffect("mfx/shower.mp3", true);
    helper->showRestartDialog();
    EXPECT_FLOAT_EQ(sound().backgroundMusicVolume(), 0.2f);
    EXPECT_TRUE(sound().effects().at(loop).paused);
    EXPECT_EQ(countEffects("mfx/diapop.mp3"), 1u);
    step(0.5f);
    pressInDialog("no");
    EXPECT_FLOAT_EQ(sound().backgroundMusicVolume(), 1.0f);
    EXPECT_FALSE(sound().effects().at(loop).paused);
    EXPECT_EQ(countEffects("mfx/diaclose.mp3"), 1u);
    EXPECT_FALSE(helper->isDialogShowing());
}

// Unlike no, this answer leaves the effects paused and gives back just the music's volume.
TEST_F(DialogTest, LikeYesRestoresTheVolumeButLeavesEffectsPaused) {
    unsigned loop = sound().playEffect("mfx/shower.mp3", true);
    helper->showFBLikeDialog();
    step(0.5f);
    pressInDialog("yes");
    EXPECT_FLOAT_EQ(sound().backgroundMusicVolume(), 1.0f);
    EXPECT_TRUE(sound().effects().at(loop).paused);
    EXPECT_TRUE(store().getBool(keys::kFBLike));
    EXPECT_EQ(countMessages("fbLike"), 1u);
    EXPECT_FALSE(helper->isDialogShowing());
}

TEST_F(DialogTest, TheRateDialogIgnoresTheBackKeyAndIsNotShownOnceRated) {
    helper->showRateDialog();
    // Two presses, because with the other dialogs one would close it and a next could open a new
    // one.
    backKey();
    backKey();
    EXPECT_TRUE(helper->isDialogShowing());
    EXPECT_EQ(helper->currentDialogType(), DialogHelper::kRate);
    step(0.5f);
    pressInDialog("no");
    EXPECT_FALSE(helper->isDialogShowing());
    EXPECT_FLOAT_EQ(sound().backgroundMusicVolume(), 1.0f);

    helper->showRateDialog();
    step(0.5f);
    pressInDialog("yes");
    EXPECT_TRUE(store().getBool(keys::kRateUs));
    EXPECT_EQ(countMessages("rateApp"), 1u);
    // An unchanged number of calls shows that the refused dialog made no sound and did not touch
    // the volume either.
    size_t calls = sound().calls().size();
    helper->showRateDialog();
    EXPECT_FALSE(helper->isDialogShowing());
    EXPECT_EQ(sound().calls().size(), calls);
}

TEST_F(DialogTest, TapsOutsideTheButtonsReachNothingBelow) {
    // Proves first that this point hits the button. Without that, a count that stays the same
    // under the dialog would mean nothing.
    tap(100, 100);
    EXPECT_EQ(buttonTaps, 1);
    helper->showMainMenuDialog();
    step(0.5f);
    for (auto [x, y] : {std::pair{100.0f, 100.0f}, {320.0f, 800.0f}, {20.0f, 940.0f}}) tap(x, y);
    EXPECT_EQ(buttonTaps, 1);
    EXPECT_TRUE(helper->isDialogShowing());
}

TEST_F(DialogTest, YesToTheMainMenuFadesToItWithEffectsStopped) {
    sound().playEffect("mfx/shower.mp3", true);
    helper->showMainMenuDialog();
    step(0.5f);
    pressInDialog("yes");
    // The shower loop must be gone. The click of the pressed button may still be playing, so it is
    // allowed to remain.
    EXPECT_TRUE(sound().effects().empty() ||
                (sound().effects().size() == 1 && sound().effects().begin()->second.path == "mfx/btn.mp3"));
    ASSERT_EQ(countMessages("logEvent"), 1u);
    EXPECT_EQ(bridge().messages().back().args.at("Event Name"), engine::MessageValue(std::string("Back To MainMenu Scene")));
    step(1.1f);
    EXPECT_EQ(running()->screenName(), "MainMenuScene");
}

TEST_F(DialogTest, YesToTheMainMenuFromAPushedScreenLeavesNothingUnderIt) {
    // A screen pushed over this one (as the jigsaw over the makeup screen), with its own dialogs.
    engine::Ref<engine::Scene> pushed = engine::Scene::create();
    // Has a helper of its own, so two of them exist and the back key has to reach the one on the
    // running scene.
    engine::Ref<engine::Layer> screen = engine::Layer::create();
    screen->setName("Pushed");
    pushed->addChild(screen);
    engine::Ref<DialogHelper> dialogs = DialogHelper::create();
    screen->addChild(dialogs, 30);
    dialogs->enableKeyBack();
    engine().director().pushScene(pushed);
    step(0.1f);
    ASSERT_EQ(engine().director().sceneStackDepth(), 2u);

    backKey(); // only the helper on screen answers
    EXPECT_TRUE(dialogs->isDialogShowing());
    EXPECT_FALSE(helper->isDialogShowing());
    step(0.5f);
    ASSERT_NE(dialogs->childByTag(DialogHelper::kMainMenu), nullptr);
    // `pressInDialog` looks in the fixture's helper, which belongs to the scene underneath, so the
    // button is found by hand here.
    tapNode(dialogs->childByTag(DialogHelper::kMainMenu)->findDescendantByName("yes"));
    step(1.1f);
    EXPECT_EQ(running()->screenName(), "MainMenuScene");
    // Depth 1 shows that the play screen below was dropped too. Replacing just the top scene would
    // leave 2.
    EXPECT_EQ(engine().director().sceneStackDepth(), 1u);
}

// With sounds switched off the loop must stay silent. Closing with no resumes effects in the
// ordinary case, so this one needs to be told apart from those the dialog itself paused.
TEST_F(DialogTest, ClosingKeepsALoopStartedWithSoundsOffPaused) {
    store().setBool(keys::kSfxOff, true);
    unsigned loop = Sfx::playsoundeffect("mfx/shower.mp3", true);
    helper->showRestartDialog();
    step(0.5f);
    pressInDialog("no");
    EXPECT_TRUE(sound().effects().at(loop).paused);
}

TEST_F(DialogTest, AScreenLeavingWithADialogOpenGivesTheMusicBack) {
    helper->showMainMenuDialog();
    EXPECT_FLOAT_EQ(sound().backgroundMusicVolume(), 0.2f);
    // Leaves without answering, so no button or back key gets the chance to restore the volume.
    SceneFlow::replaceScene(harness().routes().build("MainMenuScene"));
    step(0.1f);
    EXPECT_FLOAT_EQ(sound().backgroundMusicVolume(), 1.0f);
}

// Dialogs stack: closing the upper one makes the older one current again, and the music stays low
// until that one is closed as well.
TEST_F(DialogTest, ADialogOpenedOverAnotherClosesFirstAndUncoversTheOlderOne) {
    helper->showMainMenuDialog();
    helper->showRateDialog();
    EXPECT_EQ(helper->currentDialogType(), DialogHelper::kRate);
    step(0.5f);
    pressInDialog("no");
    EXPECT_TRUE(helper->isDialogShowing());
    EXPECT_FLOAT_EQ(sound().backgroundMusicVolume(), 0.2f); // the older one is still open
    EXPECT_EQ(helper->currentDialogType(), DialogHelper::kMainMenu);
    backKey();
    EXPECT_FALSE(helper->isDialogShowing());
    step(0.1f);
    // Neither layer may stay behind on the helper once both dialogs are closed.
    EXPECT_EQ(helper->childCount(), 0u);
}

} // namespace
} // namespace game::testing
