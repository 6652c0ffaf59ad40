/*
 * Sends messages to a DesktopHost and checks the effects: photo files on disk, addresses passed to
 * the opener, and warnings counted by the log. The fixture builds a temporary tree with data and
 * resources folders and a Pictures path that it does not create. A photo test writes a screenshot
 * into data, sends saveScreenShot, then compares the files under Pictures/CoralParlour with
 * savedPhotos(). Opened addresses collect in opened_ through a callback, so nothing is really
 * opened. The last tests read the link settings through FileUtils without building a host.
 */
#include "app/DesktopHost.h"

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace app {
namespace {

// Reads the raw bytes through the stream buffer. A file that cannot be opened gives an empty
// string, so a missing photo shows up as a failed comparison and not as an exception.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Quiet logging still counts warnings; the failure tests rely on that when they compare
        // warningCount() before and after.
        engine::setLogQuiet(true);
        // The process id and the test name keep parallel runs apart. A parameterised test's name
        // contains a slash, which puts its root one folder deeper; create_directories below makes
        // the parent as well.
        root_ = fs::temp_directory_path() / ("coral-host-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that crashed may have left a folder under the same process id, and old photos in
        // it would upset the counts.
        fs::remove_all(root_);
        fs::create_directories(root_ / "data");
        fs::create_directories(root_ / "resources");
        // Only the path is set. The folder is not made here, so a successful save has to create
        // it.
        pictures_ = root_ / "Pictures";
    }
    void TearDown() override {
        fs::remove_all(root_);
        engine::setLogQuiet(false);
    }

    void writeScreenshot(const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the next send() reads them.
        std::ofstream(root_ / "data" / DesktopHost::kScreenshotFile, std::ios::binary) << bytes;
    }

    // Builds a host on the fixture's folders with a gallery clock that stands still. The opener
    // captures this fixture, so a host must not be used after the test object is gone.
    DesktopHost host(std::map<std::string, std::string> links = {}, std::string pictures = "") {
        // Every save in one second: the names must still differ.
        PhotoGallery gallery(pictures.empty() ? pictures_.string() : pictures,
                             [] { return std::time_t(1767225600); });
        return DesktopHost((root_ / "data").string(), std::move(gallery), std::move(links),
                           [this](const std::string& url) { opened_.push_back(url); });
    }

    // Lists what is really on disk, independently of what the host reports. A folder that was
    // never created counts as no photos.
    std::vector<fs::path> photos() const {
        std::vector<fs::path> found;
        if (fs::is_directory(pictures_ / "CoralParlour")) {
            for (const auto& entry : fs::directory_iterator(pictures_ / "CoralParlour"))
                found.push_back(entry.path());
        }
        // Directory iteration has no fixed order, so the paths are sorted to give a repeatable
        // result.
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path root_, pictures_;
    std::vector<std::string> opened_;
};

// With the clock fixed, both saves fall in the same second, so a name made from the time alone
// would collide. Different contents in the two screenshots show that each copy holds its own
// picture.
TEST_F(DesktopHostTest, TwoSavesGiveTwoPhotosAndNeitherIsOverwritten) {
    DesktopHost h = host();
    std::vector<std::string> observed;
    h.setPhotoObserver([&](const std::string& photo) { observed.push_back(photo); });
    writeScreenshot("first picture");
    h.send("saveScreenShot", {});
    writeScreenshot("second picture");
    h.send("saveScreenShot", {});

    std::vector<fs::path> saved = photos();
    ASSERT_EQ(saved.size(), 2u);
    ASSERT_EQ(h.savedPhotos().size(), 2u);
    EXPECT_EQ(observed, h.savedPhotos()) << "each copied photo is told, in order";
    EXPECT_NE(h.savedPhotos()[0], h.savedPhotos()[1]);
    EXPECT_EQ(readFile(h.savedPhotos()[0]), "first picture");
    EXPECT_EQ(readFile(h.savedPhotos()[1]), "second picture");
    for (const fs::path& photo : saved) {
        EXPECT_EQ(photo.extension(), ".jpg");
        // rfind with start position 0 can match only at the front, so this is a "starts with"
        // check.
        EXPECT_EQ(photo.filename().string().rfind("CoralParlour ", 0), 0u) << photo;
    }
}

TEST_F(DesktopHostTest, AnExistingPhotoOfTheSameNameIsKept) {
    DesktopHost h = host();
    writeScreenshot("new");
    h.send("saveScreenShot", {});
    ASSERT_EQ(h.savedPhotos().size(), 1u);
    fs::path first = h.savedPhotos()[0];
    // Replaces the bytes of the saved copy, so an overwrite by the next save would be visible.
    // That save has the same clock value and must therefore step aside to another name.
    std::ofstream(first, std::ios::binary) << "the player's older photo";
    h.send("saveScreenShot", {});
    EXPECT_EQ(readFile(first), "the player's older photo");
    EXPECT_EQ(photos().size(), 2u);
}

struct FailureCase {
    const char* name;
    // Runs before the gallery and the host are built, so it can arrange the folders they will
    // meet.
    std::function<void(const fs::path& root, const fs::path& pictures)> prepare;
    bool usePictures; // false: the gallery knows no pictures folder
};

// DesktopHostTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class GalleryFailure : public DesktopHostTest, public ::testing::WithParamInterface<FailureCase> {};

// Each case breaks the save in a different place, yet the outcome is the same: no exception, no
// recorded photo, no call to the observer and exactly one warning.
TEST_P(GalleryFailure, IsLoggedAndNeverReachesTheGame) {
    GetParam().prepare(root_, pictures_);
    PhotoGallery gallery(GetParam().usePictures ? pictures_.string() : std::string());
    DesktopHost h((root_ / "data").string(), std::move(gallery), {}, [](const std::string&) {});
    bool observed = false;
    h.setPhotoObserver([&](const std::string&) { observed = true; });
    // The count keeps growing across tests, so only the difference from this baseline means
    // anything.
    int warnings = engine::warningCount();
    EXPECT_NO_THROW(h.send("saveScreenShot", {}));
    EXPECT_TRUE(h.savedPhotos().empty());
    EXPECT_FALSE(observed) << "a photo that was not copied is not offered";
    EXPECT_EQ(engine::warningCount(), warnings + 1);
}

// The last argument turns the case name into the test name's suffix. GoogleTest accepts only
// letters, digits and underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(
    Paths, GalleryFailure,
    ::testing::Values(FailureCase{"NoPicturesFolder",
                                  [](const fs::path& root, const fs::path&) {
                                      std::ofstream(root / "data" / DesktopHost::kScreenshotFile) << "jpeg";
                                  },
                                  false},
                      FailureCase{"NoScreenshotWritten", [](const fs::path&, const fs::path&) {}, true},
                      FailureCase{"EmptyScreenshot",
                                  [](const fs::path& root, const fs::path&) {
                                      std::ofstream(root / "data" / DesktopHost::kScreenshotFile) << "";
                                  },
                                  true},
                      FailureCase{"AFileWhereTheFolderGoes",
                                  [](const fs::path& root, const fs::path& pictures) {
                                      std::ofstream(root / "data" / DesktopHost::kScreenshotFile) << "jpeg";
                                      fs::create_directories(pictures);
                                      // A plain file takes the name of the folder the photos go
                                      // into, so that folder cannot be created.
                                      std::ofstream(pictures / "CoralParlour") << "not a folder";
                                  },
                                  true}),
    [](const auto& info) { return std::string(info.param.name); });

// Eight messages go in and three addresses come out, in the order sent. The https addresses pass;
// the file, javascript and plain http ones are dropped, and so is a URL value that is a number
// instead of a string.
TEST_F(DesktopHostTest, LinkMessagesOpenTheirAddressesAndEmptyOnesDoNothing) {
    DesktopHost h = host({{"rateApp", "https://example.org/rate"},
                          {"fbLike", ""},
                          {"showMoreApps", "https://example.org/more"},
                          {"openPrivacyPolicy", "file:///etc/passwd"}});
    h.send("rateApp", {});
    h.send("fbLike", {});
    h.send("showMoreApps", {});
    h.send("openPrivacyPolicy", {});
    h.send("openURL", {{"URL", std::string("https://example.org/page")}});
    h.send("openURL", {{"URL", std::string("javascript:alert(1)")}});
    h.send("openURL", {{"URL", std::string("http://example.org/plain")}});
    h.send("openURL", {{"URL", 7}});
    EXPECT_EQ(opened_, (std::vector<std::string>{"https://example.org/rate", "https://example.org/more",
                                                 "https://example.org/page"}));
}

// With a docs folder given as the last constructor argument, a bare file name is resolved inside
// it and opened as a file address. The rateApp entry climbs out with "..", opens nothing and adds
// one warning.
TEST_F(DesktopHostTest, DocsFilesOpenByTheirFileAddressAndARefusalIsLogged) {
    fs::create_directories(root_ / "doc");
    std::ofstream(root_ / "doc" / "privacy.md") << "privacy";
    DesktopHost h((root_ / "data").string(), PhotoGallery(pictures_.string()),
                  {{"openPrivacyPolicy", "privacy.md"}, {"rateApp", "../data/CoralParlour.plist"}},
                  [this](const std::string& url) { opened_.push_back(url); }, (root_ / "doc").string());
    int warnings = engine::warningCount();
    h.send("openPrivacyPolicy", {});
    h.send("rateApp", {});
    // canonical() resolves symbolic links, which matters where the temporary folder is itself a
    // link, and it needs the file to exist.
    EXPECT_EQ(opened_, (std::vector<std::string>{"file://" + fs::canonical(root_ / "doc" / "privacy.md").string()}));
    EXPECT_EQ(engine::warningCount(), warnings + 1);
}

TEST_F(DesktopHostTest, AdvertisementsAndOtherMessagesOnlyLog) {
    DesktopHost h = host();
    for (const char* method : {"showAdMobInterstitial", "loadAdMobBanner", "showChartBoost", "logEvent",
                               "vibrateDevice", "SampleSelector", "somethingNew"}) {
        // The same arguments, one integer and one string, go with every message, so a handler also
        // meets keys it has no use for.
        EXPECT_NO_THROW(h.send(method, {{"Ad Num", 1}, {"Event Name", std::string("x")}}));
    }
    EXPECT_TRUE(opened_.empty());
    EXPECT_TRUE(photos().empty());
}

// readLinks() picks out the keys it knows: "unrelated" is left out, while fbLike stays in the map
// although its address is empty.
TEST_F(DesktopHostTest, LinksComeFromTheResourcesSettingsFile) {
    std::ofstream(root_ / "resources" / DesktopHost::kLinksFile)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict>\n"
           "<key>rateApp</key><string>https://example.org/rate</string>\n"
           "<key>fbLike</key><string></string>\n"
           "<key>unrelated</key><string>https://example.org/x</string>\n"
           "</dict></plist>\n";
    // The resources folder comes first and the writable folder second; the settings file lies in
    // the first.
    engine::FileUtils files((root_ / "resources").string(), (root_ / "data").string());
    auto links = DesktopHost::readLinks(files);
    EXPECT_EQ(links,
              (std::map<std::string, std::string>{{"rateApp", "https://example.org/rate"}, {"fbLike", ""}}));
}

// SetUp makes the resources folder but puts no file in it, so the lookup itself fails: the result
// is an empty map and one warning.
TEST_F(DesktopHostTest, NoSettingsFileMeansNoLinksWithAWarning) {
    engine::FileUtils files((root_ / "resources").string(), (root_ / "data").string());
    const int warnings = engine::warningCount();
    EXPECT_TRUE(DesktopHost::readLinks(files).empty());
    EXPECT_EQ(engine::warningCount(), warnings + 1);
}

} // namespace
} // namespace app
