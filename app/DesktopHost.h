#pragma once

#include "app/PhotoGallery.h"
#include "engine/platform/MessageBridge.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class FileUtils;
}

namespace app {

// The desktop's stand-in for the app's other half. Every message is logged; "saveScreenShot"
// copies the written CoralParlour.jpg into the gallery; the rating, like, more-apps and privacy
// messages open the address that the resources' DesktopLinks.plist gives them (an empty address
// does nothing); "openURL" opens its "URL". Only https: pages and files of the program's docs
// folder open (see LinkAddress); the handler given decides how (the grown-ups' gate first).
// Advertisements and vibration have no desktop form. Nothing that fails here reaches the game.
class DesktopHost : public engine::MessageBridge {
public:
    using UrlHandler = std::function<void(const std::string& url)>;
    using PhotoObserver = std::function<void(const std::string& photo)>;
    static constexpr const char* kLinksFile = "DesktopLinks.plist";
    static constexpr const char* kScreenshotFile = "CoralParlour.jpg";

    // `docsDir`: the folder whose files the links may open (empty: none).
    DesktopHost(std::string writableDir, PhotoGallery gallery, std::map<std::string, std::string> links,
                UrlHandler openUrl, std::string docsDir = {});

    // The message → address table of the links file; empty entries are kept (they do nothing).
    static std::map<std::string, std::string> readLinks(const engine::FileUtils& files);

    void send(const std::string& method, const engine::MessageArgs& args) override;

    // The photos copied so far, in order.
    const std::vector<std::string>& savedPhotos() const { return saved_; }
    // Told the path of each photo copied into the gallery (a browser offers it to the player).
    void setPhotoObserver(PhotoObserver observer) { photoObserver_ = std::move(observer); }

private:
    void saveScreenShot();
    void openLink(const std::string& method);
    void open(const std::string& method, const std::string& entry);

    std::string writableDir_;
    PhotoGallery gallery_;
    std::map<std::string, std::string> links_;
    UrlHandler openUrl_;
    std::string docsDir_;
    std::vector<std::string> saved_;
    PhotoObserver photoObserver_;
};

} // namespace app
