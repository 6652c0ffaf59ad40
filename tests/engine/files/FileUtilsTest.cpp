/*
 * Checks how files are found and read from a resource folder and a writable folder, and how XML
 * and binary property lists turn into lists and maps. Each fixture test writes its inputs into two
 * temporary folders, then reads them back through one FileUtils built on those folders. Bad input
 * of many kinds must come back empty or missing rather than crash or hang. Several tests take the
 * global warning count before a call and compare it afterwards, so the order of those lines
 * matters.
 */
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "tests/engine/files/TempFolder.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <filesystem>
#include <sys/stat.h>
#include <string>

namespace {

using engine::FileUtils;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using engine::Vec2;
using enginetest::TempFolder;
using enginetest::writeFile;

// Written by hand, the way a designer's tool lays out a level list.
const char* kLevelsXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<array>
    <dict>
        <key>name</key><string>Shell &amp; Pearl</string>
        <key>position</key><string>{320,480}</string>
        <key>count</key><integer>-12</integer>
        <key>scale</key><real>1.25</real>
        <key>locked</key><true/>
        <key>frames</key><array><string>a.png</string><string>b.png</string></array>
    </dict>
    <dict>
        <key>name</key><string>Starfish</string>
        <key>position</key><string>320,480</string>
        <key>count</key><string>7 stars</string>
        <key>locked</key><string>no</string>
    </dict>
</array>
</plist>
)";

// The same list built through libplist and encoded in its binary form.
std::string levelsBinary() {
    // Each item set or appended passes to its container, so the single plist_free on the root
    // releases the whole tree.
    plist_t root = plist_new_array();
    plist_t first = plist_new_dict();
    plist_dict_set_item(first, "name", plist_new_string("Shell & Pearl"));
    plist_dict_set_item(first, "position", plist_new_string("{320,480}"));
    // The cast through int64_t keeps the sign, so the value passed is the bit pattern of 2^64 -
    // 12. The reader has to give -12 back.
    plist_dict_set_item(first, "count", plist_new_uint(uint64_t(int64_t(-12))));
    plist_dict_set_item(first, "scale", plist_new_real(1.25));
    plist_dict_set_item(first, "locked", plist_new_bool(1));
    plist_t frames = plist_new_array();
    plist_array_append_item(frames, plist_new_string("a.png"));
    plist_array_append_item(frames, plist_new_string("b.png"));
    plist_dict_set_item(first, "frames", frames);
    plist_array_append_item(root, first);
    plist_t second = plist_new_dict();
    plist_dict_set_item(second, "name", plist_new_string("Starfish"));
    plist_dict_set_item(second, "position", plist_new_string("320,480"));
    plist_dict_set_item(second, "count", plist_new_string("7 stars"));
    plist_dict_set_item(second, "locked", plist_new_string("no"));
    plist_array_append_item(root, second);

    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    // The length is passed explicitly because the binary form contains NUL bytes, at which a plain
    // C string copy would stop.
    std::string out(bytes, length);
    plist_to_bin_free(bytes);
    plist_free(root);
    return out;
}

// The seed is fixed, so every run gets the same bytes and a failure can be repeated. The unsigned
// arithmetic wraps at 32 bits, and each step gives its top 8 bits as one character.
std::string randomBytes(size_t n) {
    std::string s;
    uint32_t state = 12345;
    for (size_t i = 0; i < n; ++i) {
        state = state * 1664525u + 1013904223u;
        s += char(state >> 24);
    }
    return s;
}

// A binary dictionary {KEY: true} whose key object is `key` (marker and bytes as given).
std::string binaryWithText(std::vector<uint8_t> key) {
    // The objects start right after the 8-byte header: the dictionary at offset 8, the key at 11,
    // then the true value. With a 3-byte key the value sits at 14 and the offset table at 15.
    std::string s = "bplist00";
    s += "\xd1\x01\x02";
    const size_t keyAt = s.size();
    s.append(key.begin(), key.end());
    const size_t trueAt = s.size();
    s += '\x09';
    const size_t table = s.size();
    // One byte for each of the three objects' offsets, in the order the dictionary refers to them.
    // The key must be short enough for the offsets to fit in that byte.
    s += char(8);
    s += char(keyAt);
    s += char(trueAt);
    // The closing 32 bytes: 6 of padding, the two sizes, then three 8-byte big-endian numbers for
    // the object count (3), the root object (0) and the table's position.
    s += std::string(6, '\0');
    s += char(1); // offset size
    s += char(1); // reference size
    s += std::string(7, '\0') + char(3);
    s += std::string(8, '\0');
    s += std::string(7, '\0') + char(table);
    return s;
}

