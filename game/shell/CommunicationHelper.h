#pragma once

#include "engine/platform/MessageValue.h"

#include <string>

namespace game {

// Every message to the app's other half (ads, analytics, links, vibration, the gallery). Each call
// sends exactly one message and returns at once; nothing waits for a reply.
class CommunicationHelper {
public:
    static void logEvent(const char* name);
    static void logFlurryEvent(const char* name);
    static void logGoogleAnalyticsEvent(const char* name);

    static void loadAdMobBanner();
    static void hideBannerAd();
    static void showBannerAd();
    static void destroyAdMobBanner();
    static void loadFBBanner();
    static void destroyFBBanner();
    static void showNativeAd();
    static void dismissNativeAd();
    static void hideNativeAd();
    static void loadNativeAd(bool b);

    static void showAdMobInterstitial(int n);
    static void showAppLovinInterstitial();
    static void showChartBoost();
    static void showFBInterstitial();
    static void showStartApp();
    static void showHeyzAp();
    static void showAdColonyAd();
    static void showLeadBolt();
    static void showPlayHaven();
    static void showCrossPromo();
    static void showDialog();

    static void rateApp();
    static void fbLike();
    static void showMoreApps();
    static void saveScreenShot();
    static void vibrateDevice();
    static void stopVibration();
    static void openURL(const char* url);

    // The one message sent outside the table above: the main menu's privacy button.
    static void openPrivacyPolicy();

private:
    static void send(const std::string& method, const engine::MessageArgs& args = {});
};

} // namespace game
