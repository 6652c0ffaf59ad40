/*
 * Tests which link entries turn into an address a browser may open: https pages and existing files
 * inside the docs folder. Anything else gives an empty string and a reason. The fixture builds a
 * small temporary tree with files inside and outside that folder and works out the expected file
 * addresses itself.
 */
#include "app/LinkAddress.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace app {
namespace {

class LinkAddressTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The space in the folder name forces escaping in each file address the tests expect.
        docs_ = root_ / "share dir" / "doc";
        fs::create_directories(docs_ / "docs");
        std::ofstream(docs_ / "privacy.md") << "privacy";
        std::ofstream(docs_ / "docs" / "page.md") << "page";
        std::ofstream(root_ / "secret.txt") << "not for the browser";
        // The link sits inside the docs folder but its target does not, so resolving has to judge
        // the real path and not the name.
        fs::create_symlink(root_ / "secret.txt", docs_ / "escape.md");
    }
    // Also checks on each call that exactly one of the address and the reason is filled in.
    std::string resolve(const std::string& entry) {
        std::string why;
        std::string url = LinkAddress::resolve(entry, docs_.string(), why);
        EXPECT_EQ(url.empty(), !why.empty()) << entry;
        return url;
    }
    // The path must exist, or canonical throws. It resolves links in the temporary path too, and
    // only spaces are escaped.
    std::string fileUrl(const std::string& relative) const {
        std::string path = fs::canonical(docs_ / relative).string();
        std::string encoded;
        for (char c : path)
            encoded += c == ' ' ? std::string("%20") : std::string(1, c);
        return "file://" + encoded;
    }

    // Declared before root_, which reads its path during construction.
    const test::TempFolder folder_{"coral-links"};
    const fs::path root_ = folder_.path();
    fs::path docs_;
};

TEST_F(LinkAddressTest, WebPagesOpenOnlyOverHttps) {
    EXPECT_EQ(resolve("https://example.org/coral?x=1#top"), "https://example.org/coral?x=1#top");
    for (const char* refused :
         {"http://example.org/", "https://", "mailto:someone@example.org", "javascript:alert(1)",
          "ftp://example.org/x", "https://example.org/a b", "https://example.org/\n", ""})
        EXPECT_EQ(resolve(refused), "") << refused;
    // The address is well formed but 3020 characters long, so it is refused for its length.
    EXPECT_EQ(resolve("https://example.org/" + std::string(3000, 'a')), "");
}

TEST_F(LinkAddressTest, FilesOpenOnlyFromInsideTheDocsFolder) {
    EXPECT_EQ(resolve("privacy.md"), fileUrl("privacy.md"));
    EXPECT_EQ(resolve("docs/page.md"), fileUrl("docs/page.md"));
    EXPECT_EQ(resolve(fileUrl("privacy.md")), fileUrl("privacy.md")) << "its own address, spaces escaped";
    EXPECT_NE(fileUrl("privacy.md").find("share%20dir"), std::string::npos);
    // The secret file exists and can be read, so the entry with its plain absolute path is refused
    // for where it lies, not for being missing.
    for (std::string refused :
         {std::string("missing.md"), std::string("docs"), std::string("../secret.txt"),
          std::string("escape.md"), (root_ / "secret.txt").string(),
          "file://" + (root_ / "secret.txt").string(), "file://" + docs_.string() + "/../../secret.txt",
          std::string("file:///etc/passwd"), std::string("file://otherhost/etc/passwd"),
          std::string("file:privacy.md"), "file://" + docs_.string() + "/privacy%00.md"})
        EXPECT_EQ(resolve(refused), "") << refused;
    std::string why;
    // With no docs folder, or one that does not exist, even a good file name resolves to nothing.
    EXPECT_EQ(LinkAddress::resolve("privacy.md", "", why), "");
    EXPECT_EQ(LinkAddress::resolve("privacy.md", (root_ / "nowhere").string(), why), "");
}

} // namespace
} // namespace app
