/*
 * Feeds script text to the parser and checks that it yields either a list of commands or an error
 * that names a line. Accepted text is compared field by field, while rejected text goes through
 * one parameterised test that takes the script, the expected line and a phrase from the message. A
 * second parameterised test sends number spellings through the wait command. The tests check ok()
 * first and read the error's fields only where it is false.
 */
#include "app/Script.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using Kind = ScriptCommand::Kind;

TEST(Script, ReadsEveryCommandWithCommentsAndBlankLines) {
    Script s = Script::parse("# a comment\n"
                             "wait 1.5\n"
                             "\n"
                             "tap 320 480   # the middle\n"
                             "down 1 2\nmove 3 4\nup 5 6\ncancel 7 8\n"
                             "drag 10 20 30 40 0.5\n"
                             "key back\n"
                             "shot menu_1\n"
                             "dump graph-2.a\n"
                             "quit\n");
    ASSERT_TRUE(s.ok()) << s.error()->message;
    const auto& c = s.commands();
    // The text has 13 lines; the comment and the blank line yield no command, which leaves 11.
    ASSERT_EQ(c.size(), 11u);
    EXPECT_EQ(c[0].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(c[0].seconds, 1.5);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].kind, Kind::Tap);
    EXPECT_EQ(c[1].point, engine::Vec2(320, 480));
    EXPECT_EQ(c[1].line, 4);
    EXPECT_EQ(c[2].kind, Kind::Down);
    EXPECT_EQ(c[3].kind, Kind::Move);
    EXPECT_EQ(c[4].kind, Kind::Up);
    EXPECT_EQ(c[5].kind, Kind::Cancel);
    EXPECT_EQ(c[5].point, engine::Vec2(7, 8));
    EXPECT_EQ(c[6].kind, Kind::Drag);
    EXPECT_EQ(c[6].point, engine::Vec2(10, 20));
    EXPECT_EQ(c[6].end, engine::Vec2(30, 40));
    EXPECT_DOUBLE_EQ(c[6].seconds, 0.5);
    EXPECT_EQ(c[7].kind, Kind::Back);
    EXPECT_EQ(c[8].kind, Kind::Shot);
    EXPECT_EQ(c[8].name, "menu_1");
    EXPECT_EQ(c[9].kind, Kind::Dump);
    EXPECT_EQ(c[9].name, "graph-2.a");
    EXPECT_EQ(c[10].kind, Kind::Quit);
    // A script with shot and dump reports that it writes files; one with just wait and tap does
    // not.
    EXPECT_TRUE(s.writesFiles());
    EXPECT_FALSE(Script::parse("wait 1\ntap 1 1\n").writesFiles());
}

// Holds bare pointers, so the text must outlive the test run. Literals do, and the long generated
// scripts below are namespace-scope strings for the same reason.
struct BadScript {
    const char* text;
    int line;
    const char* mentions;
};

class ScriptRefuses : public ::testing::TestWithParam<BadScript> {};

TEST_P(ScriptRefuses, NamingTheLine) {
    Script s = Script::parse(GetParam().text);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error()->line, GetParam().line);
    EXPECT_NE(s.error()->message.find(GetParam().mentions), std::string::npos) << s.error()->message;
    EXPECT_EQ(s.error()->describe("run.txt").rfind("run.txt:" + std::to_string(GetParam().line) + ": ", 0),
              0u);
    EXPECT_TRUE(s.commands().empty() || s.commands().back().line < GetParam().line);
}

// The phrases tell two kinds of refusal apart. "wait -1" is a readable number outside the allowed
// range and gets a message about seconds, while "wait 1e9" is not read as a number at all and gets
// the usage text.
INSTANTIATE_TEST_SUITE_P(
    BadLines, ScriptRefuses,
    ::testing::Values(BadScript{"jump 1 2\n", 1, "unknown command 'jump'"},
                      BadScript{"wait 1\ntap 1\n", 2, "tap X Y"}, BadScript{"wait\n", 1, "wait S"},
                      BadScript{"wait -1\n", 1, "seconds"}, BadScript{"wait 1e9\n", 1, "wait S"},
                      BadScript{"\n\ntap x 3\n", 3, "tap X Y"},
                      BadScript{"drag 1 2 3 4\n", 1, "drag X1 Y1 X2 Y2 S"},
                      BadScript{"key home\n", 1, "back"}, BadScript{"shot ../escape\n", 1, "plain file name"},
                      BadScript{"dump /etc/passwd\n", 1, "plain file name"},
                      BadScript{"shot\n", 1, "shot NAME"}, BadScript{"quit now\n", 1, "quit"},
                      BadScript{"tap 1 2 3\n", 1, "tap X Y"}, BadScript{"WAIT 1\n", 1, "unknown"}));

