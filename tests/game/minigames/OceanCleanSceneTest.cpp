// The ocean clean-up's scripted sequence, played through the harness on the virtual clock.

#include "tests/support/GameHarness.h"

#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "game/minigames/OceanCleanScene.h"
#include "game/shell/DialogHelper.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/MultiRes.h"
#include "game/shell/SettingsButton.h"
#include "game/shell/StoreKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using game::OceanCleanScene;

// The sound log is searched by the whole file string, so these must match the path the scene
// passes character for character, the space before the digit included.
constexpr const char* kMessage1Voice = "OceanCleanScene/sounds/message 1.mp3";
constexpr const char* kMessage2Voice = "OceanCleanScene/sounds/message 2.mp3";

// Fixture for the whole clean-up sequence. `start` builds the harness and finds the screen, and
// every other helper reads `h` and `screen`, so it has to run first. `toPicking` builds on
// `toCork`, and each plays the script forward from a fresh start rather than jumping to a state.
class OceanCleanTest : public ::testing::Test {
protected:
    // Can be called again within a test: the looping tests use it to give each case a new engine
    // with its clock back at zero. The ASSERT at the end returns from this method alone, so the
    // calling test goes on after a failure.
    void start(engine::Size window = {640, 960}) {
        // Assigning the new harness directly would construct it before the old one is destroyed,
        // and two engines would exist for a moment.
        h.reset(); // one engine at a time
        h = std::make_unique<test::GameHarness>(test::GameHarness::Options().withWindow(window));
        // Installed before the first scene runs, so no change of scene can come before it. A null
        // scene is recorded as an empty name, which keeps the list in step with the notifications.
        h->director().setSceneObserver([this](engine::Scene* scene, const std::string&) {
            changes.push_back(scene ? scene->screenName() : "");
        });
        h->run(OceanCleanScene::scene());
        screen = layer();
        ASSERT_NE(screen, nullptr);
    }

    // Null both when no node has the name and when the node found is of another type, so after a
    // change of scene the result has to be checked before use.
    OceanCleanScene* layer() const {
        return dynamic_cast<OceanCleanScene*>(h->findByName("OceanCleanScene"));
    }

    // Steps frame by frame until `done` holds; the seconds it took, or a failure after `limit`.
    double stepUntil(const std::function<bool()>& done, double limit, const char* what) {
        // The limit counts game time, not real time. The condition is tested before the first
        // step, so one that already holds returns 0 without moving the clock. A timeout records a
        // failure and returns -1 but does not end the test.
        double begin = h->time();
        while (!done()) {
            if (h->time() - begin > limit) {
                ADD_FAILURE() << "still waiting for " << what << " after " << limit << " s";
                return -1;
            }
            h->step();
        }
        return h->time() - begin;
    }
    // Advances to `seconds` after `since` on the game clock.
    void advanceTo(double since, double seconds) {
        // The small slack keeps rounding from costing an extra frame when the clock stands a hair
        // under the target. A target already passed returns at once. With `since` 0 the target is
        // an absolute time on the game clock.
        while (h->time() < since + seconds - 1e-6)
            h->step();
    }

    // Taps the middle of the 640 by 960 design area twice with no wait between, well inside the
    // quarter second that a dismissal allows.
    void doubleTapBar() {
        h->tap(320, 480);
        h->tap(320, 480);
    }
    // Null once the bar has been removed, which is how the tests tell a dismissed bar from one
    // that is still up.
    engine::Node* bar() const { return screen->childByTag(OceanCleanScene::kMessageBarTag); }
    bool showing(const std::string& picture) const { return h->findByTexture(picture) != nullptr; }
    // The window point of a node's point, for taps on what the player sees.
    void tapAt(engine::Node* node) { h->tapNode(node); }

