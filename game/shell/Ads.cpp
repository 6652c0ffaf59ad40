/*
 * Reads a count from the store, asks for an interstitial when its parity fits and writes the count
 * back, so the pacing outlasts a single run.
 */
#include "game/shell/Ads.h"

#include "engine/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "game/shell/CommunicationHelper.h"
#include "game/shell/StoreKeys.h"

namespace game {

void Ads::showFinalSceneAd() {
    engine::KeyValueStore& store = engine::Engine::current().store();
    // A store without this key gives 1, which is odd.
    int count = store.getInt(keys::kFinalAdCount, 1);
    store.setInt(keys::kFinalAdCount, count);
    if (count % 2 != 0) CommunicationHelper::showChartBoost();
    store.setInt(keys::kFinalAdCount, count + 2);
}

void Ads::showExitAd() {
    engine::KeyValueStore& store = engine::Engine::current().store();
    int count = store.getInt(keys::kExitAdCount, 0);
    if (count % 2 == 0) CommunicationHelper::showChartBoost();
    store.setInt(keys::kExitAdCount, count);
}

} // namespace game
