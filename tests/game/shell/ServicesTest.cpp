/*
 * Calls the shell's static services for screen scaling, sound, outgoing messages and ads, and
 * reads the results back from nodes, the key-value store and the recording back ends. The store
 * ties them together: the sound switches and the ad counters live there, so a test sets a key,
 * makes the call and looks at what was recorded. Each test starts its own engine. Where one test
 * covers several cases, it clears the recordings or stops the effects between them so that counts
 * belong to a single case.
 */
#include "ShellTestBase.h"

#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "game/shell/Ads.h"
#include "game/shell/CommunicationHelper.h"
#include "game/shell/MultiRes.h"
#include "game/shell/Sfx.h"
#include "game/shell/StoreKeys.h"

#include <functional>

namespace game::testing {
namespace {

using engine::MessageArgs;

class MultiResAt1080 : public ShellTest {
    // Replaces the base SetUp instead of extending it, so a single engine is started, with the
    // larger window.
    void SetUp() override { startEngine({1080, 1920}); }
};

TEST_F(MultiResAt1080, FactorsOfAPhoneScreen) {
    // The factors are window over design canvas: 1080 / 640 = 1.6875 across and 1920 / 960 = 2.0
    // down. Their average is (1.6875 + 2.0) / 2 = 1.84375, and min and max pick the smaller and
    // larger of the two.
    EXPECT_FLOAT_EQ(MultiRes::getMultiResX(1), 1.6875f);
    EXPECT_FLOAT_EQ(MultiRes::getMultiResY(1), 2.0f);
    EXPECT_FLOAT_EQ(MultiRes::getMultiResAvg(1), 1.84375f);
    EXPECT_FLOAT_EQ(MultiRes::getMultiResMin(1), 1.6875f);
    EXPECT_FLOAT_EQ(MultiRes::getMultiResMax(1), 2.0f);
    // A point scales per axis: 320 * 1.6875 = 540 and 480 * 2.0 = 960, so the middle of the canvas
    // lands in the middle of the window.
    EXPECT_EQ(MultiRes::getMultiRes({320, 480}), engine::Vec2(540, 960));
    EXPECT_EQ(MultiRes::getMultiResStretch(320, 480), engine::Vec2(540, 960));

    // A new node has scale 1, so the scale read back is the factor itself.
    engine::Ref<engine::Node> stretched = engine::Node::create();
    MultiRes::doMultiResStretch(stretched);
    EXPECT_FLOAT_EQ(stretched->scaleX(), 1.6875f);
    EXPECT_FLOAT_EQ(stretched->scaleY(), 2.0f);
    engine::Ref<engine::Node> averaged = engine::Node::create();
    MultiRes::doMultiResAverage(averaged);
    EXPECT_FLOAT_EQ(averaged->scaleX(), 1.84375f);
    EXPECT_FLOAT_EQ(averaged->scaleY(), 1.84375f);
}

TEST_F(ShellTest, MultiResOnTheDesignCanvasChangesNothing) {
    // The default window equals the 640 x 960 canvas, so both factors are 1 and exact comparison
    // is fair.
    for (float v : {0.0f, 1.0f, 37.5f, 640.0f}) {
        EXPECT_EQ(MultiRes::getMultiResX(v), v);
        EXPECT_EQ(MultiRes::getMultiResY(v), v);
        EXPECT_EQ(MultiRes::getMultiResAvg(v), v);
        EXPECT_EQ(MultiRes::getMultiResMin(v), v);
        EXPECT_EQ(MultiRes::getMultiResMax(v), v);
    }
    engine::Ref<engine::Node> n = engine::Node::create();
    // Starting from 0.5 shows that the helpers multiply the scale a node already has; one that
    // overwrote it with the factor would leave 1. The same node goes through all four in turn, so
    // a drift in one would also show in the next.
    n->setScale(0.5f);
    for (auto f : {&MultiRes::doMultiResStretch, &MultiRes::doMultiResAverage, &MultiRes::doMultiResMin,
                   &MultiRes::doMultiResMax}) {
        f(n);
        EXPECT_EQ(n->scaleX(), 0.5f);
        EXPECT_EQ(n->scaleY(), 0.5f);
    }
}

TEST_F(ShellTest, SoundSwitchesGateEffectsAndPauseMusicWithoutRefusingIt) {
    // expectPaused matters only when expectId is true, because a refused effect has no entry to
    // inspect.
    struct Case {
        bool sfxOff;
        bool loop;
        bool expectId;
        bool expectPaused;
    };
    const Case cases[] = {
        {false, false, true, false},
        {false, true, true, false},
        {true, false, false, false}, // refused: nothing heard
        {true, true, true, true},    // exists, paused, heard once sounds come back
    };
    for (const Case& c : cases) {
        sound().stopAllEffects();
        // The keys store the off state: true means silenced.
        store().setBool(keys::kSfxOff, c.sfxOff);
        unsigned id = Sfx::playsoundeffect("mfx/btn.mp3", c.loop);
        EXPECT_EQ(id != 0, c.expectId);
        // Id 0 means the effect was refused, so looking it up in effects() would fail.
        if (id) {
            EXPECT_EQ(sound().effects().at(id).paused, c.expectPaused);
        }
    }

    // The paused loop is heard after the switch is cleared and sounds resume.
    store().setBool(keys::kSfxOff, true);
    // With effects off a looping sound still gets an id, unlike a one-shot, and that id is what
    // lets the test find it again after the switch is cleared.
    unsigned loop = Sfx::playsoundeffect("mfx/shower.mp3", true);
    store().setBool(keys::kSfxOff, false);
    Sfx::resumeSounds();
    EXPECT_FALSE(sound().effects().at(loop).paused);

    // Music starts even when switched off, and is paused at once; resuming plays this track.
    store().setBool(keys::kMfxOff, true);
    Sfx::playbgmusic("mfx/menu.mp3");
    EXPECT_EQ(sound().music(), "mfx/menu.mp3");
    EXPECT_TRUE(sound().isMusicPaused());
    EXPECT_TRUE(sound().musicLoops());
    // resumeBgSound and pauseBgSound write the music switch as well as acting on the track:
    // kMfxOff turns false and then true here without the test setting it.
    Sfx::resumeBgSound();
    EXPECT_FALSE(store().getBool(keys::kMfxOff));
    EXPECT_TRUE(sound().isBackgroundMusicPlaying());
    Sfx::pauseBgSound();
    EXPECT_TRUE(store().getBool(keys::kMfxOff));
    EXPECT_TRUE(sound().isMusicPaused());
}

TEST_F(ShellTest, ResumeAllHonoursBothSwitches) {
    Sfx::playbgmusic("mfx/menu.mp3");
    unsigned id = Sfx::playsoundeffect("mfx/shower.mp3", true);
    Sfx::pauseAllSounds();
    // The switches are turned off after the pause, so resumeAllSounds has to read them at the
    // moment it is called. Both sounds then stay paused until the switches are cleared and it is
    // called again.
    store().setBool(keys::kSfxOff, true);
    store().setBool(keys::kMfxOff, true);
    Sfx::resumeAllSounds();
    EXPECT_TRUE(sound().effects().at(id).paused);
    EXPECT_TRUE(sound().isMusicPaused());
    store().setBool(keys::kSfxOff, false);
    store().setBool(keys::kMfxOff, false);
    Sfx::resumeAllSounds();
    EXPECT_FALSE(sound().effects().at(id).paused);
    EXPECT_FALSE(sound().isMusicPaused());
}

TEST_F(ShellTest, LoadSoundsPreloadsEachNameInOrderAndScheduledSoundsDieWithTheirNode) {
    Sfx::loadSounds({"mfx/btn.mp3"});
    // An empty list is allowed and adds no preload call, as the expected names below confirm.
    Sfx::loadSounds({});
    Sfx::loadSounds({"a.mp3", "b.mp3"});
    // The recording also holds other kinds of call, so the preloads are filtered out while keeping
    // their order.
    std::vector<std::string> preloaded;
    for (const auto& c : sound().calls())
        if (c.op == "preloadEffect") preloaded.push_back(c.file);
    EXPECT_EQ(preloaded, (std::vector<std::string>{"mfx/btn.mp3", "a.mp3", "b.mp3"}));

    engine::Ref<engine::Scene> scene = engine::Scene::create();
    engine::Ref<engine::Layer> kept = engine::Layer::create();
    engine::Ref<engine::Layer> removed = engine::Layer::create();
    scene->addChild(kept);
    scene->addChild(removed);
    run(scene);
    Sfx::scheduleSound(0.5f, "mfx/kept.mp3", false, kept);
    Sfx::scheduleSound(0.5f, "mfx/removed.mp3", false, removed);
    // Stops halfway through the 0.5 s delay, so both sounds are still pending when one layer is
    // taken out.
    step(0.25f);
    // The local Ref still holds this layer, so its sound is dropped because the layer left the
    // scene, not because it was destroyed.
    removed->removeFromParent();
    EXPECT_EQ(countEffects("mfx/kept.mp3"), 0u);
    // 0.25 + 0.3 = 0.55 s, just past the delay.
    step(0.3f);
    EXPECT_EQ(countEffects("mfx/kept.mp3"), 1u);
    EXPECT_EQ(countEffects("mfx/removed.mp3"), 0u);
}

TEST_F(ShellTest, EveryMessageHasItsMethodKeysAndValueTypes) {
    // One call and the exact message it must produce: the method name and the full set of
    // arguments, where {} means none.
    struct Case {
        std::function<void()> send;
        const char* method;
        MessageArgs args;
    };
    // The method name equals the function's name except for showDialog, which sends
    // SampleSelector. Texts are wrapped in std::string because a bare literal is a const char*,
    // which can convert to bool when a variant chooses its type.
    const Case cases[] = {
        {[] { CommunicationHelper::logEvent("Final Scene"); }, "logEvent", {{"Event Name", std::string("Final Scene")}}},
        {[] { CommunicationHelper::logFlurryEvent("x"); }, "logFlurryEvent", {{"Event Name", std::string("x")}}},
        {[] { CommunicationHelper::logGoogleAnalyticsEvent("y"); }, "logGoogleAnalyticsEvent",
         {{"Event Name", std::string("y")}}},
        {[] { CommunicationHelper::loadAdMobBanner(); }, "loadAdMobBanner", {}},
        {[] { CommunicationHelper::hideBannerAd(); }, "hideBannerAd", {}},
        {[] { CommunicationHelper::showBannerAd(); }, "showBannerAd", {}},
        {[] { CommunicationHelper::destroyAdMobBanner(); }, "destroyAdMobBanner", {}},
        {[] { CommunicationHelper::loadFBBanner(); }, "loadFBBanner", {}},
        {[] { CommunicationHelper::destroyFBBanner(); }, "destroyFBBanner", {}},
        {[] { CommunicationHelper::showNativeAd(); }, "showNativeAd", {}},
        {[] { CommunicationHelper::dismissNativeAd(); }, "dismissNativeAd", {}},
        {[] { CommunicationHelper::hideNativeAd(); }, "hideNativeAd", {}},
        {[] { CommunicationHelper::loadNativeAd(true); }, "loadNativeAd", {{"value", true}}},
        {[] { CommunicationHelper::showAdMobInterstitial(1); }, "showAdMobInterstitial", {{"Ad Num", 1}}},
        {[] { CommunicationHelper::showAppLovinInterstitial(); }, "showAppLovinInterstitial", {}},
        {[] { CommunicationHelper::showChartBoost(); }, "showChartBoost", {}},
        {[] { CommunicationHelper::showFBInterstitial(); }, "showFBInterstitial", {}},
        {[] { CommunicationHelper::showStartApp(); }, "showStartApp", {}},
        {[] { CommunicationHelper::showHeyzAp(); }, "showHeyzAp", {}},
        {[] { CommunicationHelper::showAdColonyAd(); }, "showAdColonyAd", {}},
        {[] { CommunicationHelper::showLeadBolt(); }, "showLeadBolt", {}},
        {[] { CommunicationHelper::showPlayHaven(); }, "showPlayHaven", {}},
        {[] { CommunicationHelper::showCrossPromo(); }, "showCrossPromo",
         {{"to_be_called", std::string("SampleSelector")}}},
        {[] { CommunicationHelper::showDialog(); }, "SampleSelector", {{"to_be_called", std::string("SampleSelector")}}},
        {[] { CommunicationHelper::rateApp(); }, "rateApp", {}},
        {[] { CommunicationHelper::fbLike(); }, "fbLike", {}},
        {[] { CommunicationHelper::showMoreApps(); }, "showMoreApps", {}},
        {[] { CommunicationHelper::saveScreenShot(); }, "saveScreenShot", {}},
        {[] { CommunicationHelper::vibrateDevice(); }, "vibrateDevice", {}},
        {[] { CommunicationHelper::stopVibration(); }, "stopVibration", {}},
        {[] { CommunicationHelper::openURL("https://example.org"); }, "openURL",
         {{"URL", std::string("https://example.org")}}},
        {[] { CommunicationHelper::openPrivacyPolicy(); }, "openPrivacyPolicy", {}},
    };
    for (const Case& c : cases) {
        // Clearing first makes the count of one below belong to this call alone.
        bridge().clear();
        c.send();
        // An assert, since the next lines index message 0.
        ASSERT_EQ(bridge().messages().size(), 1u) << c.method;
        EXPECT_EQ(bridge().messages()[0].method, c.method);
        EXPECT_EQ(bridge().messages()[0].args, c.args) << c.method; // variant equality checks the type too
    }
}

TEST_F(ShellTest, AdPacingFromAFreshStore) {
    Ads::showFinalSceneAd();
    Ads::showFinalSceneAd();
    EXPECT_EQ(countMessages("showChartBoost"), 2u);
    EXPECT_EQ(store().getInt(keys::kFinalAdCount), 5);

    bridge().clear();
    // Overwriting the count makes this case independent of the 5 left above. From 2, one call
    // shows no ad and moves the count to 4.
    store().setInt(keys::kFinalAdCount, 2);
    Ads::showFinalSceneAd();
    EXPECT_EQ(countMessages("showChartBoost"), 0u);
    EXPECT_EQ(store().getInt(keys::kFinalAdCount), 4);

    bridge().clear();
    Ads::showExitAd();
    EXPECT_EQ(countMessages("showChartBoost"), 1u);
    EXPECT_EQ(store().getInt(keys::kExitAdCount), 0);
    // A stored 0 can look the same as a key that was not written, so its presence is checked
    // separately.
    EXPECT_TRUE(store().contains(keys::kExitAdCount));
}

} // namespace
} // namespace game::testing
