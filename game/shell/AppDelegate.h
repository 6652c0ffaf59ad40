#pragma once

namespace game {

// The application object: made once when the host loads the game, kept until the process ends. It
// holds no game state; it answers the host's start-up, background and foreground notifications.
class AppDelegate {
public:
    AppDelegate();

    // Starts the splash. True when the game started.
    bool applicationDidFinishLaunching();
    // The engine's animation stops in the background and starts again in the foreground; sounds,
    // settings and ads are left as they are.
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
};

} // namespace game
