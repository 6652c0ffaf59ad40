/*
 * Checks how the program finds its pictures, data and resource folders from the XDG variables, the
 * user-dirs text and the home folder. picturesDir() gets all its inputs as arguments, so a table
 * of cases covers it. The other functions read the environment, so their tests set variables first
 * and, for values that are not valid, also check that the variable is gone afterwards.
 */
#include "app/Folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace app {
namespace {

// One row holds the value of the pictures variable, the text of the user-dirs file and the folder
// expected from the two.
struct PicturesCase {
    const char* variable;
    const char* userDirs;
    const char* expected;
};

class PicturesFolder : public ::testing::TestWithParam<PicturesCase> {};

TEST_P(PicturesFolder, FollowsTheXdgRules) {
    EXPECT_EQ(Folders::picturesDir("/home/ann", GetParam().variable, GetParam().userDirs),
              GetParam().expected);
}

// An absolute variable wins over the file, then comes a valid entry in the file, then Pictures
// under the home folder. Comment lines, other keys and blanks around an entry are skipped.
// "$HOMEfoo" is refused because no slash follows the variable's name. Each result ends in a slash.
INSTANTIATE_TEST_SUITE_P(
    Cases, PicturesFolder,
    ::testing::Values(
        PicturesCase{"", "", "/home/ann/Pictures/"},
        PicturesCase{"/media/photos", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/media/photos/"},
        PicturesCase{"relative/dir", "", "/home/ann/Pictures/"},
        PicturesCase{
            "",
            "# written by "
            "xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
            "/home/ann/Bilder/"},
        PicturesCase{"", "XDG_PICTURES_DIR=\"/srv/pictures\"\n", "/srv/pictures/"},
        // $HOME alone turns the folder off; relative and unquoted values are not valid.
        PicturesCase{"", "XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/ann/Pictures/"},
        PicturesCase{"", "XDG_PICTURES_DIR=\"Pictures\"\n", "/home/ann/Pictures/"},
        PicturesCase{"", "XDG_PICTURES_DIR=$HOME/Photos\n", "/home/ann/Pictures/"},
        PicturesCase{"", "XDG_PICTURES_DIR=\"$HOMEfoo\"\n", "/home/ann/Pictures/"},
        PicturesCase{"", "  XDG_PICTURES_DIR=\"$HOME/Fotos\"  \n", "/home/ann/Fotos/"}));

TEST(Folders, NoHomeMeansNoPicturesFolder) {
    EXPECT_EQ(Folders::picturesDir("", "", ""), "");
}

// Environment changes stay inside this test's process (ctest runs each test on its own).
class WritableFolder : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        home_ = std::filesystem::temp_directory_path() / ("coral-home-" + std::to_string(::getpid()));
        std::filesystem::create_directories(home_);
        // Points HOME at a temporary folder, so the fallback path is created there and not in the
        // real home.
        setenv("HOME", home_.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(home_); }
    std::filesystem::path home_;
};

TEST_P(WritableFolder, IgnoresAnEmptyOrRelativeDataHome) {
    setenv("XDG_DATA_HOME", GetParam(), 1);
    std::string dir = Folders::defaultWritableDir();
    EXPECT_EQ(dir, (home_ / ".local/share/CoralParlour/").string());
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    // The bad value is not just ignored but removed from the environment, so later readers in this
    // process do not see it either.
    EXPECT_EQ(std::getenv("XDG_DATA_HOME"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BadDataHome, WritableFolder, ::testing::Values("", "relative/share", "./share"));

TEST(Folders, WritableFolderUsesAnAbsoluteDataHome) {
    auto data = std::filesystem::temp_directory_path() / ("coral-data-" + std::to_string(::getpid()));
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    // An absolute value is used as it stands, with the program's folder and a closing slash added.
    EXPECT_EQ(Folders::defaultWritableDir(), (data / "CoralParlour/").string());
    std::filesystem::remove_all(data);
}

// Covers an empty and a relative value; both variables must be unset, not corrected.
TEST(Folders, InvalidPicturesVariableIsDropped) {
    setenv("XDG_PICTURES_DIR", "", 1);
    setenv("XDG_CONFIG_HOME", "conf", 1);
    Folders::dropInvalidXdgVariables();
    EXPECT_EQ(std::getenv("XDG_PICTURES_DIR"), nullptr);
    EXPECT_EQ(std::getenv("XDG_CONFIG_HOME"), nullptr);
}

TEST(Folders, BuiltResourcesAreFoundWithoutOptions) {
    std::string dir = Folders::defaultResourceDir();
    if (!std::filesystem::is_directory(CORAL_TEST_RESOURCE_DIR)) GTEST_SKIP() << "the content is not built";
    // equivalent() compares the folders themselves and not their spelling, so a relative path or a
    // link to the same place passes.
    EXPECT_TRUE(std::filesystem::equivalent(dir, CORAL_TEST_RESOURCE_DIR)) << dir;
}

} // namespace
} // namespace app
