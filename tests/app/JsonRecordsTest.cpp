/*
 * Pins the exact JSON text of the automation records and the way the log writes them to files.
 * Records are compared as dumped strings, so key order and number format count as much as values.
 * The log tests work in temporary paths that carry the process id and are removed at the end.
 */
#include "app/JsonRecords.h"
#include "app/AutomationLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace app {
namespace {

TEST(JsonRecords, MessagesKeepTheirValueTypes) {
    // The arguments come out sorted by key, capitals before small letters, whatever order they
    // were given in. The 1 stays a number and the true a boolean.
    auto record = messageRecord(1.5, "showAdMobInterstitial",
                                {{"Ad Num", 1}, {"value", true}, {"Event Name", std::string("Final Scene")}});
    EXPECT_EQ(
        record.dump(),
        R"({"time":1.5,"method":"showAdMobInterstitial","args":{"Ad Num":1,"Event Name":"Final Scene","value":true}})");
    // A whole-number time still prints with a decimal, and no arguments give an empty object, not
    // null.
    EXPECT_EQ(messageRecord(0, "rateApp", {}).dump(), R"({"time":0.0,"method":"rateApp","args":{}})");
}

TEST(JsonRecords, SoundsScenesAndAlertsHaveTheirFields) {
    // Times are rounded to six decimals, so two thirds becomes 0.666667.
    EXPECT_EQ(soundRecord(2.0 / 3.0, {"playEffect", "mfx/btn.mp3", true, 4, 0}).dump(),
              R"({"time":0.666667,"op":"playEffect","file":"mfx/btn.mp3","loop":true,"id":4,"value":0.0})");
    // The float 0.2f widened to double is slightly more than 0.2, and rounding keeps that tail out
    // of the text.
    EXPECT_EQ(soundRecord(1, {"setMusicVolume", "", false, 0, 0.2f}).dump(),
              R"({"time":1.0,"op":"setMusicVolume","file":"","loop":false,"id":0,"value":0.2})");
    EXPECT_EQ(sceneRecord(4.5, "MainMenuScene", "fade").dump(),
              R"({"time":4.5,"scene":"MainMenuScene","transition":"fade"})");
    EXPECT_EQ(alertRecord(3, "", "Picture saved to Photos!").dump(),
              R"({"time":3.0,"title":"","text":"Picture saved to Photos!"})");
}

TEST(AutomationLog, WritesOneLineARecordAsTheyCome) {
    auto dir = std::filesystem::temp_directory_path() / ("coral-log-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, since old lines would
    // spoil the count.
    std::filesystem::remove_all(dir);
    AutomationLog log;
    std::string error;
    // Neither the folder nor its parent exists yet, so open has to make both levels.
    ASSERT_TRUE(log.open((dir / "nested").string(), error)) << error;
    log.message(1, "rateApp", {});
    log.message(2, "fbLike", {});
    log.scene(0, "SplashScene", "none");
    // Written through at once, so a run that dies still leaves its record.
    std::ifstream messages(dir / "nested" / "messages.jsonl");
    std::string first, second, third;
    std::getline(messages, first);
    std::getline(messages, second);
    // The failed third read proves there are exactly two lines.
    EXPECT_FALSE(std::getline(messages, third));
    EXPECT_EQ(first, R"({"time":1.0,"method":"rateApp","args":{}})");
    EXPECT_EQ(second, R"({"time":2.0,"method":"fbLike","args":{}})");
    // The files are made on opening: sounds and alerts exist although nothing was logged to them.
    for (const char* name : {"sounds.jsonl", "scenes.jsonl", "alerts.jsonl"}) {
        EXPECT_TRUE(std::filesystem::exists(dir / "nested" / name)) << name;
    }
    std::filesystem::remove_all(dir);
}

TEST(AutomationLog, RefusesAFolderItCannotMake) {
    // A plain file stands where a parent folder is needed, so creation fails whatever the user's
    // permissions.
    auto file = std::filesystem::temp_directory_path() / ("coral-log-file-" + std::to_string(::getpid()));
    std::ofstream(file) << "x";
    AutomationLog log;
    std::string error;
    EXPECT_FALSE(log.open((file / "out").string(), error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(log.isOpen());
    std::filesystem::remove(file);
}

} // namespace
} // namespace app