    // Message bar 1 dismissed and the tap's help through: the cork can be turned.
    void toCork() {
        // The bar is at rest by 1.35 s, so the taps at 1.5 s land on a bar that has arrived. The
        // cork wakes about 4 s after the dismissal, which leaves the 6 s limit some slack.
        h->advance(1.5);
        doubleTapBar();
        stepUntil([&] { return screen->getCorkButton()->isEnabled(); }, 6, "the cork to be enabled");
    }
    // The cork turned and the garbage help through: pieces can be picked.
    void toPicking() {
        // The limit of 14 s covers the longest path: about 6 s until the dirt is gone, up to 3 s
        // until the garbage voice, then about 4 s until picking starts, 13 s in all. A wait that
        // times out merely records a failure, so callers check `HasFailure()` before they go on.
        toCork();
        tapAt(screen->getCorkButton());
        stepUntil([&] { return screen->isPicking(); }, 14, "picking");
    }
    // Pieces are named from 1, as in "garbage1". The tap is sent whether or not the screen accepts
    // it, so callers look at `getPickedCount()` to learn if the piece was taken.
    void pick(int piece) {
        std::string name = "garbage" + std::to_string(piece);
        engine::Node* node = h->findByName(name);
        ASSERT_NE(node, nullptr) << name;
        tapAt(node);
    }
    // A tap is refused while the previous piece plays its half-second animation. Waiting 0.6 s
    // after each pick gets past that, so all the picks count.
    void pickAll() {
        for (int i = 1; i <= OceanCleanScene::kGarbageCount; ++i) {
            pick(i);
            h->advance(0.6);
        }
    }
    // Glows of the pieces still in the sea that pulse now.
    std::vector<engine::Node*> pulsingGlows() const {
        // Each piece carries its glow from the start at opacity 0, so finding a glow proves
        // nothing. A running action is what marks the piece being hinted at. Picked pieces have
        // left the garbage list and are not looked at.
        std::vector<engine::Node*> glows;
        for (const auto& piece : screen->getGarbageList()) {
            engine::Node* glow = piece->childByTag(OceanCleanScene::kGlowTag);
            if (glow && glow->numberOfRunningActions() > 0) glows.push_back(glow);
        }
        return glows;
    }
    // Returns the id of the first time the file was played, or 0 if it was not played. Tests check
    // for 0 before they pass the id to `stopped`.
    int effectId(const std::string& file) const {
        for (const auto& call : h->sound().calls())
            if (call.op == "playEffect" && call.file == file) return int(call.id);
        return 0;
    }
    // Looks for a stop of this one id. A "stopAllEffects" call is a different operation in the log
    // and does not count here.
    bool stopped(int id) const {
        for (const auto& call : h->sound().calls())
            if (call.op == "stopEffect" && int(call.id) == id) return true;
        return false;
    }

    // Owns the engine and with it the scene tree that `screen` points into.
    std::unique_ptr<test::GameHarness> h;
    // Not owned. It must be fetched again through `layer()` after the scene is replaced, since it
    // would still point to the previous visit's screen.
    OceanCleanScene* screen = nullptr;
    // Screen names in the order they came on stage. `start` does not clear the list, so a test
    // that starts several times and counts entries clears it itself.
    std::vector<std::string> changes;
};