class FileUtilsTest : public ::testing::Test {
protected:
    TempFolder resources;
    TempFolder writable;
    // Declared after the folders on purpose: members are built in order, so both paths exist by
    // the time this one takes them, and it is destroyed before they are removed.
    FileUtils files{resources.path(), writable.path()};
};

TEST_F(FileUtilsTest, ArraysOfDictionariesReadFromXmlAndBinary) {
    writeFile(resources / "levels.plist", kLevelsXml);
    writeFile(resources / "data/levels.bplist", levelsBinary());
    // rfind limited to position 0 is a "starts with" test. It makes sure the second path below
    // really goes through the binary format and not XML again.
    ASSERT_EQ(levelsBinary().rfind("bplist00", 0), 0u);

    for (const char* path : {"levels.plist", "data/levels.bplist"}) {
        SCOPED_TRACE(path);
        // Counted inside the loop, so each format has to read without a single warning of its own.
        int warningsBefore = engine::warningCount();
        ValueVector levels = files.valueVectorFromFile(path);
        EXPECT_EQ(engine::warningCount(), warningsBefore);
        ASSERT_EQ(levels.size(), 2u);

        const ValueMap& first = levels[0].asMap();
        EXPECT_EQ(engine::valueString(first, "name"), "Shell & Pearl");
        EXPECT_EQ(engine::valuePoint(first, "position"), Vec2(320, 480));
        EXPECT_EQ(engine::valueInt(first, "count"), -12);
        EXPECT_DOUBLE_EQ(engine::valueDouble(first, "scale"), 1.25);
        EXPECT_TRUE(engine::valueBool(first, "locked"));
        ValueVector frames = engine::valueVector(first, "frames");
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(frames[1].asString(), "b.png");

        // The second entry holds loosely typed values. A point without braces reads as (0, 0), "7
        // stars" gives its leading number, "no" counts as true because it is neither "0" nor
        // "false", and the absent scale reads as 0.
        const ValueMap& second = levels[1].asMap();
        EXPECT_EQ(engine::valuePoint(second, "position"), Vec2(0, 0));
        EXPECT_EQ(engine::valueInt(second, "count"), 7);
        EXPECT_TRUE(engine::valueBool(second, "locked"));
        EXPECT_EQ(engine::valueDouble(second, "scale"), 0.0);
    }
}

TEST_F(FileUtilsTest, DictionaryRootsReadAsMaps) {
    writeFile(resources / "particle.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><real>40.6</real>
<key>textureFileName</key><string>bubble.png</string>
<key>gravity</key><dict><key>x</key><integer>0</integer><key>y</key><integer>-90</integer></dict>
</dict></plist>)");
    ValueMap map = files.valueMapFromFile("particle.plist");
    // A real read as an int drops its fraction instead of rounding: 40.6 gives 40, not 41.
    EXPECT_EQ(engine::valueInt(map, "maxParticles"), 40);
    EXPECT_EQ(engine::valueString(map, "textureFileName"), "bubble.png");
    EXPECT_EQ(engine::valueInt(map.at("gravity").asMap(), "y"), -90);

    // The other root kind is the wrong kind for each reader: empty, with a warning.
    int warningsBefore = engine::warningCount();
    EXPECT_TRUE(files.valueVectorFromFile("particle.plist").empty());
    EXPECT_EQ(engine::warningCount(), warningsBefore + 1);
    writeFile(resources / "levels.plist", kLevelsXml);
    EXPECT_TRUE(files.valueMapFromFile("levels.plist").empty());
    EXPECT_EQ(engine::warningCount(), warningsBefore + 2);
}

