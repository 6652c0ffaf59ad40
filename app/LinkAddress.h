#pragma once

#include <string>

namespace app {

// The addresses the desktop opens for the game: web pages over https, and files inside the
// program's own docs folder (the README, the privacy statement), named there either by a file
// address or by a path relative to the folder ("privacy.md"). Everything else (plain http, mailto,
// other schemes, a file outside the docs or one that is missing) is refused.
class LinkAddress {
public:
    // The address to open for `entry`, or empty with the reason in `why`.
    static std::string resolve(const std::string& entry, const std::string& docsDir, std::string& why);
};

} // namespace app