// Checks the state right after the scene is entered, before any of the script has had time to
// play.
TEST_F(OceanCleanTest, SetsUpTheSeaWithTheShellLayersTheAdAndTheSettings) {
    start();
    EXPECT_TRUE(h->store().getBool(game::keys::kWasInGamePlay));
    EXPECT_EQ(h->sound().music(), "mfx/ocean.mp3");
    EXPECT_TRUE(h->sound().musicLoops());
    // Asserting exactly one message first means the loop below checks its argument once, and
    // cannot pass by finding nothing.
    ASSERT_EQ(h->countMessages("showAdMobInterstitial"), 1);
    for (const auto& m : h->bridge().messages())
        if (m.method == "showAdMobInterstitial") {
            EXPECT_EQ(m.args.at("Ad Num"), engine::MessageValue(1));
        }
    // Preloading exactly once covers the voices of the later steps too, long before they are
    // played.
    for (const char* voice : {kMessage1Voice, kMessage2Voice, "OceanCleanScene/sounds/collect garbage.mp3",
                              "OceanCleanScene/sounds/tap msg popup.mp3"})
        EXPECT_EQ(h->countSounds("preloadEffect", voice), 1) << voice;

    auto* dialogs = dynamic_cast<game::DialogHelper*>(screen->childByTag(game::DialogHelper::kSceneTag));
    ASSERT_NE(dialogs, nullptr);
    // The dialog layer at 30 lies above the settings button at 21, so an open dialog covers the
    // button.
    EXPECT_EQ(dialogs->localZOrder(), 30);
    EXPECT_TRUE(dialogs->isBackKeyEnabled());
    ASSERT_NE(screen->getSettingsButton(), nullptr);
    EXPECT_EQ(screen->getSettingsButton()->localZOrder(), 21);
    EXPECT_NE(h->findByName("Fish"), nullptr);
    ASSERT_NE(h->findByName("Weed"), nullptr);
    EXPECT_EQ(h->findByName("Weed")->position().y, -70);

    EXPECT_EQ(screen->getGarbageList().size(), 8u);
    for (const auto& piece : screen->getGarbageList()) {
        EXPECT_EQ(piece->tag(), OceanCleanScene::kGarbageTag);
        engine::Node* glow = piece->childByTag(OceanCleanScene::kGlowTag);
        ASSERT_NE(glow, nullptr);
        EXPECT_EQ(glow->opacity(), 0);
        // The glow covers its piece.
        EXPECT_NEAR(glow->position().x, piece->contentSize().width / 2, 0.01);
        EXPECT_NEAR(glow->position().y, piece->contentSize().height / 2, 0.01);
    }
    // Counts the message bars shown so far: 1 for the opening bar, and 2 once the second bar comes
    // after the last pick.
    EXPECT_EQ(h->store().getInt(game::keys::kPopupNum), 1);

    // The back key belongs to the shell's dialog layer.
    h->back();
    EXPECT_TRUE(dialogs->isDialogShowing());
    EXPECT_EQ(dialogs->currentDialogType(), game::DialogHelper::kMainMenu);
}

// The stored flag flips with each visit: true after the first, false after the second, and so on.
// The button appears on the visits that leave it false.
TEST_F(OceanCleanTest, TheSkipButtonComesOnEverySecondVisit) {
    start();
    const bool expected[] = {false, true, false, true};
    for (int visit = 1; visit <= 4; ++visit) {
        if (visit > 1) {
            // The scene is replaced inside the same harness so that the flag written by one visit
            // is still in the store for the next. The step lets the replacement take place before
            // the new layer is looked up.
            h->director().replaceScene(OceanCleanScene::scene());
            h->step();
            screen = layer();
            ASSERT_NE(screen, nullptr);
        }
        SCOPED_TRACE("visit " + std::to_string(visit));
        engine::MenuItem* skip = screen->getSkipButton();
        ASSERT_EQ(skip != nullptr, expected[visit - 1]);
        EXPECT_EQ(h->store().getBool(game::keys::kOceanScenePlayed), visit % 2 == 1);
        if (!skip) continue;
        // The button's position is relative to its parent, so its middle is converted to window
        // points before it is compared.
        engine::Vec2 at =
            skip->convertToWorldSpace({skip->contentSize().width / 2, skip->contentSize().height / 2});
        EXPECT_NEAR(at.x, 590, 0.5);
        EXPECT_NEAR(at.y, 800, 11) << "it floats up to ten points above its place";
        EXPECT_GT(skip->numberOfRunningActions(), 0u);
    }
}

// The skip button is absent on a first visit, so the scene is entered a second time before
// anything is tapped.
TEST_F(OceanCleanTest, SkipLeavesThroughTheLoadingScreenForTheCharacterSelection) {
    start();
    h->director().replaceScene(OceanCleanScene::scene());
    h->step();
    screen = layer();
    ASSERT_NE(screen->getSkipButton(), nullptr);
    h->advance(4);
    // With the log emptied here, the counts below hold just the calls made by the tap on skip.
    h->sound().clearCalls();
    h->tapNode(screen->getSkipButton());
    EXPECT_EQ(h->countSounds("stopAllEffects"), 1);
    EXPECT_EQ(h->countSounds("playEffect", "mfx/btn.mp3"), 1);
    h->advance(0.6);
    EXPECT_EQ(h->screenName(), "LoadingScene");
    auto* loading = dynamic_cast<game::LoadingScene*>(h->findByName("LoadingScene"));
    ASSERT_NE(loading, nullptr);
    // Destination 1 is the value that the end of this test sees lead to the selection screen.
    EXPECT_EQ(loading->destination(), 1);
    h->advance(3.6);
    EXPECT_EQ(h->screenName(), "SelectionScene");
}

