/*
 * Checks how CommandLine::parse turns argument lists into options, an exit request or a refusal.
 * The accepting tests assert that no exit is requested before they read the options. The refusals
 * are a table: each row runs as a test of its own through the same body, so a new bad input needs
 * only a new row.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace app {
namespace {

TEST(CommandLine, ReadsEveryOption) {
    std::string script = (std::filesystem::temp_directory_path() / "coral-cli-script.txt").string();
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before parse is given its path. A script path that does not exist is refused, as a row of
    // the table below checks.
    std::ofstream(script) << "wait 1\n";
    auto r = CommandLine::parse({"--headless", "--size", "1080x1920", "--fullscreen", "--data-dir", "/tmp/d",
                                 "--resources", "/tmp", "--script", script, "--out", "/tmp/o", "--seed", "42",
                                 "--scene", "MainMenuScene"});
    // A fatal assertion: on a refusal the test stops here and prints the parser's message, instead
    // of failing on each option in turn.
    ASSERT_FALSE(r.exit) << r.output;
    const AppOptions& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 1920);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.resourceDir, "/tmp");
    EXPECT_EQ(o.scriptFile, script);
    EXPECT_EQ(o.outDir, "/tmp/o");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.scene, "MainMenuScene");
    // No --monkey was passed, so the value has to be absent even with the other options set.
    EXPECT_FALSE(o.monkeySeconds);
}

TEST(CommandLine, DefaultsWithoutOptions) {
    auto r = CommandLine::parse(std::vector<std::string>{});
    ASSERT_FALSE(r.exit);
    EXPECT_FALSE(r.options.headless);
    EXPECT_FALSE(r.options.width);
    EXPECT_EQ(r.options.seed, 1u);
    EXPECT_TRUE(r.options.scene.empty());
}

TEST(CommandLine, MonkeyTakesSeconds) {
    // This seed is 2^32 - 1, the largest a 32-bit unsigned number holds. The table of refusals has
    // 4294967296, one more, so the two pin both sides of the limit.
    auto r = CommandLine::parse({"--headless", "--monkey", "2.5", "--seed", "4294967295"});
    ASSERT_FALSE(r.exit) << r.output;
    EXPECT_DOUBLE_EQ(*r.options.monkeySeconds, 2.5);
    EXPECT_EQ(r.options.seed, 4294967295u);
}

TEST(CommandLine, HelpAndVersionExitCleanly) {
    auto help = CommandLine::parse({"--help"});
    EXPECT_TRUE(help.exit);
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--headless", "--size", "--fullscreen", "--data-dir", "--resources",
                               "--script", "--out", "--seed", "--scene", "--monkey", "--version"}) {
        // Streaming the option names the one missing from the help text, which the loop alone
        // would not tell.
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    }
    auto version = CommandLine::parse({"--version"});
    EXPECT_TRUE(version.exit);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, "coral-parlour " + CommandLine::version() + "\n");
}

// One refused command line and a piece of text its message has to contain.
struct BadLine {
    std::vector<std::string> arguments;
    const char* mentions; // what the message must name
};

class CommandLineRefuses : public ::testing::TestWithParam<BadLine> {};

TEST_P(CommandLineRefuses, WithAClearMessageAndNonZeroExit) {
    auto r = CommandLine::parse(GetParam().arguments);
    EXPECT_TRUE(r.exit);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find(GetParam().mentions), std::string::npos) << r.output;
    // Whatever the mistake, the message also has to point the user to --help.
    EXPECT_NE(r.output.find("--help"), std::string::npos) << r.output;
}

// The rows cover unknown options, missing or empty values, stray arguments, paths that don't exist
// and numbers out of range. "nan" and "inf" have rows because the standard number parsers accept
// both as floating-point values, so a check for bad syntax alone could let them through.
INSTANTIATE_TEST_SUITE_P(
    BadOptions, CommandLineRefuses,
    ::testing::Values(BadLine{{"--bogus"}, "--bogus"}, BadLine{{"--size", "1080"}, "WIDTHxHEIGHT"},
                      BadLine{{"--size", "1080x"}, "WIDTHxHEIGHT"}, BadLine{{"--size", "-5x10"}, "--size"},
                      BadLine{{"--size", "10x10"}, "from 64"}, BadLine{{"--size", "99999x100"}, "--size"},
                      BadLine{{"--seed", "abc"}, "--seed"}, BadLine{{"--seed", "4294967296"}, "--seed"},
                      BadLine{{"--seed", "-1"}, "--seed"}, BadLine{{"--monkey", "0"}, "--monkey"},
                      BadLine{{"--monkey", "soon"}, "--monkey"},
                      BadLine{{"--script", "/no/such/script"}, "--script"},
                      BadLine{{"--resources", "/no/such/folder"}, "--resources"},
                      BadLine{{"--scene"}, "--scene"}, BadLine{{"--headless", "extra"}, "extra"},
                      BadLine{{"--data-dir", ""}, "--data-dir"}, BadLine{{"--monkey", "nan"}, "--monkey"},
                      BadLine{{"--monkey", "inf"}, "--monkey"}, BadLine{{"--monkey", "-5"}, "--monkey"}));

} // namespace
} // namespace app
