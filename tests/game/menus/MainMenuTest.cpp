/*
 * Checks the main menu through what it leaves behind: sounds played, messages sent over the
 * bridge, stored settings, dialogs and the pictures on its nodes. A test opens the menu, taps or
 * lets time pass, then reads those records from the harness. The store and the logs carry on from
 * visit to visit within a test, so some tests clear a log before acting and others compare with an
 * earlier count. Opening the menu again builds a new scene, and pointers into the previous one are
 * fetched afresh.
 */
#include "MenusTestSupport.h"

#include "engine/render/ShaderProgram.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/store/KeyValueStore.h"
#include "game/menus/MainMenuScene.h"
#include "game/shell/DialogHelper.h"
#include "game/shell/StoreKeys.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

using test::GameHarness;

class MainMenuTest : public ::testing::Test {
protected:
    // A visit of the main menu as the game makes one: built, then shown in place of what ran.
    MainMenuScene* visit() {
        // The first visit of a test finds no scene running and starts one; later visits replace
        // the menu that is showing, so a pointer returned earlier belongs to a scene that has left
        // the screen.
        if (h.runningScene()) h.director().replaceScene(MainMenuScene::scene());
        else h.runScene("MainMenuScene");
        h.step();
        return screenLayer<MainMenuScene>(h);
    }
    engine::Node* button(const std::string& name) { return h.findByName(name); }
    int effects(const std::string& file) { return h.countSounds("playEffect", file); }

    GameHarness h;
};

TEST_F(MainMenuTest, AFirstStartShowsNeitherTheInterstitialNorAPrompt) {
    MainMenuScene* menu = visit();
    ASSERT_NE(menu, nullptr);
    h.advance(1.0);
    EXPECT_EQ(h.countMessages("showAppLovinInterstitial"), 0);
    EXPECT_FALSE(menu->getDialogHelper()->isDialogShowing());
    // The key is absent, not zero: a visit without play before it does not touch the count.
    EXPECT_FALSE(h.store().contains(keys::kMMDialog));
    // The banner is asked for before the visit is logged.
    std::vector<std::string> methods = h.messageMethods();
    ASSERT_GE(methods.size(), 2u);
    EXPECT_EQ(methods[0], "loadAdMobBanner");
    EXPECT_EQ(methods[1], "logEvent");
    EXPECT_EQ(h.sound().music(), "mfx/menu.mp3");
    EXPECT_TRUE(h.sound().musicLoops());
    EXPECT_FALSE(h.sound().isMusicPaused());
}

// After play, each visit asks once: rate, rate, like, rate... The rate dialog shows nothing once the
// player has rated, but the count goes on.
TEST_F(MainMenuTest, VisitsAfterPlayPromptRateRateLikeInTurn) {
    struct Visit {
        bool rated;
        int expectedDialog; // 0: none
    };
    // The turn goes by visit, in threes: 1 and 2 rate, 3 like, 4 and 5 rate, 6 like. The player
    // has rated on visit 5, which shows nothing yet still uses up its turn, so visit 6 is like and
    // not rate.
    const Visit visits[] = {
        {false, DialogHelper::kRate}, {false, DialogHelper::kRate}, {false, DialogHelper::kLike},
        {false, DialogHelper::kRate}, {true, 0},                     {false, DialogHelper::kLike},
    };
    // The stored count runs one ahead of the visits: 2 after the first, 7 after the sixth. The
    // last increment leaves n at 7 too, which the closing check compares with.
    int n = 1;
    for (const Visit& v : visits) {
        SCOPED_TRACE("visit " + std::to_string(n));
        // Set again for every visit because the menu clears the flag once it has used it.
        h.store().setBool(keys::kWasInGamePlay, true);
        h.store().setBool(keys::kRateUs, v.rated);
        int interstitials = h.countMessages("showAppLovinInterstitial");
        MainMenuScene* menu = visit();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(h.countMessages("showAppLovinInterstitial"), interstitials + 1);
        // Nothing at 0.45 s and the dialog by 0.55 s: the two waits close in on a delay of about
        // half a second.
        h.advance(0.45);
        EXPECT_FALSE(menu->getDialogHelper()->isDialogShowing());
        h.advance(0.1);
        EXPECT_EQ(menu->getDialogHelper()->isDialogShowing(), v.expectedDialog != 0);
        if (v.expectedDialog) {
            EXPECT_EQ(menu->getDialogHelper()->currentDialogType(), v.expectedDialog);
        }
        EXPECT_FALSE(h.store().getBool(keys::kWasInGamePlay));
        EXPECT_EQ(h.store().getInt(keys::kMMDialog), n + 1);
        ++n;
    }
    // A visit without play in between asks nothing and leaves the count.
    MainMenuScene* menu = visit();
    h.advance(1.0);
    EXPECT_FALSE(menu->getDialogHelper()->isDialogShowing());
    EXPECT_EQ(h.store().getInt(keys::kMMDialog), n);
}

