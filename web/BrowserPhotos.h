#pragma once

#include <string>

namespace web {

// The browser's stand-in for the photo gallery: each photo the game saved is offered to the player
// as a file, through the share sheet where the browser has one for files (a phone), otherwise as a
// download. The photos themselves stay in the page's memory under kFolder, where the gallery's
// never-overwriting names are chosen, so two photos in one second are still two names.
class BrowserPhotos {
public:
    static constexpr const char* kFolder = "/photos/";
    // Hands the file at `path` to the page (see pre.js, Module.coralOfferPhoto).
    static void offer(const std::string& path);
};

} // namespace web
