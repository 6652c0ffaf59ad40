// The real program fed damaged input: scripts, settings files and resources. Each run ends with the
// documented exit code and never crashes or hangs.

#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps NUL and newline bytes as given. The stream is a temporary that closes at the
// end of the statement, so the bytes are in the file before a program is started on it.
void write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Stream buffer iterators copy the bytes without skipping white space. A file that cannot be
// opened gives an empty string.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// {"\u00e9\0": true} as a binary property list: a UTF-16 key holding NUL.
const std::string kNulKeyBinary("bplist00\xd1\x01\x02\x62\x00\xe9\x00\x00\x09\x08\x0b\x10\x00\x00\x00\x00\x00\x00\x01"
                                "\x01\x00\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
                                "\x00\x00\x00\x00\x11",
                                52);

// Runs within one test share the data folder, so what one run saves is what the next one reads.
// Each test gets a new temporary folder.
class BadInputTest : public ::testing::Test {
protected:
    // mkfifo and create_symlink do not make parent folders, so the data folder has to exist before
    // a case plants something in it.
    void SetUp() override { fs::create_directories(root_ / "data"); }

    test::ProgramRun run(std::vector<std::string> arguments) {
        return test::ProgramRun::run(CORAL_PARLOUR_EXE, std::move(arguments));
    }
    // A headless run of `script` on `scene` with the test's data folder.
    test::ProgramRun play(const std::string& script, const std::string& scene, std::vector<std::string> more = {}) {
        // The same script file is overwritten for each run, which works because the runs follow
        // one another.
        write(root_ / "script.txt", script);
        std::vector<std::string> args = {"--headless", "--script", (root_ / "script.txt").string(), "--data-dir",
                                         (root_ / "data").string(), "--scene", scene};
        args.insert(args.end(), more.begin(), more.end());
        return run(args);
    }
    // A copy of the built resources to damage.
    fs::path copyResources() {
        // The damage is done to a copy, so the built resources stay intact for other tests. Call
        // this once per test: without an overwrite option, copying onto existing files throws.
        fs::path copy = root_ / "resources";
        fs::copy(CORAL_TEST_RESOURCE_DIR, copy, fs::copy_options::recursive);
        return copy;
    }

    const test::TempFolder folder_{"coral-bad"};
    const fs::path root_ = folder_.path();
};

TEST_F(BadInputTest, ScriptNumbersNoParserSurvivesAreRefusedWithTheirLine) {
    struct Case {
        const char* what;
        std::string script;
        int line;
    };
    const Case cases[] = {
        {"30000 digits", "wait " + std::string(30000, '1') + "\n", 1},
        {"400 nines", "wait 0.5\nwait " + std::string(400, '9') + "\n", 2},
        {"below the smallest double", "wait 0." + std::string(400, '0') + "1\n", 1},
        {"not a number", "tap nan 4\n", 1},
        {"infinite", "wait inf\n", 1},
        {"negative time", "wait -3\n", 1},
        {"enormous point", "tap 1" + std::string(300, '0') + " 4\n", 1},
        {"a megabyte line", "dump " + std::string(1 << 20, 'x') + "\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ProgramRun result = play(c.script, "AppTestScene");
        // The output is cut to 300 characters so that a failure stays readable even if the program
        // prints the long input back.
        EXPECT_EQ(result.exitCode, 2) << result.err.substr(0, 300);
        // The message is searched for the file name and line instead of being compared from its
        // start, because a folder path may stand before "script.txt".
        EXPECT_NE(result.err.find("script.txt:" + std::to_string(c.line) + ":"), std::string::npos)
            << result.err.substr(0, 300);
    }
}

// Whatever lies at the settings path, the program starts, plays and saves.
TEST_F(BadInputTest, ASettingsFileThatCannotBeReadIsSetAsideAndTheGameStarts) {
    const fs::path settings = root_ / "data" / "CoralParlour.plist";
    struct Case {
        const char* what;
        // Planting is deferred to a function, so each case sets up its obstacle just before its
        // own runs and after the previous one was cleared away.
        std::function<void()> plant;
        // Five cases rely on this default. The last one passes false: its file is a readable
        // property list with unusable values, so it has to stay in place.
        bool setAside = true;
    };
    const Case cases[] = {
        {"NUL in a binary key", [&] { write(settings, kNulKeyBinary); }},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(settings.c_str(), 0600), 0); }},
        {"a folder", [&] { fs::create_directories(settings); }},
        {"zero bytes", [&] { write(settings, ""); }},
        {"a link out of the folder", [&] { fs::create_symlink(CORAL_TEST_RESOURCE_DIR "/DesktopLinks.plist", settings); }},
        {"wrong types and absurd values",
         [&] {
             // The values have the wrong type or an extreme size: text for Music, an integer too
             // large for 32 bits for Sound, a real near the top of the double range for Scene, and
             // the lowest 32-bit integer for Character.
             write(settings, "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Music</key><string>loud</string>"
                             "<key>Sound</key><integer>99999999999999</integer><key>Scene</key><real>1e308</real>"
                             "<key>Character</key><integer>-2147483648</integer></dict></plist>");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.plant();
        test::ProgramRun first = play("wait 0.2\n", "AppTestScene");
        EXPECT_EQ(first.exitCode, 0) << first.err;
        // Compares two booleans, so the .bad name must appear when the file should be set aside
        // and must be missing when it should not.
        EXPECT_EQ(first.err.find("CoralParlour.plist.bad") != std::string::npos, c.setAside) << first.err;
        // The second run starts from whatever the first left at the settings path, and it must
        // have nothing to say about the settings file.
        test::ProgramRun second = play("wait 0.2\n", "AppTestScene");
        EXPECT_EQ(second.exitCode, 0) << second.err;
        EXPECT_EQ(second.err.find("settings file"), std::string::npos) << "the next start is clean: " << second.err;
        // remove_all handles a file, a pipe, a folder or a link, removes a link without touching
        // its target, and accepts a missing path. Without this clean-up the next mkfifo or
        // create_symlink would find the path taken.
        fs::remove_all(settings);
        fs::remove_all(fs::path(settings.string() + ".bad"));
    }
}