// Numbers a careless or hostile script may hold: each is refused with its line, none crashes.
const std::string kManyOnes = "wait " + std::string(30000, '1') + "\n";
const std::string kManyNines = "wait 1\nwait " + std::string(400, '9') + "\n";
// This is 1e-401, below the smallest positive double of about 4.9e-324, and it must be refused
// rather than rounded to zero.
const std::string kTiny = "wait 0." + std::string(400, '0') + "1\n";
// 1e300 still fits in a double, so this one gets past the number reader and is refused by the
// limit on coordinates, with "within" in the message.
const std::string kFarTap = "tap 1" + std::string(300, '0') + " 5\n";
const std::string kLongLine = "shot " + std::string(100000, 'a') + "\n";

// 86401 seconds is just over the limit; 86400 is accepted in the Decimals suite below, so the two
// together fix the boundary.
INSTANTIATE_TEST_SUITE_P(
    BadNumbers, ScriptRefuses,
    ::testing::Values(BadScript{kManyOnes.c_str(), 1, "out of range"}, BadScript{kManyNines.c_str(), 2, "out of range"},
                      BadScript{kTiny.c_str(), 1, "out of range"}, BadScript{"wait nan\n", 1, "wait S"},
                      BadScript{"wait inf\n", 1, "wait S"}, BadScript{"tap -inf 3\n", 1, "tap X Y"},
                      BadScript{"tap 1e5 3\n", 1, "tap X Y"}, BadScript{"wait 0x10\n", 1, "wait S"},
                      BadScript{"wait 1.2.3\n", 1, "wait S"}, BadScript{"wait -\n", 1, "wait S"},
                      BadScript{"wait .\n", 1, "wait S"}, BadScript{"wait -0.5\n", 1, "seconds"},
                      BadScript{"wait 86401\n", 1, "seconds"}, BadScript{kFarTap.c_str(), 1, "within"},
                      BadScript{"tap -2000000 3\n", 1, "within"}, BadScript{"drag 0 0 0 5000000 1\n", 1, "within"},
                      BadScript{kLongLine.c_str(), 1, "plain file name"}));

struct GoodNumber {
    const char* word;
    double value;
};

class ScriptReadsNumber : public ::testing::TestWithParam<GoodNumber> {};

TEST_P(ScriptReadsNumber, AsADecimal) {
    Script s = Script::parse(std::string("wait ") + GetParam().word + "\n");
    ASSERT_TRUE(s.ok()) << s.error()->message;
    EXPECT_DOUBLE_EQ(s.commands().at(0).seconds, GetParam().value);
}

// A sign, a missing digit on one side of the point and leading zeros are all accepted, and
// "007.50" reads as decimal 7.5. "-0" passes although negative times are refused, because it
// equals zero.
INSTANTIATE_TEST_SUITE_P(Decimals, ScriptReadsNumber,
                         ::testing::Values(GoodNumber{"0", 0}, GoodNumber{"+2", 2}, GoodNumber{"1.", 1},
                                           GoodNumber{".25", 0.25}, GoodNumber{"-0", 0},
                                           GoodNumber{"007.50", 7.5}, GoodNumber{"86400", 86400}));

TEST(Script, PointsMayLieOffTheCanvasAndBeNegative) {
    Script s = Script::parse("tap -50 99999.5\n");
    ASSERT_TRUE(s.ok()) << s.error()->message;
    // 99999.5 has an exact float value, so comparing with == does not depend on rounding.
    EXPECT_EQ(s.commands().at(0).point, engine::Vec2(-50, 99999.5f));
}

// Loading reports an unreadable file through the same error object as a parse failure, so callers
// need only one check.
TEST(Script, MissingFileIsAnError) {
    Script s = Script::load("/no/such/script.txt");
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.error()->message.find("cannot read"), std::string::npos);
}

} // namespace
} // namespace app