// One tap pattern, and whether it should make the bar leave.
struct TapCase {
    const char* name;
    std::vector<double> tapsAt; // seconds after the first tap
    bool dismisses;
};

// The last case shows that each tap is measured against the one before it, not against the first.
// With taps at 0, 0.3 and 0.5 s the first gap is too long, but the second is 0.2 s and dismisses
// the bar.
TEST_F(OceanCleanTest, OnlyTwoTapsWithinAQuarterSecondDismissTheMessageBar) {
    const TapCase cases[] = {
        {"one tap", {0.0}, false},
        {"two taps at once", {0.0, 0.04}, true},
        {"two taps 0.2 s apart", {0.0, 0.2}, true},
        {"two taps 0.3 s apart", {0.0, 0.3}, false},
        {"three taps 0.3 s apart, the last two 0.2", {0.0, 0.3, 0.5}, true},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case, so no tap or dismissal carries over from the previous one.
        start();
        h->advance(2.0); // the bar is in and speaking
        ASSERT_NE(bar(), nullptr);
        int voice = effectId(kMessage1Voice);
        ASSERT_NE(voice, 0);
        double first = h->time();
        for (double at : c.tapsAt) {
            advanceTo(first, at);
            h->tap(320, 480);
        }
        // The pipe help appears about 1.5 s after a dismissal, so at 1.6 s its absence means that
        // no dismissal happened. Even the longest case ends near 4.1 s, well before the bar would
        // leave by itself.
        h->advance(1.6);
        if (c.dismisses) {
            EXPECT_EQ(bar(), nullptr);
            EXPECT_TRUE(stopped(voice));
            EXPECT_FALSE(screen->getFullScreenButton()->isVisible());
        } else {
            ASSERT_NE(bar(), nullptr);
            EXPECT_NEAR(bar()->position().y, 0, 0.01);
            EXPECT_FALSE(stopped(voice));
            EXPECT_TRUE(screen->getFullScreenButton()->isVisible());
            EXPECT_FALSE(showing("OceanCleanScene/trurnofftaptext.png"));
        }
    }
}

// Times are taken from the second tap. Each event is caught between two checks 0.2 s apart: the
// help at about 1.5 s and the cork at about 4 s, which is 1.5 plus 2.5.
TEST_F(OceanCleanTest, DismissingMessageBarOneBringsThePipeHelpForward) {
    start();
    h->advance(2.0);
    doubleTapBar();
    double dismissed = h->time();
    EXPECT_EQ(h->countSounds("playEffect", "mfx/chime2.mp3"), 1);
    advanceTo(dismissed, 1.4);
    EXPECT_FALSE(showing("OceanCleanScene/trurnofftaptext.png"));
    advanceTo(dismissed, 1.6);
    EXPECT_TRUE(showing("OceanCleanScene/trurnofftaptext.png"));
    EXPECT_EQ(bar(), nullptr);
    // The hand starts blinking at the tap and the cork wakes 2.5 s after the help appears.
    advanceTo(dismissed, 3.9);
    EXPECT_FALSE(screen->getCorkButton()->isEnabled());
    advanceTo(dismissed, 4.1);
    EXPECT_TRUE(screen->getCorkButton()->isEnabled());
    EXPECT_GT(screen->getHand()->numberOfRunningActions(), 0u);
    // The bar's own script died with the dismissal: no second chime, no second help at 12.8 s.
    advanceTo(0, 14.0);
    // The clock is now past 12.8 s, when the help would come if the bar had been left alone.
    // Counts still at one show that the dismissal replaced that schedule and did not add to it.
    EXPECT_EQ(h->countSounds("playEffect", "mfx/chime2.mp3"), 1);
    EXPECT_FALSE(showing("OceanCleanScene/trurnofftaptext.png"));
    EXPECT_EQ(h->countSounds("playEffect", "OceanCleanScene/sounds/tap msg popup.mp3"), 1);
}

