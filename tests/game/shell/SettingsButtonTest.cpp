/*
 * Builds a play screen with its dialogs and settings menu, then drives it by taps and simulated
 * time. A tap on the toggle starts the drop-down moving, and a step past the lock-out must follow
 * before the next toggle tap counts or the items are used. Results are read from the menus, the
 * store and its file on disk, the recorded sounds and messages, and the dialog helper. A second
 * fixture repeats the setup with a GL renderer for the photo tests. The running scene owns the
 * nodes that the fixture's raw pointers refer to, and build renews those pointers.
 */
#include "ShellTestBase.h"
#include "tests/support/StandInScreen.h"

#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "game/shell/DialogHelper.h"
#include "game/shell/SettingsButton.h"
#include "game/shell/StoreKeys.h"

#include <filesystem>

namespace game::testing {
namespace {

// A play screen with its dialogs and settings menu, as the clean-up and the spa set them up.
class SettingsButtonTest : public ShellTest {
protected:
    // The base SetUp is not called, because build starts the engine itself.
    void SetUp() override { build(false); }

    // May be called again within a test. startEngine then destroys the old engine, so pointers and
    // references taken from the previous build must be fetched anew.
    void build(bool withGL) {
        startEngine({640, 960}, withGL);
        for (const char* name : {"MainMenuScene", "MakeupScene", "SpaScene"}) standInFor(harness().routes(), name);
        engine::Ref<engine::Scene> scene = engine::Scene::create();
        engine::Ref<engine::Layer> screen = engine::Layer::create();
        screen->setName("PlayScreen");
        scene->addChild(screen);
        engine::Ref<DialogHelper> dialogs = DialogHelper::create();
        screen->addChild(dialogs, 30, DialogHelper::kSceneTag);
        dialogs->enableKeyBack();
        engine::Ref<SettingsButton> layer = SettingsButton::create();
        screen->addChild(layer, 10);
        // The home item raises its dialog through this helper.
        layer->setDialogHelper(dialogs.get());
        layer->addSettingsButton();
        // The local Refs end with this function; from then on the scene keeps both nodes alive.
        settings = layer.get();
        helper = dialogs.get();
        run(scene);
    }

    // Gives null for an unknown name or an item of another type. The tests use the result
    // unchecked, so the name must exist in the drop-down.
    engine::MenuItemImage* item(const char* name) {
        return dynamic_cast<engine::MenuItemImage*>(settings->getDropDownMenu()->childByName(name));
    }
    // The cast is unchecked: the item's normal image has to be a Sprite.
    static std::string picture(engine::MenuItemImage* item) {
        return static_cast<engine::Sprite*>(item->normalImage())->texturePath();
    }
    // Only starts the opening or closing. Callers step 0.4 s afterwards to get past the 0.3 s
    // lock-out.
    void toggle() { tapNode(settings->getSettingsToggle()); }

