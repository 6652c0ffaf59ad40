/*
 * Turns each call into one named message with its arguments and hands it to the engine's message
 * bridge. The public methods differ only in the method name and the argument keys they pass to
 * send, which is the one place that touches the bridge. Those names and keys are plain strings
 * that the receiving side has to know, so renaming one here alone breaks the match without a
 * compile error.
 */
#include "game/shell/CommunicationHelper.h"

#include "engine/Engine.h"
#include "engine/platform/MessageBridge.h"

namespace game {
namespace {
// Replies would come to this handler name; the game registers none and waits for nothing.
constexpr const char* kReplyHandler = "SampleSelector";

// Building a std::string from a null pointer is undefined, so a null name is sent as empty text
// instead.
engine::MessageArgs eventArgs(const char* name) { return {{"Event Name", std::string(name ? name : "")}}; }
} // namespace

void CommunicationHelper::send(const std::string& method, const engine::MessageArgs& args) {
    // The engine is looked up on each call, so an engine must be current whenever a message is
    // sent.
    engine::Engine::current().bridge().send(method, args);
}

void CommunicationHelper::logEvent(const char* name) { send("logEvent", eventArgs(name)); }
void CommunicationHelper::logFlurryEvent(const char* name) { send("logFlurryEvent", eventArgs(name)); }
void CommunicationHelper::logGoogleAnalyticsEvent(const char* name) {
    send("logGoogleAnalyticsEvent", eventArgs(name));
}

void CommunicationHelper::loadAdMobBanner() { send("loadAdMobBanner"); }
void CommunicationHelper::hideBannerAd() { send("hideBannerAd"); }
void CommunicationHelper::showBannerAd() { send("showBannerAd"); }
void CommunicationHelper::destroyAdMobBanner() { send("destroyAdMobBanner"); }
void CommunicationHelper::loadFBBanner() { send("loadFBBanner"); }
void CommunicationHelper::destroyFBBanner() { send("destroyFBBanner"); }
void CommunicationHelper::showNativeAd() { send("showNativeAd"); }
void CommunicationHelper::dismissNativeAd() { send("dismissNativeAd"); }
void CommunicationHelper::hideNativeAd() { send("hideNativeAd"); }
// The flag travels as a value of the one message, so false still sends "loadNativeAd".
void CommunicationHelper::loadNativeAd(bool b) { send("loadNativeAd", {{"value", b}}); }

void CommunicationHelper::showAdMobInterstitial(int n) { send("showAdMobInterstitial", {{"Ad Num", n}}); }
void CommunicationHelper::showAppLovinInterstitial() { send("showAppLovinInterstitial"); }
void CommunicationHelper::showChartBoost() { send("showChartBoost"); }
void CommunicationHelper::showFBInterstitial() { send("showFBInterstitial"); }
void CommunicationHelper::showStartApp() { send("showStartApp"); }
void CommunicationHelper::showHeyzAp() { send("showHeyzAp"); }
void CommunicationHelper::showAdColonyAd() { send("showAdColonyAd"); }
void CommunicationHelper::showLeadBolt() { send("showLeadBolt"); }
void CommunicationHelper::showPlayHaven() { send("showPlayHaven"); }
void CommunicationHelper::showCrossPromo() {
    send("showCrossPromo", {{"to_be_called", std::string(kReplyHandler)}});
}
// The handler name serves here as the method as well as the argument, so changing kReplyHandler
// changes both.
void CommunicationHelper::showDialog() { send(kReplyHandler, {{"to_be_called", std::string(kReplyHandler)}}); }

void CommunicationHelper::rateApp() { send("rateApp"); }
void CommunicationHelper::fbLike() { send("fbLike"); }
void CommunicationHelper::showMoreApps() { send("showMoreApps"); }
void CommunicationHelper::saveScreenShot() { send("saveScreenShot"); }
void CommunicationHelper::vibrateDevice() { send("vibrateDevice"); }
void CommunicationHelper::stopVibration() { send("stopVibration"); }
// A null link is sent as empty text, by the same rule as a null event name.
void CommunicationHelper::openURL(const char* url) { send("openURL", {{"URL", std::string(url ? url : "")}}); }
void CommunicationHelper::openPrivacyPolicy() { send("openPrivacyPolicy"); }

} // namespace game