// The untouched schedule, in absolute game time. The checks at 12.7 and 12.9 s pin the help to
// about 12.8 s, the moment the dismissal test relies on.
TEST_F(OceanCleanTest, WithoutTapsMessageBarOneStaysTenSecondsThenThePipeHelpFollows) {
    start();
    advanceTo(0, 1.35);
    EXPECT_EQ(h->countSounds("playEffect", kMessage1Voice), 1);
    EXPECT_NEAR(bar()->position().y, 0, 0.01);
    advanceTo(0, 12.7);
    EXPECT_FALSE(showing("OceanCleanScene/trurnofftaptext.png"));
    advanceTo(0, 12.9);
    EXPECT_TRUE(showing("OceanCleanScene/trurnofftaptext.png"));
    EXPECT_EQ(bar(), nullptr);
}

TEST_F(OceanCleanTest, TheCorkIgnoresTapsUntilItsHelpThenTurnsAndTheDirtIsGoneSixSecondsLater) {
    start();
    h->advance(1.5);
    doubleTapBar();
    h->advance(1.2); // the bar has gone, the help not yet
    // The full-screen button is already hidden, so it cannot be what swallows the next tap. The
    // refusal has to come from the disabled cork.
    EXPECT_FALSE(screen->getFullScreenButton()->isVisible());
    tapAt(screen->getCorkButton());
    EXPECT_EQ(h->countSounds("playEffect", "mfx/tap.mp3"), 0);
    EXPECT_EQ(screen->getCorkButton()->rotation(), 0);

    stepUntil([&] { return screen->getCorkButton()->isEnabled(); }, 6, "the cork to be enabled");
    // The hand blinks, so at a given instant it may be hidden while working properly. A running
    // action is accepted as proof that it is active.
    EXPECT_TRUE(screen->getHand()->isVisible() || screen->getHand()->numberOfRunningActions() > 0);
    tapAt(screen->getCorkButton());
    double corked = h->time();
    EXPECT_EQ(h->countSounds("playEffect", "mfx/tap.mp3"), 1);
    EXPECT_FALSE(screen->getCorkButton()->isEnabled());
    EXPECT_FALSE(screen->getHand()->isVisible());

    // From here times run from the cork's tap. Drainage and dirt are both still full at 1.9 s. The
    // drainage has gone by 4.1 s, while the dirt lasts until about 6 s and brings the praise as it
    // goes.
    advanceTo(corked, 1.9);
    EXPECT_EQ(screen->getDrainage()->opacity(), 255);
    EXPECT_EQ(screen->getDirt()->opacity(), 255);
    advanceTo(corked, 2.1);
    EXPECT_NEAR(screen->getCorkButton()->rotation(), -180, 0.01);
    advanceTo(corked, 4.1);
    EXPECT_EQ(screen->getDrainage()->opacity(), 0);
    advanceTo(corked, 5.9);
    EXPECT_GT(screen->getDirt()->opacity(), 0);
    EXPECT_FALSE(showing("OceanCleanScene/welldone.png"));
    advanceTo(corked, 6.1);
    EXPECT_EQ(screen->getDirt()->opacity(), 0);
    EXPECT_TRUE(showing("OceanCleanScene/welldone.png"));
    EXPECT_EQ(h->countSounds("playEffect", "OceanCleanScene/sounds/well done.mp3"), 1);
    EXPECT_EQ(h->countSounds("playEffect", "mfx/goodjob.mp3"), 1);
    // The hand stays paused and hidden, whatever its blink was doing.
    EXPECT_FALSE(screen->getHand()->isVisible());

    // Then the garbage help; 4 s after its voice, picking starts and the hand points at the garbage.
    stepUntil([&] { return h->countSounds("playEffect", "OceanCleanScene/sounds/collect garbage.mp3") == 1; },
              3, "the garbage voice");
    // The wait for picking is measured from the voice itself, so it does not depend on how long
    // the praise before it stayed up.
    double spoken = h->time();
    EXPECT_TRUE(showing("OceanCleanScene/garbagetext.png"));
    advanceTo(spoken, 3.9);
    EXPECT_FALSE(screen->isPicking());
    advanceTo(spoken, 4.1);
    EXPECT_TRUE(screen->isPicking());
    // Its blink goes on where the cork's tap paused it, so it shows within one blink cycle.
    stepUntil([&] { return screen->getHand()->isVisible(); }, 2.4, "the hand at the garbage");
    engine::Vec2 handAt = screen->getHand()->position();
    // The expected place goes through the same stretch from design to window points that the
    // layout uses, so no window coordinates are written here.
    engine::Vec2 expectedAt = game::MultiRes::getMultiResStretch(395, 208);
    EXPECT_NEAR(handAt.x, expectedAt.x, 0.01);
    EXPECT_NEAR(handAt.y, expectedAt.y, 0.01);
}

