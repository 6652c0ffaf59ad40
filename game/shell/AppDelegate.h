#pragma once

namespace game {

// The application object: made once when the host loads the game, kept until the process ends. It
// holds no game state; it answers the host's start-up, background and foreground notifications.
class AppDelegate {
public:
    AppDelegate();

    // Fills the scene-flow table and starts the splash. True when the game started.
    bool applicationDidFinishLaunching();
    // The engine's animation stops in the background and starts again in the foreground; sounds,
    // settings and ads are left as they are.
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    // Every screen of the game under its class name, for the dialogs, the settings menu and --scene.
    static void registerScenes();
};

} // namespace game
