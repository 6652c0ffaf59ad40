// The real program, run headless the way tools and scripts run it.

#include "tests/support/ProgramRun.h"
#include "tests/support/JsonLines.h"
#include "tests/support/Picture.h"
#include "tests/support/TempFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Launches the real coral-parlour executable as a child process and judges it from outside, by its
// exit code, its captured output and the files it leaves behind. The fixture writes a script into
// a temporary folder and builds the argument list around it; once the program has ended, the
// helpers read its JSON lines, walk a dumped scene tree or sample a screenshot. Script, output and
// game data sit under one root, so a second run within a test is pointed at the folders the first
// one used.
std::vector<nlohmann::json> readLines(const fs::path& path) { return test::readJsonLines(path); }

// Searches depth first, a node before its children, so the first match in tree order wins when
// names repeat. The result points into the dump it was given, which must outlive it. A non-null
// node needs both "name" and "children", since reading a missing key of a const json object is
// undefined.
const nlohmann::json* findNode(const nlohmann::json& node, const std::string& name) {
    if (node.is_null()) return nullptr;
    if (node["name"] == name) return &node;
    for (const auto& child : node["children"]) {
        if (const nlohmann::json* found = findNode(child, name)) return found;
    }
    return nullptr;
}

// The colour of a PNG's pixel, x from the left, y from the bottom.
SDL_Color pixel(const fs::path& png, int x, int yFromBottom) {
    test::Picture picture(png);
    EXPECT_FALSE(picture.empty()) << png;
    // EXPECT_FALSE records the failure but carries on, so this return keeps the sampling below
    // away from a picture with no pixels. The caller then gets an all-zero colour.
    if (picture.empty()) return {};
    const uint8_t* p = picture.fromBottom(x, yFromBottom);
    return SDL_Color{p[0], p[1], p[2], p[3]};
}

// The size comes back through w and h; the returned path is only the argument again.
fs::path pngSize(const fs::path& png, int& w, int& h) {
    test::Picture picture(png);
    w = picture.w;
    h = picture.h;
    return png;
}

class ProgramTest : public ::testing::Test {
protected:
    // The fixed name means a later script replaces an earlier one, and the bad-line test relies on
    // it when it looks for "script.txt:3:". The stream is a temporary, so it is flushed and closed
    // at the end of its statement, before the program can read the file.
    fs::path script(const std::string& text) {
        fs::path path = root_ / "script.txt";
        std::ofstream(path) << text;
        return path;
    }
    // Adds nothing to the arguments, so tests of the command line itself control exactly what the
    // program receives.
    test::ProgramRun run(std::vector<std::string> arguments) {
        return test::ProgramRun::run(CORAL_PARLOUR_EXE, std::move(arguments));
    }
    // Extra options go after the common ones. The seed is fixed at 5, which lets two calls with
    // the same script be compared.
    std::vector<std::string> headless(const fs::path& scriptFile, std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"--headless",
                                         "--script",
                                         scriptFile.string(),
                                         "--out",
                                         (root_ / "out").string(),
                                         "--data-dir",
                                         (root_ / "data").string(),
                                         "--seed",
                                         "5"};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    // Must stay above root_: members are initialised in declaration order, and root_ takes its
    // path from this one.
    const test::TempFolder folder_{"coral-e2e"};
    const fs::path root_ = folder_.path();
};

TEST_F(ProgramTest, AScriptTapsAMenuItemAndLeavesMessagesScenesAShotAndADump) {
    auto result = run(headless(script("wait 0.5\n"
                                      "tap 320 600   # message\n"
                                      "dump menu\n"
                                      "tap 320 480   # alert\n"
                                      "shot alert\n"
                                      "tap 320 480   # closes the box\n"
                                      "tap 320 360   # next\n"
                                      "wait 1\n"
                                      "shot next\n"),
                               {"--scene", "AppTestScene"}));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const fs::path out = root_ / "out";

    auto messages = readLines(out / "messages.jsonl");
    // Of the four taps only the first sends a message, so a second line here would mean a tap had
    // reached the wrong item.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]["method"], "testTapped");
    EXPECT_EQ(messages[0]["args"], nlohmann::json({{"count", 1}, {"even", false}, {"label", "message"}}));
    // The comparison above treats 1 and 1.0 as equal, so the integer type needs a check of its
    // own.
    EXPECT_TRUE(messages[0]["args"]["count"].is_number_integer());
    EXPECT_TRUE(messages[0]["args"]["even"].is_boolean());

    auto scenes = readLines(out / "scenes.jsonl");
    ASSERT_EQ(scenes.size(), 2u);
    // The opening record is compared whole, time included; for the later fade only the scene and
    // transition are checked.
    EXPECT_EQ(scenes[0], nlohmann::json({{"time", 0.0}, {"scene", "AppTestScene"}, {"transition", "none"}}));
    EXPECT_EQ(scenes[1]["scene"], "AppTestScene");
    EXPECT_EQ(scenes[1]["transition"], "fade");

    auto alerts = readLines(out / "alerts.jsonl");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]["text"], "Picture saved to Photos!");

    auto sounds = readLines(out / "sounds.jsonl");
    ASSERT_GE(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["op"], "playEffect");
    EXPECT_EQ(sounds[0]["file"], "mfx/btn.mp3");

    std::ifstream dumpFile(out / "menu.json");
    nlohmann::json dump = nlohmann::json::parse(dumpFile);
    EXPECT_EQ(dump["scene"], "AppTestScene");
    EXPECT_EQ(dump["window"], nlohmann::json({640, 960}));
    const nlohmann::json* button = findNode(dump["root"], "message");
    ASSERT_NE(button, nullptr);
    // The box is x, y, width, height: 170 + 300 / 2 = 320 and 555 + 90 / 2 = 600, the very point
    // the script taps.
    EXPECT_EQ((*button)["box"], nlohmann::json({170.0, 555.0, 300.0, 90.0}));
    const nlohmann::json* bubble = findNode(dump["root"], "bubble");
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ((*bubble)["actions"], 1);

    int w = 0, h = 0;
    pngSize(out / "alert.png", w, h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 960);
    // The message box's pearl sheet in the middle of the frame; after "next", the coral alert button.
    SDL_Color sheet = pixel(out / "alert.png", 100, 480);
    EXPECT_NEAR(sheet.r, 255, 8);
    EXPECT_NEAR(sheet.g, 243, 8);
    EXPECT_NEAR(sheet.b, 230, 8);
    SDL_Color button2 = pixel(out / "next.png", 200, 480);
    EXPECT_NEAR(button2.r, 255, 8);
    EXPECT_NEAR(button2.g, 127, 8);
    EXPECT_NEAR(button2.b, 142, 8);
}

