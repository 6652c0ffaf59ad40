// Settings survive a kill at any moment: the real program toggles the title screen's music and
// sound switches (each toggle a save) and is killed with SIGKILL at seeded random moments. After
// every kill the settings file, when there is one, parses and holds only booleans for the two
// switches (the old or the new value of each), and temporary files never pile up.
//
// The kill moments are drawn around the time each worker's program takes to its first save,
// measured once, so a slow build (the sanitizers) or a loaded machine still kills mostly while
// the switches are being written rather than always before the first one.

#include "engine/files/AtomicFile.h"
#include "engine/files/FileUtils.h"
#include "engine/files/PropertyList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kKills = 200;
constexpr int kWorkers = 8;
const char* kSettings = "CoralParlour.plist";

pid_t start(const std::vector<std::string>& arguments) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd : {0, 1, 2}) posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", O_RDWR, 0);
    std::vector<std::string> words = {CORAL_PARLOUR_EXE};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, CORAL_PARLOUR_EXE, &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int temporariesIn(const fs::path& folder) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        if (engine::AtomicFile::isTemporaryOf((folder / kSettings).string(), entry.path().filename().string())) ++n;
    return n;
}

// Empty when the file is whole: a dictionary whose switches, when present, are booleans.
std::string checkSettings(const fs::path& file) {
    if (!fs::exists(file)) return {};
    std::optional<std::vector<uint8_t>> bytes = engine::FileUtils::readFile(file.string());
    if (!bytes) return "unreadable";
    std::optional<engine::Value> root = engine::PropertyList::parse(*bytes);
    if (!root || root->type() != engine::Value::Type::Map) return "not a property list dictionary";
    for (const char* key : {"MfxOff", "SfxOff"}) {
        auto it = root->asMap().find(key);
        if (it != root->asMap().end() && it->second.type() != engine::Value::Type::Bool)
            return std::string(key) + " is not a boolean";
    }
    return {};
}

TEST(KillTest, SettingsParseAfterEverySigkillAndNoTemporariesPileUp) {
    const fs::path root = fs::temp_directory_path() / ("coral-kill-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    std::string script = "wait 1\n";
    for (int i = 0; i < 300; ++i) script += "tap 575 630\nwait 0.02\ntap 575 532\nwait 0.02\n";
    std::ofstream(root / "toggle.txt") << script;

    std::atomic<int> kills{0}, afterSave{0}, midSave{0};
    std::vector<std::string> failures[kWorkers];
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            std::mt19937 random(2026 + w);
            const fs::path data = root / ("data" + std::to_string(w));
            fs::create_directories(data);
            const fs::path settings = data / kSettings;
            auto run = [&](int seed) {
                return start({"--headless", "--scene", "MainMenuScene", "--script", (root / "toggle.txt").string(),
                              "--data-dir", data.string(), "--seed", std::to_string(seed)});
            };
            auto reap = [](pid_t pid) {
                ::kill(pid, SIGKILL);
                int status = 0;
                while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
                }
            };
            // Time to the first save: a run that is not counted, waited for (at most two minutes).
            const auto began = std::chrono::steady_clock::now();
            const pid_t first = run(1000 + w);
            if (first < 0) {
                failures[w].push_back("cannot start the program");
                return;
            }
            while (!fs::exists(settings) && std::chrono::steady_clock::now() - began < std::chrono::minutes(2))
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const auto toFirstSave =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began);
            reap(first);
            std::uniform_real_distribution<double> share(0.5, 2.5);
            std::uniform_int_distribution<int> extra(0, 500);
            for (int i = w; i < kKills; i += kWorkers) {
                std::error_code ignored;
                const auto writtenBefore = fs::last_write_time(settings, ignored);
                const pid_t pid = run(i);
                if (pid < 0) {
                    failures[w].push_back("cannot start the program");
                    return;
                }
                const auto delay = std::chrono::milliseconds(
                    static_cast<long>(share(random) * static_cast<double>(toFirstSave.count())) + extra(random));
                std::this_thread::sleep_for(delay);
                reap(pid);
                ++kills;
                if (std::string why = checkSettings(data / kSettings); !why.empty())
                    failures[w].push_back("kill " + std::to_string(i) + ": " + why);
                if (fs::exists(settings) && fs::last_write_time(settings, ignored) != writtenBefore) ++afterSave;
                const int left = temporariesIn(data);
                if (left > 0) ++midSave;
                if (left > 1) failures[w].push_back("kill " + std::to_string(i) + ": " + std::to_string(left) + " temporaries");
            }
        });
    }
    for (std::thread& t : workers) t.join();
    for (const auto& list : failures)
        for (const std::string& f : list) ADD_FAILURE() << f;
    EXPECT_EQ(kills.load(), kKills);
    EXPECT_GT(afterSave.load(), kKills / 2) << "most kills come after the run has saved";
    std::printf("kill test: %d kills, %d after the run saved, %d in the middle of a save\n", kills.load(),
                afterSave.load(), midSave.load());
    fs::remove_all(root);
}

} // namespace