TEST_F(FileUtilsTest, MalformedPropertyListsReadEmpty) {
    // Held as a std::string so that the truncated case can cut it in half by size.
    const std::string xml = kLevelsXml;
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The NUL cases add '\0' to a std::string as a character, since a literal would end there. The
    // binary key cases are well formed apart from the key: two hold a NUL in their text, and the
    // last announces 127 characters but supplies one. The large cases, 1 MiB of "<" and 48 MiB of
    // unfinished text, also show that size alone does not bring the reader down.
    const Case cases[] = {
        {"empty", ""},
        {"truncated xml", xml.substr(0, xml.size() / 2)},
        {"truncated binary", levelsBinary().substr(0, 40)},
        {"binary header only", "bplist00"},
        {"not a plist", "{\"json\": true}"},
        {"zeros", std::string(64, '\0')},
        {"random binary", randomBytes(4096)},
        {"binary header and random bytes", "bplist00" + randomBytes(4096)},
        {"a megabyte of tag openings", std::string(1 << 20, '<')},
        {"huge, cut short", "<?xml version=\"1.0\"?><plist><array><string>" + std::string(48 << 20, 's')},
        {"xml with a NUL byte", std::string("<?xml version=\"1.0\"?><plist><dict><key>a") + '\0' + "b</key><true/></dict></plist>"},
        {"xml with a NUL entity", "<?xml version=\"1.0\"?><plist><dict><key>a&#0;</key><true/></dict></plist>"},
        {"binary UTF-16 key with NUL", binaryWithText({0x62, 0x00, 0xe9, 0x00, 0x00})},
        {"binary ASCII key with NUL", binaryWithText({0x52, 'a', 0x00})},
        {"binary text running past the objects", binaryWithText({0x5f, 0x10, 0x7f, 'a'})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same file name is rewritten for every case, so each read has to see the new bytes.
        writeFile(resources / "bad.plist", c.bytes);
        EXPECT_TRUE(files.valueVectorFromFile("bad.plist").empty());
        EXPECT_TRUE(files.valueMapFromFile("bad.plist").empty());
        // The parser also gets the bytes directly, without the file layer in front of it.
        std::vector<uint8_t> bytes(c.bytes.begin(), c.bytes.end());
        std::optional<Value> parsed = FileUtils::parsePropertyList(bytes);
        // Either outcome is accepted: no value at all, or a value that is neither a filled list
        // nor a filled map. What may not happen is a partial result with entries in it.
        EXPECT_TRUE(!parsed || (parsed->asVector().empty() && parsed->asMap().empty()));
    }
}

// Even levels are arrays and odd ones dictionaries, and the closing loop runs backwards with the
// same parity so the tags match. Depth 3 gives array, dict, array around the 7. The root is an
// array for any depth above 0, which is what the list reader needs.
std::string nestedXml(int depth) {
    std::string s = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
    for (int i = 0; i < depth; ++i) s += i % 2 ? "<dict><key>k</key>" : "<array>";
    s += "<integer>7</integer>";
    for (int i = depth - 1; i >= 0; --i) s += i % 2 ? "</dict>" : "</array>";
    return s + "</plist>";
}

// Highest byte first, as the binary format stores its numbers: 0x0102 in 4 bytes becomes 00 00 01
// 02.
void bigEndian(std::string& s, uint64_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) s += char((v >> (8 * i)) & 0xff);
}

// A binary list of `depth` arrays, each holding the next, the last one empty (or holding the first).
std::string nestedBinary(uint64_t depth, bool cycle = false) {
    std::string s = "bplist00";
    std::vector<uint64_t> offsets;
    for (uint64_t i = 0; i < depth; ++i) {
        // Recorded before the object is written, because the offset table needs the place where
        // each object starts. Each array with an item takes 5 bytes, so the offsets run 8, 13, 18
        // and so on.
        offsets.push_back(s.size());
        if (i + 1 < depth || cycle) {
            s += char(0xA1);
            // The remainder matters only for the last array of a cycle: with depth 3 the
            // references are 1, 2 and 0, so the list contains itself. References take 4 bytes
            // because 400000 does not fit in 2.
            bigEndian(s, (i + 1) % depth, 4);
        } else {
            s += char(0xA0);
        }
    }
    uint64_t table = s.size();
    // The table follows the objects, with 4 bytes per offset to match the offset size declared
    // below.
    for (uint64_t o : offsets) bigEndian(s, o, 4);
    s += std::string(6, '\0');
    s += char(4); // offset size
    s += char(4); // reference size
    // The last three numbers are the object count, the root's index and the table's position.
    bigEndian(s, depth, 8);
    bigEndian(s, 0, 8);
    bigEndian(s, table, 8);
    return s;
}

