/*
 * Runs KeyValueStore against real files in a temporary folder, from plain round trips to damaged
 * files, failed writes and links in the way. Loading happens when a store is built, so the tests
 * play a restart by building a second store on the same path and reading what the first one left
 * there. In between, changes live in memory and mark the store dirty until flush or saveIfDirty
 * writes them. Several tests compare engine::warningCount before and after a step, because the
 * count outlives a single store and only its growth tells something.
 */
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "tests/engine/files/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::KeyValueStore;
using enginetest::readFile;
using enginetest::TempFolder;
using enginetest::writeFile;

// Wraps the body in the header and root dict of an XML property list. The body goes in unescaped
// and unchecked, so a test can pass broken markup and get a broken file. The part before the body
// is 171 bytes long, which the truncated case below relies on for its cut.
std::string plistXml(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n" + body + "</dict>\n</plist>\n";
}

// Gives names without the folder and does not enter subfolders. The sort is needed because
// directory_iterator has no set order and the results are compared with whole vectors. Links are
// listed under their own name, even when their target is missing.
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Reserves the full length first, so the 300000 repeats used below do not keep growing the string.
// The count must not be negative: the cast would turn it into a huge size.
std::string repeated(const std::string& piece, int times) {
    std::string out;
    out.reserve(piece.size() * size_t(times));
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Built from folder, so it must stay declared after it: members are initialised in the order
    // of declaration.
    std::string path = folder / "Settings.plist";
};

// Each kind written by one store is read back by a new store on the same file.
TEST_F(KeyValueStoreTest, ValuesSurviveARestart) {
    const std::string text = "Coral & <Pearl> \"quoted\" sirène 🐚";
    {
        KeyValueStore store(path);
        store.setBool("music", true);
        store.setBool("sound", false);
        store.setInt("zero", 0);
        store.setInt("coins", 1234);
        store.setInt("lowest", INT_MIN);
        store.setInt("highest", INT_MAX);
        store.setInt("negative", -7);
        store.setString("name", text);
        store.setString("empty", "");
        ASSERT_TRUE(store.flush());
        EXPECT_FALSE(store.isDirty());
    }
    KeyValueStore reread(path);
    EXPECT_TRUE(reread.getBool("music"));
    // The default is the opposite of the stored value. If the key were lost, the call would give
    // true and the test would fail; the default of 5 for zero works the same way.
    EXPECT_FALSE(reread.getBool("sound", true));
    EXPECT_EQ(reread.getInt("zero", 5), 0);
    EXPECT_EQ(reread.getInt("coins"), 1234);
    EXPECT_EQ(reread.getInt("lowest"), INT_MIN);
    EXPECT_EQ(reread.getInt("highest"), INT_MAX);
    EXPECT_EQ(reread.getInt("negative"), -7);
    EXPECT_EQ(reread.getString("name"), text);
    EXPECT_TRUE(reread.contains("empty"));
    EXPECT_EQ(reread.getString("empty", "default"), "");
    EXPECT_FALSE(reread.isDirty());
}

TEST_F(KeyValueStoreTest, TheFileIsAnXmlPropertyList) {
    KeyValueStore store(path);
    store.setInt("level", 3);
    ASSERT_TRUE(store.flush());
    std::string written = readFile(path);
    EXPECT_EQ(written.rfind("<?xml", 0), 0u) << written;
    EXPECT_NE(written.find("<key>level</key>"), std::string::npos) << written;
    EXPECT_NE(written.find("<integer>3</integer>"), std::string::npos) << written;
}

TEST_F(KeyValueStoreTest, WritesAreSeenAtOnceAndReachTheDiskAtFlush) {
    KeyValueStore store(path);
    EXPECT_FALSE(store.isDirty());
    store.setInt("coins", 5);
    EXPECT_EQ(store.getInt("coins"), 5);
    EXPECT_TRUE(store.isDirty());
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing is written before the end of the frame";

    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(store.isDirty());
    EXPECT_EQ(KeyValueStore(path).getInt("coins"), 5);

    // Setting a value it already holds is not a change.
    store.setInt("coins", 5);
    EXPECT_FALSE(store.isDirty());
    // A key rewritten with another kind takes the new kind.
    store.setString("coins", "five");
    EXPECT_TRUE(store.isDirty());
    EXPECT_EQ(store.getInt("coins", -1), -1);
    EXPECT_EQ(store.getString("coins"), "five");
}

