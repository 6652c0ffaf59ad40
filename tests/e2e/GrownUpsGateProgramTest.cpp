// The real program, headless: every link button asks the grown-ups' gate first, and only its right
// answer records a page in links.jsonl.

#include "app/NumberWords.h"
#include "tests/support/JsonLines.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Design points of the buttons that lead out of the game.
constexpr const char* kRate = "575 426";      // main menu
constexpr const char* kMoreGames = "575 324"; // main menu
constexpr const char* kPrivacy = "100 30";    // main menu
// The like button lies in the drop-down, so a script has to tap this point first and give the
// drop-down time to open.
constexpr const char* kSettings = "50 793";   // ocean clean-up: opens the drop-down
constexpr const char* kLike = "50 493";       // ocean clean-up, in the drop-down

// A run called NAME keeps its script in NAME.txt, its logs in NAME/ and its saved data in
// NAME/data. Runs with different names therefore share no state, and a later run starts as fresh
// as the first.
class GrownUpsGateProgramTest : public ::testing::Test {
protected:
    // The built resources with a links file giving every button a page of its own.
    std::string resourcesWithEveryLink() {
        fs::path dir = folder_ / "resources";
        fs::create_directories(dir);
        // Goes through the top level and copies each entry with all it holds. The built links file
        // is left out because a replacement is written right after the loop.
        for (const auto& entry : fs::directory_iterator(CORAL_TEST_RESOURCE_DIR)) {
            if (entry.path().filename() != "DesktopLinks.plist")
                fs::copy(entry.path(), dir / entry.path().filename(), fs::copy_options::recursive);
        }
        std::ofstream(dir / "DesktopLinks.plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
               "<key>rateApp</key><string>https://example.org/rate</string>\n"
               "<key>fbLike</key><string>https://example.org/like</string>\n"
               "<key>showMoreApps</key><string>https://example.org/more</string>\n"
               "<key>openPrivacyPolicy</key><string>https://example.org/privacy</string>\n"
               "</dict></plist>\n";
        return dir.string();
    }

    // Runs `script` on a screen, seeded, into folder_/NAME.
    test::ProgramRun play(const std::string& name, const std::string& scene, const std::string& script,
                          const std::string& resources = CORAL_TEST_RESOURCE_DIR) {
        // The seed is the same for every run. Two runs with the same scene and the same script
        // steps therefore get the same question, which the answer tests below depend on.
        fs::path scriptFile = folder_ / (name + ".txt");
        std::ofstream(scriptFile) << script;
        return test::ProgramRun::run(CORAL_PARLOUR_EXE,
                                     {"--headless", "--seed", "9", "--scene", scene, "--resources", resources,
                                      "--data-dir", (folder_ / name / "data").string(), "--out",
                                      (folder_ / name).string(), "--script", scriptFile.string()});
    }
    std::vector<json> records(const std::string& run, const std::string& file) const {
        return test::readJsonLines(folder_ / run / file);
    }

    // The gate's buttons in a dump: "close" and each number, by their centres in design points.
    struct Buttons {
        // The centres are kept as "X Y" text, ready to be put after "tap " in a script.
        std::map<int, std::string> numbers;
        std::string close;
        // Stays -1 when no button matches the question, so tests check it before they look the
        // answer up in numbers.
        int answer = -1;
    };
    // Walks the overlays of a dump and collects the gate's buttons by node name. The right answer
    // is found by turning each button's tag into words and comparing the whole sentence with the
    // question, so the question itself needs no parsing.
    Buttons gateButtons(const std::string& run, const std::string& dump, const std::string& question) {
        std::ifstream in(folder_ / run / (dump + ".json"));
        json scene = json::parse(in);
        Buttons found;
        // Held in a std::function because the lambda has to call itself for the children.
        std::function<void(const json&)> walk = [&](const json& node) {
            // The box is x, y, width and height, so the centre is the corner plus half the size:
            // [100, 200, 40, 60] gives "120.000000 230.000000". std::to_string writes plain
            // decimals without an exponent, a form that the script's tap command accepts.
            const auto& box = node["box"];
            std::string centre = std::to_string(box[0].get<double>() + box[2].get<double>() / 2) + " " +
                                 std::to_string(box[1].get<double>() + box[3].get<double>() / 2);
            if (node["name"] == "close") found.close = centre;
            if (node["name"] == "number") {
                int n = node["tag"].get<int>();
                found.numbers[n] = centre;
                if (question == "Tap the number " + app::NumberWords::english(n)) found.answer = n;
            }
            for (const json& child : node["children"])
                walk(child);
        };
        // Starts from the overlays and leaves out the root tree, so a game node that happens to
        // have the same name is not taken for a gate button.
        for (const json& overlay : scene["overlays"])
            walk(overlay);
        return found;
    }

    const test::TempFolder temp_{"coral-gate-e2e"};
    const fs::path folder_ = temp_.path();
};

TEST_F(GrownUpsGateProgramTest, EveryLinkButtonShowsTheGateAndOpensNothingByItself) {
    std::string resources = resourcesWithEveryLink();
    // The back key closes each gate before the next link button is tapped. The dump is taken while
    // the third gate is still open.
    std::string menu = std::string("wait 0.5\n") + "tap " + kRate + "\nwait 0.3\nkey back\n" + "tap " +
                       kMoreGames + "\nwait 0.3\nkey back\n" + "tap " + kPrivacy +
                       "\nwait 0.3\ndump asked\nkey back\nwait 0.2\n";
    test::ProgramRun run = play("menu", "MainMenuScene", menu, resources);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string ocean =
        std::string("wait 1\n") + "tap " + kSettings + "\nwait 1\ntap " + kLike + "\nwait 0.3\n";
    test::ProgramRun like = play("ocean", "OceanCleanScene", ocean, resources);
    ASSERT_EQ(like.exitCode, 0) << like.err;

    std::vector<json> alerts = records("menu", "alerts.jsonl");
    // The ocean run's alert is added after the three from the menu, so the list follows the order
    // of the taps: rate, more games, privacy, like.
    for (const json& a : records("ocean", "alerts.jsonl"))
        alerts.push_back(a);
    ASSERT_EQ(alerts.size(), 4u);
    for (const json& alert : alerts) {
        EXPECT_EQ(alert["title"], "For grown-ups");
        EXPECT_EQ(alert["text"].get<std::string>().rfind("Tap the number ", 0), 0u) << alert;
    }
    EXPECT_NE(alerts[0]["text"], alerts[1]["text"]) << "a new question each time";
    // The dump shows the privacy gate, the third one asked, so it has to be matched with alert 2.
    Buttons shown = gateButtons("menu", "asked", alerts[2]["text"]);
    EXPECT_EQ(shown.numbers.size(), 4u);
    EXPECT_NE(shown.answer, -1);
    EXPECT_FALSE(shown.close.empty());

    // The game sends its messages as ever; nothing opened.
    std::vector<std::string> methods;
    // Other messages are filtered out, and the four that remain must appear once each in the order
    // of the taps.
    for (const char* r : {"menu", "ocean"}) {
        for (const json& m : records(r, "messages.jsonl")) {
            std::string method = m["method"];
            if (method == "rateApp" || method == "showMoreApps" || method == "openPrivacyPolicy" ||
                method == "fbLike")
                methods.push_back(method);
        }
        // An empty list alone would not show that a links log was made, so the file's existence is
        // checked as well.
        EXPECT_TRUE(fs::exists(folder_ / r / "links.jsonl"));
        EXPECT_TRUE(records(r, "links.jsonl").empty()) << r;
    }
    EXPECT_EQ(methods, (std::vector<std::string>{"rateApp", "showMoreApps", "openPrivacyPolicy", "fbLike"}));
    EXPECT_EQ(run.err.find("would open"), std::string::npos) << run.err;
}

TEST_F(GrownUpsGateProgramTest, TheRightAnswerRecordsTheLinkAndASeededRunAsksTheSameQuestion) {
    // Both runs begin with these steps. The first one dumps the gate to learn where the answer is,
    // and the second uses that position, since a script is fixed before its run begins.
    const std::string ask = std::string("wait 0.5\ntap ") + kPrivacy + "\nwait 0.3\n";
    ASSERT_EQ(play("first", "MainMenuScene", ask + "dump asked\n").exitCode, 0);
    std::vector<json> asked = records("first", "alerts.jsonl");
    ASSERT_EQ(asked.size(), 1u);
    Buttons buttons = gateButtons("first", "asked", asked[0]["text"]);
    ASSERT_NE(buttons.answer, -1) << asked[0];

    test::ProgramRun right =
        play("right", "MainMenuScene", ask + "tap " + buttons.numbers[buttons.answer] + "\nwait 0.2\n");
    ASSERT_EQ(right.exitCode, 0) << right.err;
    // If the questions differed, the position taken from the first run would point at a wrong
    // number, so this check explains a failure further down.
    EXPECT_EQ(records("right", "alerts.jsonl")[0]["text"], asked[0]["text"])
        << "the seed replays the question";
    std::vector<json> links = records("right", "links.jsonl");
    ASSERT_EQ(links.size(), 1u);
    // The real links file's privacy statement, from the build tree's docs.
    std::string url = links[0]["url"];
    // canonical resolves links and dots in the path and throws if the file does not exist, so the
    // document must have been built for this test.
    EXPECT_EQ(url, "file://" + fs::canonical(fs::path(CORAL_BINARY_DIR) / "doc" / "privacy.md").string());
    EXPECT_NE(right.err.find("links: would open " + url), std::string::npos) << right.err;
}

TEST_F(GrownUpsGateProgramTest, AWrongAnswerTheCloseButtonAndTheBackKeyRecordNoLink) {
    const std::string ask = std::string("wait 0.5\ntap ") + kPrivacy + "\nwait 0.3\n";
    ASSERT_EQ(play("first", "MainMenuScene", ask + "dump asked\n").exitCode, 0);
    Buttons buttons = gateButtons("first", "asked", records("first", "alerts.jsonl")[0]["text"]);
    ASSERT_NE(buttons.answer, -1);
    std::string wrong;
    // The map is in ascending order and later matches overwrite earlier ones, so this ends with
    // the largest number that is not the answer.
    for (const auto& [n, centre] : buttons.numbers) {
        if (n != buttons.answer) wrong = centre;
    }

    // The same first question, answered wrongly; then the close button; then the back key. Each
    // time the privacy button reaches the game again afterwards.
    test::ProgramRun run = play("refused", "MainMenuScene",
                                ask + "tap " + wrong + "\nwait 0.2\ndump wrong\n" + "tap " + kPrivacy +
                                    "\nwait 0.3\ntap " + buttons.close + "\nwait 0.2\ndump closed\n" +
                                    "tap " + kPrivacy + "\nwait 0.3\nkey back\nwait 0.2\ndump backed\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The privacy button is tapped three times and asks once each time. The centre of the close
    // button comes from the first run, as it is tapped on a later question than the one dumped
    // there.
    EXPECT_EQ(records("refused", "alerts.jsonl").size(), 3u);
    EXPECT_TRUE(records("refused", "links.jsonl").empty());
    for (const char* dump : {"wrong", "closed", "backed"}) {
        std::ifstream in(folder_ / "refused" / (std::string(dump) + ".json"));
        // Each dump is taken 0.2 s after a refusal, when the list of overlays has to be empty
        // again.
        EXPECT_TRUE(json::parse(in)["overlays"].empty()) << dump << ": the gate is still there";
    }
    // Each comparison adds 1 or 0. The game sends its message on every tap of the button, whatever
    // the answer at the gate, so three are expected although no link was recorded.
    int privacyMessages = 0;
    for (const json& m : records("refused", "messages.jsonl"))
        privacyMessages += m["method"] == "openPrivacyPolicy";
    EXPECT_EQ(privacyMessages, 3);
    EXPECT_EQ(run.err.find("would open"), std::string::npos) << run.err;
}

} // namespace