TEST_F(MainMenuTest, TheMusicSwitchStopsTheMusicAndRestartsItFromTheStart) {
    visit();
    engine::Node* music = button("music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(picturesOf(music), std::make_pair(std::string("MainMenuScene/mfx.png"), std::string("MainMenuScene/mfxs.png")));

    h.sound().clearCalls();
    h.tapNode(music);
    EXPECT_TRUE(h.store().getBool(keys::kMfxOff));
    EXPECT_EQ(h.countSounds("stopMusic"), 1);
    EXPECT_FALSE(h.sound().isBackgroundMusicPlaying());
    EXPECT_EQ(picturesOf(music),
              std::make_pair(std::string("MainMenuScene/mfx-off.png"), std::string("MainMenuScene/mfx-offs.png")));
    EXPECT_EQ(effects("mfx/btn.mp3"), 1);

    h.sound().clearCalls();
    h.tapNode(music);
    EXPECT_FALSE(h.store().getBool(keys::kMfxOff));
    // Started again, not resumed: the track plays from its beginning.
    EXPECT_EQ(h.countSounds("playMusic", "mfx/menu.mp3"), 1);
    EXPECT_EQ(h.countSounds("resumeMusic"), 0);
    EXPECT_TRUE(h.sound().isBackgroundMusicPlaying());
    EXPECT_EQ(picturesOf(music), std::make_pair(std::string("MainMenuScene/mfx.png"), std::string("MainMenuScene/mfxs.png")));
}

TEST_F(MainMenuTest, TheSoundSwitchIsHeardOnlyWhenSoundsComeOn) {
    visit();
    engine::Node* sound = button("sound");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(picturesOf(sound), std::make_pair(std::string("MainMenuScene/sfx.png"), std::string("MainMenuScene/sfxs.png")));
    // The click follows the setting as it stands after the tap: off gives silence, on gives a
    // sound. The log is not cleared between the taps, so the 1 below is the second tap's.
    h.tapNode(sound);
    EXPECT_TRUE(h.store().getBool(keys::kSfxOff));
    EXPECT_EQ(effects("mfx/btn.mp3"), 0);
    EXPECT_EQ(picturesOf(sound),
              std::make_pair(std::string("MainMenuScene/sfx-off.png"), std::string("MainMenuScene/sfx-offs.png")));
    h.tapNode(sound);
    EXPECT_FALSE(h.store().getBool(keys::kSfxOff));
    EXPECT_EQ(effects("mfx/btn.mp3"), 1);
    EXPECT_EQ(picturesOf(sound), std::make_pair(std::string("MainMenuScene/sfx.png"), std::string("MainMenuScene/sfxs.png")));
}

// The settings must be in the store before the menu is built, so this test makes its own harness
// instead of using the fixture's.
TEST(MainMenuSwitches, StoredSwitchesShowOffPicturesAndKeepTheMusicPaused) {
    GameHarness h(GameHarness::Options().withStore([](engine::KeyValueStore& s) {
        s.setBool(keys::kMfxOff, true);
        s.setBool(keys::kSfxOff, true);
    }));
    h.runScene("MainMenuScene");
    h.step();
    EXPECT_EQ(picturesOf(h.findByName("music")).first, "MainMenuScene/mfx-off.png");
    EXPECT_EQ(picturesOf(h.findByName("sound")).first, "MainMenuScene/sfx-off.png");
    // Unlike the switch, which stops the track, a start with music off has it chosen but paused.
    EXPECT_EQ(h.sound().music(), "mfx/menu.mp3");
    EXPECT_TRUE(h.sound().isMusicPaused());
    // With sounds off the laugh is not heard either.
    h.advance(16);
    // Sixteen seconds take in the laugh on opening and the one at fifteen.
    EXPECT_EQ(h.countSounds("playEffect", "mfx/laugh.mp3"), 0);
}

TEST_F(MainMenuTest, ButtonsSendTheirMessages) {
    struct Case {
        const char* button;
        std::vector<std::string> methods;
        bool tapSound;
    };
    const Case cases[] = {
        {"rate", {"logEvent", "rateApp"}, true},
        {"moregames", {"logEvent", "showMoreApps"}, true},
        {"pp", {"openPrivacyPolicy"}, false},
    };
    visit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        h.bridge().clear();
        h.sound().clearCalls();
        h.tapNode(button(c.button));
        EXPECT_EQ(h.messageMethods(), c.methods);
        EXPECT_EQ(effects("mfx/btn.mp3"), c.tapSound ? 1 : 0);
        for (const auto& m : h.bridge().messages()) {
            if (m.method == "openPrivacyPolicy") {
                EXPECT_TRUE(m.args.empty());
            }
        }
    }
    // Tapping rate sends rateApp but does not mark the player as having rated.
    EXPECT_FALSE(h.store().getBool(keys::kRateUs));
}