TEST_F(KeyValueStoreTest, SaveIfDirtyWritesOnlyWhenSomethingChanged) {
    KeyValueStore store(path);
    store.saveIfDirty();
    EXPECT_FALSE(std::filesystem::exists(path));
    store.setBool("music", false);
    store.saveIfDirty();
    EXPECT_FALSE(store.isDirty());
    // Setting false on an absent key counts as a change, although getBool would have given false
    // anyway. Reading with the default true shows that the key was written.
    EXPECT_FALSE(KeyValueStore(path).getBool("music", true));
}

TEST_F(KeyValueStoreTest, AbsentKeysReadAsTheReadersDefault) {
    KeyValueStore store(path);
    EXPECT_FALSE(store.contains("nothing"));
    EXPECT_TRUE(store.getBool("nothing", true));
    EXPECT_FALSE(store.getBool("nothing"));
    EXPECT_EQ(store.getInt("nothing", 42), 42);
    EXPECT_EQ(store.getString("nothing", "fallback"), "fallback");
}

// A file left by an older run, with keys of kinds the readers do not expect: each reads as the
// reader's default, and the right-typed keys beside them still read.
TEST_F(KeyValueStoreTest, KeysOfAnotherTypeReadAsDefaults) {
    // 99999999999 is above INT_MAX, 2147483647, so it is an integer in the file but cannot be
    // handed out as an int. The last three entries have the expected kinds and must read normally
    // next to the others.
    writeFile(path, plistXml("<key>music</key><string>yes</string>\n"
                             "<key>level</key><true/>\n"
                             "<key>name</key><integer>12</integer>\n"
                             "<key>ratio</key><real>0.5</real>\n"
                             "<key>huge</key><integer>99999999999</integer>\n"
                             "<key>list</key><array><integer>1</integer></array>\n"
                             "<key>coins</key><integer>-40</integer>\n"
                             "<key>sound</key><false/>\n"
                             "<key>title</key><string>Pearl</string>\n"));
    KeyValueStore store(path);
    struct Case {
        const char* key;
        std::function<bool()> readsDefault;
    };
    const Case cases[] = {
        {"music", [&] { return store.getBool("music", false) == false && store.getBool("music", true) == true; }},
        {"level", [&] { return store.getInt("level", 7) == 7; }},
        {"name", [&] { return store.getString("name", "none") == "none"; }},
        {"ratio", [&] { return store.getInt("ratio", 3) == 3 && store.getString("ratio", "x") == "x"; }},
        {"huge", [&] { return store.getInt("huge", 9) == 9; }},
        {"list", [&] { return store.getBool("list", true) && store.getString("list") == ""; }},
        {"coins as bool", [&] { return store.getBool("coins", true) == true; }},
    };
    for (const Case& c : cases) EXPECT_TRUE(c.readsDefault()) << c.key;
    EXPECT_EQ(store.getInt("coins"), -40);
    EXPECT_FALSE(store.getBool("sound", true));
    EXPECT_EQ(store.getString("title"), "Pearl");
    EXPECT_FALSE(store.isDirty()) << "reading is not a change";

    // Writing the right kind replaces the stale key.
    store.setBool("music", true);
    ASSERT_TRUE(store.flush());
    EXPECT_TRUE(KeyValueStore(path).getBool("music"));
}