TEST_F(ProgramTest, TheSameSeedReplaysTheSameRun) {
    auto text = script("wait 0.3\ntap 320 600\ntap 320 600\nwait 0.2\ndump end\n");
    ASSERT_EQ(run(headless(text, {"--scene", "AppTestScene"})).exitCode, 0);
    // Moves the first run's records aside so that the second run writes a fresh "out" and both
    // sets remain to be compared.
    fs::rename(root_ / "out", root_ / "first");
    ASSERT_EQ(run(headless(text, {"--scene", "AppTestScene"})).exitCode, 0);
    for (const char* file : {"messages.jsonl", "scenes.jsonl", "sounds.jsonl", "end.json"}) {
        std::ifstream a(root_ / "first" / file), b(root_ / "out" / file);
        // The extra parentheses stop the line being parsed as a function declaration; the empty
        // braces give the end-of-stream iterator.
        std::string ta((std::istreambuf_iterator<char>(a)), {}), tb((std::istreambuf_iterator<char>(b)), {});
        EXPECT_EQ(ta, tb) << file;
    }
}

TEST_F(ProgramTest, ALargerSizeIsLaidOutForThatSize) {
    auto result = run(headless(script("wait 0.1\ndump big\nshot big\n"),
                               {"--scene", "AppTestScene", "--size", "1080x1920"}));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::ifstream dumpFile(root_ / "out" / "big.json");
    nlohmann::json dump = nlohmann::json::parse(dumpFile);
    EXPECT_EQ(dump["window"], nlohmann::json({1080, 1920}));
    int w = 0, h = 0;
    pngSize(root_ / "out" / "big.png", w, h);
    EXPECT_EQ(w, 1080);
    EXPECT_EQ(h, 1920);
}

TEST_F(ProgramTest, ABadScriptLineStopsWithItsNumber) {
    auto result = run(headless(script("wait 1\n# fine\ntap 10\n"), {"--scene", "AppTestScene"}));
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.err.find("script.txt:3:"), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(root_ / "out" / "scenes.jsonl")) << "the game must not start";
}

TEST_F(ProgramTest, ShotsNeedAnOutputFolder) {
    // Spelled out by hand because headless() would supply the very --out whose absence is tested.
    auto result =
        run({"--headless", "--script", script("shot x\n").string(), "--data-dir", (root_ / "data").string()});
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.err.find("--out"), std::string::npos) << result.err;
}

TEST_F(ProgramTest, BadOptionsGiveAClearMessage) {
    struct Case {
        std::vector<std::string> arguments;
        const char* mentions;
    };
    // Each bad option must exit with 2, name itself in the error text and print nothing to
    // standard output.
    for (const Case& c : {Case{{"--size", "big"}, "--size"}, Case{{"--frobnicate"}, "--frobnicate"},
                          Case{{"--seed", "x"}, "--seed"}}) {
        auto result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.mentions;
        EXPECT_NE(result.err.find(c.mentions), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty());
    }
    // An unknown scene is only held to a non-zero exit, but its error has to list a valid name.
    auto unknown = run(headless(script("wait 1\n"), {"--scene", "NoSuchScreen"}));
    EXPECT_NE(unknown.exitCode, 0);
    EXPECT_NE(unknown.err.find("AppTestScene"), std::string::npos)
        << "names the screens it knows: " << unknown.err;
}

TEST_F(ProgramTest, HelpAndVersion) {
    auto help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--monkey"), std::string::npos);
    auto version = run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // rfind from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(version.out.rfind("coral-parlour ", 0), 0u);
}

TEST_F(ProgramTest, WithoutASceneTheGameStartsOnItsSplash) {
    auto result = run(headless(script("wait 0.5\n")));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    auto scenes = readLines(root_ / "out" / "scenes.jsonl");
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes[0]["scene"], "SplashScene");
}

TEST_F(ProgramTest, TheMonkeyPlaysItsTimeAndExitsCleanly) {
    // No script here: the monkey supplies the input, and its 10 seconds come back as "10.0" in the
    // closing summary.
    auto result = run({"--headless", "--monkey", "10", "--seed", "9", "--scene", "AppTestScene", "--data-dir",
                       (root_ / "data").string(), "--out", (root_ / "out").string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("over 10.0 s of game time"), std::string::npos) << result.out;
}

} // namespace
