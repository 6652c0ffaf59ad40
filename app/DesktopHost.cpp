/*
 * Carries out the messages the game sends to its host. send() logs each one, then picks the first
 * branch that fits: screenshot, link message, "openURL" or advertisement. Both kinds of link end
 * in open(), which has LinkAddress turn the entry into an address before the handler sees it. A
 * message that fits no branch is only logged.
 */
#include "app/DesktopHost.h"

#include "app/JsonRecords.h"
#include "app/LinkAddress.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"

#include <exception>

namespace app {
namespace {

// The messages that show a web page, and the links file's key for each.
const char* const kLinkMessages[] = {"rateApp", "fbLike", "showMoreApps", "openPrivacyPolicy"};

bool isLinkMessage(const std::string& method) {
    for (const char* m : kLinkMessages) {
        if (method == m) return true;
    }
    return false;
}

// Matches a word anywhere in the name, with case: "showBannerNow" counts, "loaded" does not.
// send() asks this last, so a broad word cannot take a message that has its own branch.
bool isAdvertisement(const std::string& method) {
    for (const char* word : {"Ad", "Banner", "Interstitial", "ChartBoost", "StartApp", "HeyzAp", "LeadBolt",
                             "PlayHaven", "CrossPromo", "SampleSelector"}) {
        if (method.find(word) != std::string::npos) return true;
    }
    return false;
}

} // namespace

DesktopHost::DesktopHost(std::string writableDir, PhotoGallery gallery,
                         std::map<std::string, std::string> links, UrlHandler openUrl, std::string docsDir)
    : writableDir_(std::move(writableDir)), gallery_(std::move(gallery)), links_(std::move(links)),
      openUrl_(std::move(openUrl)), docsDir_(std::move(docsDir)) {
    // An empty folder stays empty, as adding the slash would turn it into the root. The member is
    // tested because the parameter has been moved from.
    if (!writableDir_.empty() && writableDir_.back() != '/') writableDir_ += '/';
}

std::map<std::string, std::string> DesktopHost::readLinks(const engine::FileUtils& files) {
    std::map<std::string, std::string> links;
    if (!files.resourceExists(kLinksFile)) {
        engine::logWarning(std::string("links file missing: ") + kLinksFile + "; the link buttons open nothing");
        return links;
    }
    engine::ValueMap map = files.valueMapFromFile(kLinksFile);
    // Looks up only the known link messages, so other keys in the file are ignored.
    for (const char* method : kLinkMessages) {
        auto it = map.find(method);
        if (it != map.end()) links[method] = it->second.asString();
    }
    return links;
}

void DesktopHost::send(const std::string& method, const engine::MessageArgs& args) {
    engine::logInfo("message: " + method + " " + messageArgsJson(args).dump());
    // The game goes on whatever happens to a message.
    try {
        if (method == "saveScreenShot") {
            saveScreenShot();
        } else if (isLinkMessage(method)) {
            openLink(method);
        } else if (method == "openURL") {
            auto it = args.find("URL");
            // A "URL" that is absent or not a string is passed over without a warning.
            if (it != args.end() && std::holds_alternative<std::string>(it->second))
                open(method, std::get<std::string>(it->second));
        } else if (isAdvertisement(method)) {
            // No advertisements on the desktop.
        }
    } catch (const std::exception& e) {
        // Exceptions from the gallery, the address check, the URL handler and the photo observer
        // all end here if they derive from std::exception.
        engine::logWarning("message " + method + " failed: " + e.what());
    }
}

void DesktopHost::saveScreenShot() {
    // The game must have written the screenshot file before it sends the message. An empty path
    // back means there is no photo to record or announce.
    std::string photo = gallery_.add(writableDir_ + kScreenshotFile);
    if (photo.empty()) return;
    // Recorded before the observer runs, so savedPhotos() already includes the new photo when it
    // is called.
    saved_.push_back(photo);
    if (photoObserver_) photoObserver_(photo);
}

void DesktopHost::openLink(const std::string& method) {
    auto it = links_.find(method);
    if (it == links_.end() || it->second.empty()) return;
    open(method, it->second);
}

void DesktopHost::open(const std::string& method, const std::string& entry) {
    std::string why;
    std::string url = LinkAddress::resolve(entry, docsDir_, why);
    if (url.empty()) {
        engine::logWarning("links: not opening " + method + "'s address '" + entry + "': " + why);
        return;
    }
    if (openUrl_) openUrl_(url);
}

} // namespace app