TEST_F(KeyValueStoreTest, ACorruptFileStartsEmptyWarnsAndIsReplacedByTheNextWrite) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The cut at 200 bytes falls 29 bytes into the body, inside the closing integer tag: the 5 is
    // there, yet must not be used. The array root and the deep nesting are well-formed XML, but
    // one has no dict at the root and the other would exhaust the stack of a parser that calls
    // itself for each level. The random bytes hold a NUL, so their length is passed; from the bare
    // literal the string would end there.
    const Case cases[] = {
        {"empty file", ""},
        {"random bytes", std::string("\x01\xff\x7f garbage \x00 more", 19)},
        {"truncated xml", plistXml("<key>coins</key><integer>5</integer>\n").substr(0, 200)},
        {"array root", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><true/></array></plist>"},
        {"binary header only", "bplist00\x01\x02\x03"},
        {"text", "coins = 5\n"},
        {"nested beyond reason", plistXml("<key>coins</key>" + repeated("<array>", 300000) + repeated("</array>", 300000))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path, c.bytes);
        int warningsBefore = engine::warningCount();
        KeyValueStore store(path);
        EXPECT_EQ(engine::warningCount(), warningsBefore + 1);
        EXPECT_FALSE(store.contains("coins"));
        EXPECT_EQ(store.getInt("coins", -1), -1);
        EXPECT_FALSE(store.isDirty());
        EXPECT_FALSE(std::filesystem::exists(path)) << "the corrupt file is set aside, so the next start is clean";
        // From the second case on, the .bad file of the case before is already there, so setting a
        // file aside has to replace the older one.
        EXPECT_EQ(readFile(path + ".bad"), c.bytes) << "and kept as it was";

        store.setInt("coins", 9);
        ASSERT_TRUE(store.flush());
        int warningsAfterWrite = engine::warningCount();
        KeyValueStore reread(path);
        EXPECT_EQ(reread.getInt("coins"), 9);
        EXPECT_EQ(engine::warningCount(), warningsAfterWrite);
    }
}

TEST_F(KeyValueStoreTest, AWriteInterruptedBeforeTheRenameLeavesTheOldFileIntact) {
    KeyValueStore store(path);
    store.setInt("coins", 1);
    store.setString("name", "old");
    ASSERT_TRUE(store.flush());
    const std::string before = readFile(path);

    store.setInt("coins", 2);
    store.setString("name", "new");
    // Makes the next flush stop when the temporary file exists but has not yet taken the place of
    // the settings. It holds for one write; the flush at the end goes through.
    store.interruptNextWriteBeforeRename();
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.isDirty()) << "the unsaved values are kept for the next frame";
    const std::string temporary = store.interruptedTemporary();
    EXPECT_TRUE(std::filesystem::exists(temporary)) << "the crash left its temporary file";
    EXPECT_EQ(readFile(path), before);

    // What a restart after the crash sees: the old values; the stray temporary file is removed.
    {
        int warningsBefore = engine::warningCount();
        // The first store is still alive here. Loading through this second one removes the
        // temporary file, so the retry below cannot count on finding it and has to write a new
        // one.
        KeyValueStore restarted(path);
        EXPECT_EQ(restarted.getInt("coins"), 1);
        EXPECT_EQ(restarted.getString("name"), "old");
        EXPECT_EQ(engine::warningCount(), warningsBefore);
        EXPECT_FALSE(std::filesystem::exists(temporary));
    }

    // The write is retried and goes through, leaving no temporary file.
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"Settings.plist"});
    KeyValueStore reread(path);
    EXPECT_EQ(reread.getInt("coins"), 2);
    EXPECT_EQ(reread.getString("name"), "new");
}

TEST_F(KeyValueStoreTest, AHalfWrittenTemporaryFileFromACrashDoesNotAffectLoading) {
    {
        KeyValueStore store(path);
        store.setBool("music", true);
        ASSERT_TRUE(store.flush());
    }
    // The text breaks off inside a tag that would have said false, while the settings file says
    // true. Reading true shows which of the two was loaded.
    writeFile(path + ".tmp", plistXml("<key>music</key><fal"));
    KeyValueStore store(path);
    EXPECT_TRUE(store.getBool("music"));
    store.setBool("music", false);
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(KeyValueStore(path).getBool("music", true));
}

TEST_F(KeyValueStoreTest, TheWritableFolderIsCreatedWhenMissing) {
    const std::string nested = folder / "deeper/still/Settings.plist";
    KeyValueStore store(nested);
    store.setInt("coins", 3);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(KeyValueStore(nested).getInt("coins"), 3);
}

