// `cmake --install` into a temporary prefix, then the installed program run from there.

#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

namespace fs = std::filesystem;

TEST(Install, PutsTheProgramItsResourcesADesktopEntryAndAnIconUnderThePrefix) {
    fs::path prefix = fs::temp_directory_path() / ("coral-install-" + std::to_string(::getpid()));
    fs::remove_all(prefix);
    auto install =
        test::ProgramRun::run(CORAL_CMAKE, {"--install", CORAL_BINARY_DIR, "--prefix", prefix.string()});
    ASSERT_EQ(install.exitCode, 0) << install.err << install.out;

    EXPECT_TRUE(fs::exists(prefix / "bin/coral-parlour"));
    EXPECT_TRUE(fs::exists(prefix / "share/icons/hicolor/scalable/apps/coral-parlour.svg"));
    // The desktop's account of the game: its AppStream entry and the icon in the hicolor sizes.
    EXPECT_TRUE(fs::exists(prefix / "share/metainfo/org.coralparlour.CoralParlour.metainfo.xml"));
    if (CORAL_INSTALLS_ICONS) {
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
            std::string folder = std::to_string(size) + "x" + std::to_string(size);
            EXPECT_TRUE(fs::exists(prefix / "share/icons/hicolor" / folder / "apps/coral-parlour.png"))
                << folder;
        }
    }
    if (std::string(CORAL_APPSTREAMCLI).empty()) {
        std::cout << "appstreamcli is not installed; the AppStream entry is not validated\n";
    } else {
        // The installed tree as a software centre reads it: the entry, its desktop file and icon.
        auto valid =
            test::ProgramRun::run(CORAL_APPSTREAMCLI, {"validate-tree", "--no-net", prefix.string()});
        EXPECT_EQ(valid.exitCode, 0) << valid.out << valid.err;
        auto entry = test::ProgramRun::run(
            CORAL_APPSTREAMCLI,
            {"validate", "--no-net",
             (prefix / "share/metainfo/org.coralparlour.CoralParlour.metainfo.xml").string()});
        EXPECT_EQ(entry.exitCode, 0) << entry.out << entry.err;
    }
    // What the links open, with the README's picture where the README looks for it.
    for (const char* doc : {"README.md", "privacy.md", "docs/screenshots/main-menu.png"})
        EXPECT_TRUE(fs::exists(prefix / "share/doc/coral-parlour" / doc)) << doc;
    std::ifstream desktop(prefix / "share/applications/coral-parlour.desktop");
    std::string entry((std::istreambuf_iterator<char>(desktop)), {});
    EXPECT_NE(entry.find("Exec=coral-parlour"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Icon=coral-parlour"), std::string::npos);

    auto version = test::ProgramRun::run((prefix / "bin/coral-parlour").string(), {"--version"});
    EXPECT_EQ(version.exitCode, 0);

    if (CORAL_INSTALLS_RESOURCES) {
        EXPECT_TRUE(fs::exists(prefix / "share/coral-parlour/resources/Splash/bg.png"));
        fs::path script = prefix / "wait.txt";
        std::ofstream(script) << "wait 0.5\n";
        // No --resources: the installed program finds its own, beside it.
        auto run = test::ProgramRun::run(
            (prefix / "bin/coral-parlour").string(),
            {"--headless", "--script", script.string(), "--data-dir", (prefix / "data").string()});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find("resources: " + (prefix / "share/coral-parlour/resources/").string()),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(run.err.find("Splash/bg.png"), std::string::npos) << run.err;
    }
    fs::remove_all(prefix);
}

} // namespace