TEST_F(MainMenuTest, PlayFadesToTheLoadingScreenOfTheOceanCleanUp) {
    std::vector<SceneChange> changes;
    visit();
    recordSceneChanges(h, changes);
    h.bridge().clear();
    h.tapNode(button("play"));
    // The loading screen's two messages are already there right after the tap, before the fade has
    // had time to run. The screen's name is checked only after 0.6 s, when the fade is over.
    ASSERT_EQ(h.bridge().messages().size(), 1u + 2u); // the event, then the loading screen's two
    EXPECT_EQ(h.bridge().messages()[0].method, "logEvent");
    EXPECT_EQ(std::get<std::string>(h.bridge().messages()[0].args.at("Event Name")), "Play Button Clicked");
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().transition, "fade");
    h.advance(0.6);
    EXPECT_EQ(h.screenName(), "LoadingScene");
}

TEST_F(MainMenuTest, BackOffersToExitAndASecondPressClosesTheDialog) {
    MainMenuScene* menu = visit();
    DialogHelper* dialogs = menu->getDialogHelper();
    h.back();
    EXPECT_TRUE(dialogs->isDialogShowing());
    EXPECT_EQ(dialogs->currentDialogType(), DialogHelper::kExit);
    h.back();
    EXPECT_FALSE(dialogs->isDialogShowing());
    h.back();
    // The third press opens the dialog again, so back goes between open and shut and does not
    // leave the menu by itself.
    EXPECT_EQ(dialogs->currentDialogType(), DialogHelper::kExit);
    EXPECT_EQ(h.screenName(), "MainMenuScene");
}

TEST_F(MainMenuTest, TheMermaidLaughsAtOnceAndEveryFifteenSeconds) {
    visit();
    EXPECT_EQ(effects("mfx/laugh.mp3"), 1);
    // The waits add up to 14.9, 15.1 and 30.1 s, just either side of the first interval and just
    // past the second.
    h.advance(14.9);
    EXPECT_EQ(effects("mfx/laugh.mp3"), 1);
    h.advance(0.2);
    EXPECT_EQ(effects("mfx/laugh.mp3"), 2);
    h.advance(15);
    EXPECT_EQ(effects("mfx/laugh.mp3"), 3);
}