// A folder that cannot be made (a file sits where it should be): the write fails, the values stay
// in memory and dirty, one warning is logged however many frames retry, and once the way is clear
// a later frame saves.
TEST_F(KeyValueStoreTest, AFailedWriteKeepsTheDataAndRetriesQuietly) {
    const std::string blocker = folder / "blocked";
    writeFile(blocker, "not a folder");
    const std::string blockedPath = blocker + "/Settings.plist";

    KeyValueStore store(blockedPath);
    store.setInt("coins", 11);
    int warningsBefore = engine::warningCount();
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.isDirty());
    EXPECT_EQ(store.getInt("coins"), 11);
    EXPECT_EQ(engine::warningCount(), warningsBefore + 1);

    for (int frame = 0; frame < 2000; ++frame) store.saveIfDirty();
    EXPECT_TRUE(store.isDirty());
    EXPECT_EQ(engine::warningCount(), warningsBefore + 1) << "a failing disk is reported once";

    std::filesystem::remove(blocker);
    // After a failure saveIfDirty may let frames pass before it tries again, so the first call
    // need not save. The loop ends as soon as the store is clean, and the limit keeps a store that
    // never recovers from hanging the test.
    for (int frame = 0; frame < 2000 && store.isDirty(); ++frame) store.saveIfDirty();
    EXPECT_FALSE(store.isDirty());
    EXPECT_EQ(KeyValueStore(blockedPath).getInt("coins"), 11);
}

// Whatever sits at the settings path that is not a plain file is set aside unread, without
// hanging on a pipe or following a link out of the folder, and the next save makes a plain file.
TEST_F(KeyValueStoreTest, AnythingButAPlainFileIsSetAsideAndReplaced) {
    TempFolder outside;
    const std::string secret = outside / "secret.plist";
    writeFile(secret, plistXml("<key>coins</key><integer>77</integer>\n"));
    struct Case {
        const char* name;
        std::function<void()> plant;
    };
    const Case cases[] = {
        {"folder", [&] { std::filesystem::create_directories(path); }},
        {"pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"link out of the folder", [&] { std::filesystem::create_symlink(secret, path); }},
        {"dangling link", [&] { std::filesystem::create_symlink(outside / "nothing", path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.plant();
        int warningsBefore = engine::warningCount();
        {
            KeyValueStore store(path);
            EXPECT_EQ(engine::warningCount(), warningsBefore + 1);
            EXPECT_FALSE(store.contains("coins"));
            // symlink_status looks at the link itself. A plain exists would follow the dangling
            // link to its missing target and report that nothing was set aside.
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path + ".bad")));
            store.setInt("coins", 1);
            ASSERT_TRUE(store.flush());
        }
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
        EXPECT_EQ(KeyValueStore(path).getInt("coins"), 1);
        EXPECT_NE(readFile(secret).find("77"), std::string::npos) << "the file outside is untouched";
        // The next case plants its own entry under this name, and mkfifo and create_symlink fail
        // if one exists. remove_all removes a link and not what it points to.
        std::filesystem::remove_all(path);
        std::filesystem::remove_all(path + ".bad");
    }
}

// A link planted under the name a save might pick for its temporary file is not written through,
// and stray temporaries from killed saves are cleared at the next start.
TEST_F(KeyValueStoreTest, SavesNeverWriteThroughPlantedLinks) {
    TempFolder outside;
    const std::string victim = outside / "victim.txt";
    writeFile(victim, "precious");
    // For process 123 the names run from Settings.plist.tmp-123-0 to Settings.plist.tmp-123-63.
    for (int pidCounter = 0; pidCounter < 64; ++pidCounter)
        std::filesystem::create_symlink(victim, path + ".tmp-" + std::to_string(::getpid()) + "-" +
                                                    std::to_string(pidCounter));
    KeyValueStore store(path);
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{}) << "the planted names are cleared at the start";
    // Planted a second time, now that the store has done its clearing, so the saves below meet the
    // links.
    for (int pidCounter = 0; pidCounter < 64; ++pidCounter)
        std::filesystem::create_symlink(victim, path + ".tmp-" + std::to_string(::getpid()) + "-" +
                                                    std::to_string(pidCounter));
    for (int i = 0; i < 3; ++i) {
        store.setInt("coins", i + 1);
        store.flush();
    }
    EXPECT_EQ(readFile(victim), "precious");
    // A rename moves a link as a link, so a save that took over one of the planted names would
    // leave the settings path as a link.
    EXPECT_FALSE(std::filesystem::is_symlink(path));
}

