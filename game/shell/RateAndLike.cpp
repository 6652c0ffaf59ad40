/*
 * Plays the click, logs the event and asks for the matching page, so each button needs one call.
 */
#include "game/shell/RateAndLike.h"

#include "game/shell/CommunicationHelper.h"
#include "game/shell/Sfx.h"
#include "game/shell/Shorthands.h"
#include "game/shell/StoreKeys.h"

namespace game {

void RateAndLike::rateClicked() {
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    // Set before the rating page is asked for, whatever the player then does there.
    store().setBool(keys::kRateUs, true);
    CommunicationHelper::rateApp();
    CommunicationHelper::logEvent("Rate Button Clicked");
}

void RateAndLike::likeClicked() {
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    CommunicationHelper::logEvent("FBLike Button Clicked");
    CommunicationHelper::fbLike();
}

} // namespace game