TEST_F(BadInputTest, AnEmptyDataFolderNameIsBadInput) {
    // Calls run() directly because play() adds a --data-dir of its own.
    test::ProgramRun result = run({"--headless", "--data-dir", "", "--monkey", "1"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("--data-dir"), std::string::npos) << result.err;
}

// Particle files with a NUL key, absurd counts or unknown blend factors: the title screen plays,
// and the monkey (which fails on any GL error) finishes cleanly.
TEST_F(BadInputTest, DamagedParticleFilesDoNotStopTheTitleScreen) {
    const fs::path resources = copyResources();
    const fs::path welcome = resources / "MainMenuScene" / "welcome.plist";
    const fs::path shine = resources / "MainMenuScene" / "bgshine.plist";
    std::string text = readText(shine);
    // Replaces the value that follows a key, whatever its element is called. The 11 is the length
    // of "<key>" plus "</key>", so the search starts just past the key element. In
    // "<key>a</key><real>5</real>" it finds "<real>", sets open to the 5 and close to the next
    // "<", and swaps just the 5.
    auto replaceNumber = [&](const std::string& key, const std::string& value) {
        size_t at = text.find("<key>" + key + "</key>");
        // A failed ASSERT inside a lambda leaves the lambda alone; the test itself goes on with
        // the text unchanged.
        ASSERT_NE(at, std::string::npos) << key;
        size_t open = text.find('>', text.find('<', at + key.size() + 11)) + 1;
        size_t close = text.find('<', open);
        text.replace(open, close - open, value);
    };
    // The edits gather in the string and reach the file in one write below, before the program
    // starts.
    replaceNumber("maxParticles", "2147483647");
    replaceNumber("blendFuncSource", "4242");
    replaceNumber("blendFuncDestination", "7");
    write(shine, text);
    // The constant was built with an explicit length, so the NUL bytes inside it are written too.
    write(welcome, kNulKeyBinary);
    test::ProgramRun result = run({"--headless", "--monkey", "4", "--seed", "3", "--scene", "MainMenuScene",
                                   "--data-dir", (root_ / "data").string(), "--resources", resources.string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Exit code 0 alone would also fit a run that skipped these files. The three messages show
    // that each kind of damage was met and dealt with.
    EXPECT_NE(result.err.find("MainMenuScene/welcome.plist"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("brought within limits"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("no blend factor"), std::string::npos) << result.err;
}

// A removed resource is named in the log by its path in the resources, as the file is found
// there, whoever reads it.
TEST_F(BadInputTest, AMissingResourceIsNamedByItsPathInTheResources) {
    struct Case {
        const char* file;
        const char* scene;
    };
    const Case cases[] = {
        {"MainMenuScene/shine.png", "MainMenuScene"}, // the picture a particle file names
        {"DesktopLinks.plist", "MainMenuScene"},      // where the link buttons lead
    };
    const fs::path resources = copyResources();
    for (const Case& c : cases) {
        const fs::path file = resources / c.file, kept = root_ / "kept";
        // One copy of the resources serves both cases. The file is moved aside for a single run
        // and put back before the checks, so the next case lacks only its own file.
        fs::rename(file, kept);
        test::ProgramRun result = run({"--headless", "--monkey", "2", "--seed", "3", "--scene", c.scene,
                                       "--data-dir", (root_ / "data").string(), "--resources", resources.string()});
        fs::rename(kept, file);
        EXPECT_EQ(result.exitCode, 0) << c.file << "\n" << result.err;
        EXPECT_NE(result.err.find(c.file), std::string::npos) << c.file << "\n" << result.err;
    }
}

} // namespace