// Runs the picking test at two window shapes, since the taps have to hit the pieces wherever the
// layout puts them.
class PickingTest : public OceanCleanTest, public ::testing::WithParamInterface<engine::Size> {};

TEST_P(PickingTest, TwoPicksWithinTwoSecondsLeaveOnlyTheSecondsHint) {
    start(GetParam());
    toPicking();
    // `toPicking` records a timeout without stopping the test. Ending here avoids a string of
    // misleading failures further down.
    ASSERT_FALSE(HasFailure());

    // A tap on open water picks nothing and keeps picking on.
    h->tap(320, 880);
    EXPECT_EQ(screen->getPickedCount(), 0);

    pick(3);
    double first = h->time();
    EXPECT_NE(h->findByName("sparkle"), nullptr);
    EXPECT_EQ(screen->getPickedCount(), 1);
    EXPECT_EQ(screen->getGarbageList().size(), 7u);
    EXPECT_EQ(h->countSounds("playEffect", "mfx/pick.mp3"), 1);
    EXPECT_FALSE(screen->getHand()->isVisible());
    // While the piece shrinks away the next tap is refused.
    h->advance(0.2);
    // Comes 0.2 s after the first pick, inside the half-second animation, so the count has to stay
    // at 1.
    pick(5);
    EXPECT_EQ(screen->getPickedCount(), 1);
    advanceTo(first, 1.0);
    EXPECT_EQ(h->findByName("garbage3"), nullptr) << "gone after its half-second animation";
    pick(5);
    double second = h->time();
    EXPECT_EQ(screen->getPickedCount(), 2);

    // A hint is due 2 s after its pick. The first would be pulsing by now had the second pick,
    // about 1 s after it, not cancelled it. The second's own is not due until about 3 s on this
    // clock.
    advanceTo(first, 2.2);
    EXPECT_TRUE(pulsingGlows().empty()) << "the first pick's hint gave way to the second pick";
    advanceTo(second, 1.9);
    EXPECT_TRUE(pulsingGlows().empty());
    advanceTo(second, 2.1);
    ASSERT_EQ(pulsingGlows().size(), 1u);
    // The hint pulses for as long as its piece stays.
    advanceTo(second, 6.0);
    EXPECT_EQ(pulsingGlows().size(), 1u);
    EXPECT_EQ(h->findByName("sparkle"), nullptr) << "the sparkle bursts have ended and gone";
    EXPECT_FALSE(screen->getHand()->isVisible()) << "the hand is not shown again";
}

INSTANTIATE_TEST_SUITE_P(Windows, PickingTest,
                         ::testing::Values(engine::Size{640, 960}, engine::Size{1080, 1920}),
                         [](const ::testing::TestParamInfo<engine::Size>& info) {
                             // Test names may hold only letters, digits and underscores. The cast
                             // to int matters because `std::to_string` of a float would give
                             // "640.000000", with a point in it.
                             return std::to_string(int(info.param.width)) + "x" +
                                    std::to_string(int(info.param.height));
                         });

