#pragma once

namespace game {

// The rate and like buttons that both the settings menu and the final screen show: what a tap on
// each does, in one place. (The main menu's rate button and the dialogs' answers do it their own way.)
class RateAndLike {
public:
    // The tap, "Rate us" kept as true (the rate dialog is then not offered again), the rating page
    // asked for and the event logged.
    static void rateClicked();
    // The tap, the event logged and the like page asked for.
    static void likeClicked();
};

} // namespace game
