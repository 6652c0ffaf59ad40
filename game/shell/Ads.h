#pragma once

namespace game {

// The pacing of two interstitials, kept in the store: the final-scene ad shows on odd counts and
// the count steps by 2; the exit ad shows on even counts and its count never changes.
class Ads {
public:
    static void showFinalSceneAd();
    static void showExitAd();
};

} // namespace game