// Picks seven pieces, waits for the hint on the one that remains, then takes it and follows the
// script to the second message bar.
TEST_F(OceanCleanTest, TheEighthPickSchedulesNoHintAndThePraiseFollowsASecondLater) {
    start();
    toPicking();
    ASSERT_FALSE(HasFailure());
    for (int i = 1; i < OceanCleanScene::kGarbageCount; ++i) {
        pick(i);
        h->advance(0.6);
    }
    // With the 0.6 s from the loop this makes 3.1 s since the seventh pick, past the 2 s a hint
    // needs.
    h->advance(2.5);
    ASSERT_EQ(pulsingGlows().size(), 1u) << "the seventh pick's hint lights the last piece";
    pick(8);
    double last = h->time();
    EXPECT_EQ(screen->getPickedCount(), 8);
    EXPECT_TRUE(screen->getGarbageList().empty());
    EXPECT_FALSE(screen->isPicking());
    // A hint scheduled by the eighth pick would show as a second action on the screen node.
    EXPECT_EQ(screen->numberOfRunningActions(), 1u) << "the praise's timer only, no hint's";
    advanceTo(last, 0.9);
    EXPECT_FALSE(showing("OceanCleanScene/goodjob.png"));
    advanceTo(last, 1.1);
    EXPECT_TRUE(showing("OceanCleanScene/goodjob.png"));
    EXPECT_EQ(h->countSounds("playEffect", "OceanCleanScene/sounds/good job.mp3"), 1);
    // Then message bar 2 with the second mermaid.
    stepUntil([&] { return showing("OceanCleanScene/message2.png"); }, 2.5, "message bar 2");
    EXPECT_NEAR(h->time() - last, 2.85, 0.05);
    EXPECT_TRUE(showing("OceanCleanScene/mermaid2.png"));
    EXPECT_EQ(h->store().getInt(game::keys::kPopupNum), 2);
    EXPECT_TRUE(screen->getFullScreenButton()->isVisible());
    h->advance(1.4);
    EXPECT_EQ(h->countSounds("playEffect", kMessage2Voice), 1);
    // The help after message bar 2 shows nothing: only two helps ever come.
    h->advance(11);
    EXPECT_FALSE(showing("OceanCleanScene/trurnofftaptext.png"));
}

// One way of leaving the second message bar. Both times count from the moment the bar appears.
struct LeaveCase {
    const char* name;
    double dismissAt; // seconds after message bar 2 starts; negative: never
    double leavesAt;
};

// Two timers can end the scene: 12 s from the bar's start, or 2 s from its dismissal. Dismissed at
// 3 s it leaves at 5 s. Dismissed at 10.5 s the second timer would fire at 12.5 s, so the one at
// 12 s comes first.
TEST_F(OceanCleanTest, MessageBarTwoLeavesTwoSecondsAfterItsDismissalOrTwelveAfterItStarts) {
    const LeaveCase cases[] = {
        {"dismissed at 3 s", 3.0, 5.0},
        {"not dismissed", -1, 12.0},
        {"dismissed at 10.5 s: the first timer wins", 10.5, 12.0},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Entries from the previous case would otherwise be added to the loading screen count
        // below.
        changes.clear();
        start();
        toPicking();
        ASSERT_FALSE(HasFailure());
        pickAll();
        stepUntil([&] { return showing("OceanCleanScene/message2.png"); }, 4, "message bar 2");
        double shown = h->time();
        if (c.dismissAt >= 0) {
            advanceTo(shown, c.dismissAt);
            doubleTapBar();
        }
        advanceTo(shown, c.leavesAt - 0.1);
        EXPECT_EQ(h->screenName(), "OceanCleanScene");
        advanceTo(shown, c.leavesAt + 0.1);
        EXPECT_EQ(h->screenName(), "LoadingScene");
        advanceTo(shown, c.leavesAt + 4.0);
        EXPECT_EQ(h->screenName(), "SelectionScene");
        // One way out: the loading screen came once.
        EXPECT_EQ(std::count(changes.begin(), changes.end(), "LoadingScene"), 1);
        // One ad, even in the last case where both timers have been started.
        EXPECT_EQ(h->countMessages("showNativeAd"), 1);
    }
}

} // namespace