// libplist recurses through nesting: lists nested far beyond any real file are refused before it
// sees them, instead of overflowing the stack.
TEST_F(FileUtilsTest, AbsurdlyDeepNestingReadsEmptyInsteadOfCrashing) {
    struct Case {
        const char* name;
        std::string bytes;
        bool readable;
    };
    // The 40-deep lists must still be readable, which keeps the limit from being so strict that
    // ordinary nesting fails. The cycle has only three objects but no end, so counting objects
    // would not catch it.
    const Case cases[] = {
        {"xml 40 deep", nestedXml(40), true},
        {"xml 10000 deep", nestedXml(10000), false},
        {"xml 400000 deep", nestedXml(400000), false},
        {"binary 40 deep", nestedBinary(40), true},
        {"binary 10000 deep", nestedBinary(10000), false},
        {"binary 400000 deep", nestedBinary(400000), false},
        {"binary cycle", nestedBinary(3, true), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(resources / "deep.plist", c.bytes);
        ValueVector root = files.valueVectorFromFile("deep.plist");
        // A readable list has one item at its root, so "not empty" is enough to tell an accepted
        // file from a refused one.
        EXPECT_EQ(!root.empty(), c.readable);
    }
}

TEST_F(FileUtilsTest, MissingFilesReadAsMissing) {
    EXPECT_FALSE(files.resourceExists("nothing.png"));
    EXPECT_FALSE(files.fullPathForResource("nothing.png"));
    EXPECT_FALSE(files.readResource("nothing.png"));
    // Taken after the three lookups above, so only the two property list reads are counted. Both
    // ask for the same missing name, and each must log its own line.
    int warningsBefore = engine::warningCount();
    EXPECT_TRUE(files.valueVectorFromFile("nothing.plist").empty());
    EXPECT_TRUE(files.valueMapFromFile("nothing.plist").empty());
    EXPECT_EQ(engine::warningCount(), warningsBefore + 2) << "a missing data file is worth a line each time";
    // A folder is not a file.
    std::filesystem::create_directories(resources / "folder");
    EXPECT_FALSE(files.resourceExists("folder"));
    EXPECT_FALSE(files.readResource("folder"));
}

TEST_F(FileUtilsTest, ResourcesReadByRelativePath) {
    writeFile(resources / "text/hello.txt", "hello\nsea");
    // Only a whole path component of ".." leads upwards; two dots within a name must not be
    // mistaken for it.
    writeFile(resources / "a..b.txt", "dots inside a name are fine");
    EXPECT_EQ(files.fullPathForResource("text/hello.txt"), resources.path() + "/text/hello.txt");
    EXPECT_EQ(files.readResourceText("text/hello.txt"), "hello\nsea");
    // Five letters, the line break and three more letters: the newline is kept as written.
    EXPECT_EQ(files.readResource("text/hello.txt")->size(), 9u);
    EXPECT_TRUE(files.resourceExists("a..b.txt"));
}

// Paths from data may not reach outside the resources: each is refused with one log line and reads
// as missing, even when the file it names exists.
TEST_F(FileUtilsTest, PathsLeavingTheResourcesAreRefused) {
    writeFile(resources / "inside.plist", kLevelsXml);
    writeFile(resources / "sub/inside.plist", kLevelsXml);
    writeFile(writable / "outside.plist", kLevelsXml);
    // Both temporary folders share one parent, so this path really leads from the resources to an
    // existing file. It has to be refused for its form, not because nothing is there.
    const std::string outsideRelative =
        "../" + std::filesystem::path(writable.path()).filename().string() + "/outside.plist";
    // The rule looks at the path's form, not at where it ends up: "sub/../inside.plist" would land
    // on a file inside the resources and is refused all the same. Backslashes and drive letters
    // are refused on every platform, and so is the empty path.
    const std::string refused[] = {
        resources / "inside.plist",   // absolute, though inside
        writable / "outside.plist",
        "/etc/passwd",
        outsideRelative,
        "sub/../inside.plist",
        "sub/../../outside.plist",
        "..",
        "sub\\..\\inside.plist",
        "C:\\inside.plist",
        "\\inside.plist",
        "",
    };
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(FileUtils::isAcceptableResourcePath(path));
        // Only the one lookup between the two counts is measured; the readers after it are checked
        // for their results alone.
        int warningsBefore = engine::warningCount();
        EXPECT_FALSE(files.fullPathForResource(path));
        EXPECT_EQ(engine::warningCount(), warningsBefore + 1);
        EXPECT_FALSE(files.resourceExists(path));
        EXPECT_FALSE(files.readResource(path));
        EXPECT_FALSE(files.readResourceText(path));
        EXPECT_TRUE(files.valueVectorFromFile(path).empty());
    }
    // The counterpart: a file written by this test does load through a plain relative path, so the
    // refusals above come from the paths.
    EXPECT_EQ(files.valueVectorFromFile("sub/inside.plist").size(), 2u);
}