// Texts and keys over 4096 bytes are not the game's: left out with one warning, and not rewritten.
TEST_F(KeyValueStoreTest, OverlongTextsAreLeftOut) {
    // 4096 bytes is still allowed: the text of name sits right on the limit and is kept, while the
    // 5000-byte key and the 5000000-byte text are dropped.
    writeFile(path, plistXml("<key>Scene</key><string>" + std::string(5'000'000, 's') + "</string>\n" +
                             "<key>" + std::string(5000, 'k') + "</key><true/>\n" +
                             "<key>name</key><string>" + std::string(4096, 'n') + "</string>\n"));
    int warningsBefore = engine::warningCount();
    KeyValueStore store(path);
    EXPECT_EQ(engine::warningCount(), warningsBefore + 1);
    EXPECT_EQ(store.getString("Scene", "none"), "none");
    EXPECT_EQ(store.getString("name").size(), 4096u);
    store.setBool("music", true);
    ASSERT_TRUE(store.flush());
    // The kept text and the XML around it fit in 6000 bytes; with the 5000-byte key as well, the
    // file would be at least 9096 bytes long.
    EXPECT_LT(readFile(path).size(), 6000u);
}

// Binary lists whose text holds NUL (libplist asserts on such keys) are refused before it sees them.
TEST_F(KeyValueStoreTest, BinaryFilesWithNulInKeysOrTextsStartEmpty) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // {"\u00e9\0": true} and {"a": "x\0y"} as binary lists: UTF-16 and ASCII text holding NUL.
    const Case cases[] = {
        {"UTF-16 key", std::string("bplist00"
                                   "\xd1\x01\x02\x62\x00\xe9\x00\x00\x09\x08\x0b\x10\x00\x00\x00\x00\x00\x00\x01\x01\x00\x00"
                                   "\x00\x00\x00\x00\x00\x03\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x11",
                                   52)},
        {"ASCII text", std::string("bplist00"
                                   "\xd1\x01\x02\x51\x61\x53\x78\x00\x79\x08\x0b\x0d\x00\x00\x00\x00\x00\x00\x01\x01\x00\x00"
                                   "\x00\x00\x00\x00\x00\x03\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x11",
                                   52)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path, c.bytes);
        KeyValueStore store(path);
        EXPECT_FALSE(store.contains("a"));
        EXPECT_TRUE(std::filesystem::exists(path + ".bad"));
        // Removed so that the next case cannot pass on the .bad file of this one.
        std::filesystem::remove(path + ".bad");
    }
}

} // namespace

// The observer hears of every write that reached the file, and of nothing else: a flush with
// nothing new and a write that never replaced the file are not reported.
TEST_F(KeyValueStoreTest, TheWriteObserverHearsOfEachWriteThatReachedTheFile) {
    KeyValueStore store(path);
    std::vector<int> coinsOnDisk;
    // Opens a store of its own on the file, so the list records what is on disk at the moment of
    // the call and not what the first store holds in memory. The observer is set on the first
    // store only, so this reading does not call it again.
    store.setWriteObserver([&] { coinsOnDisk.push_back(KeyValueStore(path).getInt("coins", -1)); });
    store.setInt("coins", 1);
    ASSERT_TRUE(store.flush());
    ASSERT_TRUE(store.flush());
    store.setInt("coins", 2);
    store.interruptNextWriteBeforeRename();
    ASSERT_FALSE(store.flush());
    // Overwrites the 2 before any write of it succeeded. The file therefore goes straight from 1
    // to 3, and the list must hold just those two.
    store.setInt("coins", 3);
    store.saveIfDirty(); // still waiting out the failed write
    for (int frame = 0; frame < 10 && store.isDirty(); ++frame) store.saveIfDirty();
    EXPECT_EQ(coinsOnDisk, (std::vector<int>{1, 3}));
}