    SettingsButton* settings = nullptr;
    DialogHelper* helper = nullptr;
};

TEST_F(SettingsButtonTest, TheDropDownOpensByItsOffsetsCarriesTheNextButtonAndLocksOut) {
    engine::Menu* dropDown = settings->getDropDownMenu();
    engine::Menu* next = settings->getNextMenu();
    // Must hold before the loop below, which indexes six children and six offsets.
    ASSERT_EQ(dropDown->childCount(), 6u);
    EXPECT_FALSE(dropDown->isVisible());
    next->setVisible(true);
    engine::Vec2 nextHome = next->position();

    // The items float, so compare against where each would be without the opening.
    std::vector<engine::Vec2> before;
    for (const auto& c : dropDown->children()) before.push_back(c->position());
    toggle();
    EXPECT_TRUE(dropDown->isVisible());
    // Index 1 is the open state and 0 the closed one. It changes with the tap, before the movement
    // has finished.
    EXPECT_EQ(settings->getSettingsToggle()->selectedIndex(), 1u);
    toggle(); // within the 0.3 s lock-out: ignored
    EXPECT_EQ(settings->getSettingsToggle()->selectedIndex(), 1u);
    step(0.4f);

    // Two items go out to the right and four downwards, 75 points apart.
    const engine::Vec2 offsets[] = {{75, 0}, {150, 0}, {0, -75}, {0, -150}, {0, -225}, {0, -300}};
    for (size_t i = 0; i < 6; ++i) {
        engine::Vec2 moved = dropDown->children()[i]->position() - before[i];
        EXPECT_NEAR(moved.x, offsets[i].x, 0.5f) << i;
        EXPECT_NEAR(moved.y, offsets[i].y, 11.0f) << i; // the float adds up to 10 points either way
    }
    // The next button travels as far down as the lowest item, 300 points, and returns when the
    // menu closes.
    EXPECT_NEAR(next->position().y, nextHome.y - 300, 11.0f);

    toggle();
    step(0.4f);
    EXPECT_FALSE(dropDown->isVisible());
    EXPECT_EQ(settings->getSettingsToggle()->selectedIndex(), 0u);
    EXPECT_NEAR(next->position().y, nextHome.y, 11.0f);
}

TEST_F(SettingsButtonTest, CloseMenuRightAfterAClosingLeavesItClosed) {
    engine::Menu* next = settings->getNextMenu();
    engine::Vec2 nextHome = next->position();
    toggle();
    step(0.4f);
    toggle();
    // Judging by visibility alone, closeMenu would take the menu for open here and flip the toggle
    // back to open.
    settings->closeMenu(); // the drop-down is still visible while it folds away
    step(0.5f);
    EXPECT_FALSE(settings->getDropDownMenu()->isVisible());
    EXPECT_EQ(settings->getSettingsToggle()->selectedIndex(), 0u);
    EXPECT_NEAR(next->position().y, nextHome.y, 11.0f);
    settings->closeMenu(); // closed: nothing to do
    step(0.5f);
    EXPECT_EQ(settings->getSettingsToggle()->selectedIndex(), 0u);
}

TEST_F(SettingsButtonTest, MusicAndSoundSwitchesFlipPicturesAndReachTheDisk) {
    // A track has to be playing for the paused checks to mean anything.
    sound().playBackgroundMusic("mfx/gp.mp3", true);
    toggle();
    step(0.4f);
    engine::MenuItemImage* music = item("music");
    engine::MenuItemImage* sfx = item("sound");
    EXPECT_EQ(picture(music), "btns/mfx.png");
    tapNode(music);
    EXPECT_EQ(picture(music), "btns/mfx-off.png");
    EXPECT_TRUE(sound().isMusicPaused());
    // A second store opened on the same file sees what was written to disk, not what the live
    // store holds in memory.
    EXPECT_TRUE(engine::KeyValueStore(store().filePath()).getBool(keys::kMfxOff)); // flushed at once
    tapNode(music);
    EXPECT_EQ(picture(music), "btns/mfx.png");
    EXPECT_FALSE(sound().isMusicPaused());
    // The default of true makes a missing key fail, so only a stored false passes.
    EXPECT_FALSE(engine::KeyValueStore(store().filePath()).getBool(keys::kMfxOff, true));

    // Counted here so that clicks from the earlier taps do not enter the comparison.
    size_t taps = countEffects("mfx/btn.mp3");
    tapNode(sfx); // off: silent
    EXPECT_EQ(picture(sfx), "btns/sfx-off.png");
    EXPECT_EQ(countEffects("mfx/btn.mp3"), taps);
    EXPECT_TRUE(engine::KeyValueStore(store().filePath()).getBool(keys::kSfxOff));
    tapNode(sfx); // on: the tap is heard
    EXPECT_EQ(picture(sfx), "btns/sfx.png");
    EXPECT_EQ(countEffects("mfx/btn.mp3"), taps + 1);
}

TEST_F(SettingsButtonTest, HomeAsksForTheMainMenuAndRateAndLikeSendTheirMessages) {
    toggle();
    step(0.4f);
    tapNode(item("rate"));
    EXPECT_TRUE(store().getBool(keys::kRateUs));
    EXPECT_EQ(countMessages("rateApp"), 1u);
    tapNode(item("like"));
    EXPECT_EQ(countMessages("fbLike"), 1u);
    // Home does not leave at once; it opens the main menu dialog.
    tapNode(item("home"));
    EXPECT_TRUE(helper->isDialogShowing());
    EXPECT_EQ(helper->currentDialogType(), DialogHelper::kMainMenu);
}

TEST_F(SettingsButtonTest, NextFollowsTheStoredScene) {
    struct Case {
        const char* stored;
        const char* next;
    };
    // Each stored scene leads to the other one: the spa to makeup and makeup to the spa.
    for (const Case c : {Case{"SpaScene", "MakeupScene"}, Case{"MakeupScene", "SpaScene"}}) {
        // A fresh build per case puts the play screen back, since the case before ended on another
        // screen. The store belongs to the new engine, so the key is set after this.
        build(false);
        store().setString(keys::kScene, c.stored);
        engine::Menu* next = settings->getNextMenu();
        next->setVisible(true);
        tapNode(next->children()[0]);
        step(1.1f);
        EXPECT_EQ(running()->screenName(), c.next);
    }
}

class SettingsScreenshotTest : public SettingsButtonTest {
protected:
    void SetUp() override {
        build(true);
        // Skipping in SetUp keeps the test body from running at all.
        if (!hasGL()) GTEST_SKIP() << "headless OpenGL ES 2.0 cannot start here";
    }
    // Opens the menu, presses the camera and waits for the write to end, whether it succeeds or
    // fails.
    void takePhoto() {
        toggle();
        step(0.4f);
        engine::Node* camera = settings->getCameraItem();
        // The middle of the item in its own coordinates, turned into the world point that the
        // dispatcher is given.
        engine::Vec2 p = camera->convertToWorldSpace(
            {camera->contentSize().width / 2, camera->contentSize().height / 2});
        engine().eventDispatcher().touchBegan(p);
        step(kFrame);
        // The touch is sent by hand so that no time passes between the release and the check that
        // the camera is disabled.
        engine().eventDispatcher().touchEnded(p);
        EXPECT_FALSE(settings->getCameraItem()->isEnabled()); // until the file is written
        step(0.2f);
    }
};

TEST_F(SettingsScreenshotTest, APhotoIsWrittenAnnouncedAndShown) {
    takePhoto();
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "CoralParlour.jpg"));
    EXPECT_EQ(countMessages("saveScreenShot"), 1u);
    // An assert, because the next lines read alert 0.
    ASSERT_EQ(alerts().alerts().size(), 1u);
    EXPECT_EQ(alerts().alerts()[0].text, "Picture saved to Photos!");
    EXPECT_EQ(alerts().alerts()[0].title, "");
    EXPECT_TRUE(settings->getCameraItem()->isEnabled());
    EXPECT_EQ(countEffects("mfx/camera.mp3"), 1u);
}

// The folder has a child because an empty one could still be removed or replaced. After the failed
// write there must be no message and no alert, yet the camera must be enabled again, or a single
// failure would block later photos.
TEST_F(SettingsScreenshotTest, AFailedWriteIsNeverReportedAsSavedAndTheCameraWorksAgain) {
    // A folder where the photo should go makes the final rename fail.
    std::filesystem::create_directories(dataDir() / "CoralParlour.jpg" / "blocked");
    takePhoto();
    EXPECT_EQ(countMessages("saveScreenShot"), 0u);
    EXPECT_TRUE(alerts().alerts().empty());
    EXPECT_TRUE(settings->getCameraItem()->isEnabled());
}

} // namespace
} // namespace game::testing