// A link inside the resources may point elsewhere inside them; one leading out is refused with a
// line, like "..". A pipe where a file should be is refused at once instead of waited on.
TEST_F(FileUtilsTest, LinksOutOfTheFoldersAndPipesAreRefused) {
    TempFolder outside;
    writeFile(outside / "secret.plist", kLevelsXml);
    writeFile(resources / "real/levels.plist", kLevelsXml);
    std::filesystem::create_symlink(outside / "secret.plist", resources / "linked-out.plist");
    // Here the link is a folder in the middle of the path and the file at its end is an ordinary
    // one. Checking only the last component would miss it.
    std::filesystem::create_symlink(outside.path(), resources / "linked-folder");
    std::filesystem::create_symlink(resources / "real/levels.plist", resources / "linked-in.plist");
    std::filesystem::create_symlink(outside / "secret.plist", writable / "CoralParlour.jpg");
    // Opening a pipe for reading normally waits for a writer, and this test never provides one. A
    // reader that opened it that way would hang the whole test run.
    ASSERT_EQ(::mkfifo((resources / "pipe.plist").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((writable / "pipe.jpg").c_str(), 0600), 0);

    for (const char* path : {"linked-out.plist", "linked-folder/secret.plist"}) {
        SCOPED_TRACE(path);
        int warningsBefore = engine::warningCount();
        EXPECT_FALSE(files.readResource(path));
        EXPECT_EQ(engine::warningCount(), warningsBefore + 1);
    }
    EXPECT_EQ(files.valueVectorFromFile("linked-in.plist").size(), 2u);
    // The writable folder follows the same rule: the name lies inside it, but the link's target
    // does not.
    EXPECT_FALSE(files.fullPathForWritableFile(writable / "CoralParlour.jpg"));
    EXPECT_FALSE(files.readResource("pipe.plist"));
    EXPECT_FALSE(FileUtils::readFile(resources / "pipe.plist"));
    EXPECT_FALSE(FileUtils::readFile(writable / "pipe.jpg"));
    // A folder given to the static reader yields nothing, just like a pipe.
    EXPECT_FALSE(FileUtils::readFile(resources.path()));
}

TEST(FileUtilsNames, APlainFileNameIsOneNameInAFolder) {
    struct Case {
        std::string name;
        bool plain;
    };
    // Only "." and ".." are refused among the names made of dots; "..." is an ordinary name. The
    // explicit length 10 in the last case keeps the NUL and the ".jpg" after it. Without it the
    // string would end at "photo" and count as plain.
    const Case cases[] = {
        {"CoralParlour.jpg", true},
        {"photo..jpg", true},
        {"..photo", true},
        {".hidden", true},
        {"...", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../escape.jpg", false},
        {"sub/photo.jpg", false},
        {"/photo.jpg", false},
        {"photo.jpg/", false},
        {"sub\\photo.jpg", false},
        {"..\\escape.jpg", false},
        {std::string("photo\0.jpg", 10), false},
    };
    for (const Case& c : cases) EXPECT_EQ(FileUtils::isPlainFileName(c.name), c.plain) << '"' << c.name << '"';
}

TEST_F(FileUtilsTest, FilesTheGameWroteAreNamedByTheirPathInTheWritableFolder) {
    writeFile(writable / "CoralParlour.jpg", "jpeg bytes");
    writeFile(resources / "inside.png", "png bytes");
    // Ends with a separator, so names can be appended to it directly.
    const std::string base = files.writablePath();
    struct Case {
        std::string path;
        bool inWritable;
        bool found;
    };
    // The two answers differ on purpose. Being in the folder is decided without the file having to
    // exist, so "not-yet.jpg" is in it but not found. The path with ".." leads back to an existing
    // file and is still refused, and the folder itself does not count as something in it.
    const Case cases[] = {
        {base + "CoralParlour.jpg", true, true},
        {base + "not-yet.jpg", true, false},
        {base + "../" + std::filesystem::path(writable.path()).filename().string() + "/CoralParlour.jpg", false, false},
        {base, false, false},
        {"CoralParlour.jpg", false, false},
        {resources / "inside.png", false, false},
        {writable.path() + "CoralParlour.jpg", false, false}, // no separator: a sibling folder's name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(files.isInWritableFolder(c.path), c.inWritable);
        EXPECT_EQ(files.fullPathForWritableFile(c.path).has_value(), c.found);
    }
}

TEST(FileUtilsFolders, BothFoldersEndWithASeparatorAndTheWritableOneIsCreated) {
    TempFolder root;
    // Neither "save" nor "here" exists yet, so the constructor has to create both levels.
    const std::string writable = root / "save/here";
    FileUtils files(root.path(), writable);
    EXPECT_EQ(files.resourceDir(), root.path() + "/");
    EXPECT_EQ(files.writablePath(), writable + "/");
    EXPECT_TRUE(std::filesystem::is_directory(writable));

    // The same folders given with a separator must not end up with two, and a writable folder that
    // already exists is no obstacle.
    FileUtils already(root.path() + "/", writable + "/");
    EXPECT_EQ(already.resourceDir(), root.path() + "/");
    EXPECT_EQ(already.writablePath(), writable + "/");
}

} // namespace
