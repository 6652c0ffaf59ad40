#pragma once

#include <string>

namespace app {

// Opens addresses with the desktop's browser (xdg-open), or in a new tab of the browser the game
// runs in (https only there). Only https and local file addresses are
// passed on (LinkAddress decides which files), as one argument and never through a shell.
class UrlOpener {
public:
    static bool isOpenable(const std::string& url);
    // Starts xdg-open without waiting for it (opens the tab); false (with a log line) when it cannot start.
    static bool open(const std::string& url);
};

} // namespace app