TEST_F(MainMenuTest, TheBlinkClosesTheEyesAfterTwoSecondsAndOpensThemAgain) {
    MainMenuScene* menu = visit();
    engine::Sprite* blink = h.findByTexture("MainMenuScene/Blink/blink1.png");
    ASSERT_NE(blink, nullptr);
    EXPECT_EQ(blink->parent(), menu->getMermaid());
    EXPECT_EQ(blink->position(), engine::Vec2(331.5f, 579));
    std::vector<std::string> shown;
    // 180 frames are three seconds at 60 a second. A picture is noted only when it differs from
    // the last, so the list proves the order of the frames and that just one blink happens in that
    // time, not how long each frame lasts.
    for (int frame = 0; frame < 60 * 3; ++frame) {
        std::string now = blink->texturePath();
        if (shown.empty() || shown.back() != now) shown.push_back(now);
        h.step();
    }
    const std::vector<std::string> expected = {
        "MainMenuScene/Blink/blink1.png", "MainMenuScene/Blink/blink2.png", "MainMenuScene/Blink/blink3.png",
        "MainMenuScene/Blink/blink2.png", "MainMenuScene/Blink/blink1.png"};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(blink->textureRect(), engine::Rect(0, 0, 139, 50));
}

TEST_F(MainMenuTest, BubblesRiseAndPopUnderTheFinger) {
    MainMenuScene* menu = visit();
    engine::Layer* bubbles = menu->getBubbleLayer();
    ASSERT_NE(bubbles, nullptr);
    h.advance(5);
    ASSERT_GE(bubbles->childCount(), 3u);
    // Pick a bubble that is clear of the buttons (the menu keeps the touches on its items).
    engine::Sprite* target = nullptr;
    for (const auto& child : bubbles->children()) {
        auto* bubble = static_cast<engine::Sprite*>(child.get());
        engine::Vec2 p = bubble->position();
        if (p.x < 480 && p.y > 250 && p.y < 700) {
            target = bubble;
            break;
        }
    }
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->texturePath(), "MainMenuScene/bubble1.png");
    // The popped bubble is taken off its layer; this reference keeps it alive so that its parent
    // can still be read afterwards.
    engine::Ref<engine::Sprite> keep(target);
    h.sound().clearCalls();
    h.touchDown(test::GameHarness::centreOf(target).x, test::GameHarness::centreOf(target).y);
    EXPECT_EQ(effects("mfx/bubblepop.mp3"), 1);
    EXPECT_EQ(target->texturePath(), "MainMenuScene/pop.png");
    engine::Vec2 where = target->position();
    h.touchUp(0, 0);
    EXPECT_EQ(target->position(), where) << "a popped bubble stops rising";
    h.advance(0.1);
    EXPECT_EQ(target->parent(), nullptr);
    // A tap where no bubble is pops nothing.
    h.sound().clearCalls();
    EXPECT_FALSE(menu->popBubbleAt({-500, -500}));
    EXPECT_EQ(effects("mfx/bubblepop.mp3"), 0);
}

TEST_F(MainMenuTest, TheGrassKeepsItsPhaseAcrossVisits) {
    MainMenuScene* menu = visit();
    engine::ShaderProgram* grass = menu->getPlants()->shaderProgram();
    ASSERT_NE(grass, nullptr);
    EXPECT_EQ(grass->name(), "MainMenuScene/CSEGrass.fsh");
    float start = grass->uniformFloat("u_time");
    h.advance(2);
    float later = grass->uniformFloat("u_time");
    EXPECT_NEAR(later - start, 2.0f, 0.05f);

    menu = visit();
    grass = menu->getPlants()->shaderProgram();
    // The new menu has to pick up at or beyond the old time; starting at zero would make the grass
    // jump.
    EXPECT_GE(grass->uniformFloat("u_time"), later);
    h.step();
    EXPECT_FLOAT_EQ(grass->uniformFloat("u_time"), MainMenuScene::grassTime());
}

TEST_F(MainMenuTest, LeavingTakesEveryChildAwaySoNothingRunsOn) {
    visit();
    // Holding the old layer lets the test look at it after the director has moved on to another
    // scene.
    engine::Ref<MainMenuScene> old(screenLayer<MainMenuScene>(h));
    h.director().replaceScene(engine::Scene::create());
    h.step();
    EXPECT_EQ(old->childCount(), 0u);
    EXPECT_EQ(old->numberOfRunningActions(), 0u);
    // Still the same a second later, since the menu that moved the shared time on is gone.
    float grass = MainMenuScene::grassTime();
    h.advance(1);
    EXPECT_EQ(MainMenuScene::grassTime(), grass);
    EXPECT_EQ(effects("mfx/laugh.mp3"), 1);
}

} // namespace
} // namespace game::testing
