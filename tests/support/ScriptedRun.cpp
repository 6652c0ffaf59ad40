/*
 * Builds the command line for one headless run, keeps its result, and answers questions from the
 * files the run wrote. The queries go through records(), which reads its file anew on each call,
 * so they need a play() first and nothing is cached between plays. Scene, sound and message
 * queries then filter or reshape those records in file order.
 */
#include "tests/support/ScriptedRun.h"

#include "tests/support/JsonLines.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace test {

namespace fs = std::filesystem;
using nlohmann::json;

ScriptedRun::ScriptedRun(int seed) : seed_(seed) {
    if (!folder_.path().empty()) fs::create_directories(data());
}

const ProgramRun& ScriptedRun::play(const fs::path& script, const std::vector<std::string>& options) {
    // Without a folder, data() and out() would be relative paths, so the program is not started
    // and the result keeps exit code -1.
    if (folder_.path().empty()) {
        result_ = ProgramRun{};
        result_.err = "no temporary folder could be made for the run";
        return result_;
    }
    std::vector<std::string> arguments = {"--headless",
                                          "--seed",
                                          std::to_string(seed_),
                                          "--resources",
                                          CORAL_TEST_RESOURCE_DIR,
                                          "--data-dir",
                                          data().string(),
                                          "--out",
                                          out().string(),
                                          "--script",
                                          script.string()};
    // The caller's options come after the fixed ones.
    arguments.insert(arguments.end(), options.begin(), options.end());
    result_ = ProgramRun::run(CORAL_BINARY_DIR "/app/coral-parlour", arguments);
    return result_;
}

const ProgramRun& ScriptedRun::playText(const std::string& script, const std::vector<std::string>& options) {
    const fs::path file = folder_ / "script.txt";
    // The unnamed stream closes at the end of this statement, so the script is fully written
    // before play() starts the program.
    std::ofstream(file) << script;
    return play(file, options);
}

std::vector<json> ScriptedRun::records(const std::string& file) const {
    return readJsonLines(out() / file);
}

std::vector<std::string> ScriptedRun::sceneChanges() const {
    std::vector<std::string> changes;
    for (const json& r : records("scenes.jsonl"))
        changes.push_back(r["scene"].get<std::string>() + "/" + r["transition"].get<std::string>());
    return changes;
}

std::vector<double> ScriptedRun::effectTimes(const std::string& file) const {
    std::vector<double> times;
    for (const json& s : records("sounds.jsonl"))
        if (s["op"] == "playEffect" && s["file"] == file) times.push_back(s["time"].get<double>());
    return times;
}

int ScriptedRun::effectCount(const std::string& file, double after) const {
    int n = 0;
    // Strictly later: with effects at 1.0 and 2.5 and `after` 1.0, only the second counts. The
    // default of -1 also counts an effect at time 0.
    for (double t : effectTimes(file))
        n += t > after;
    return n;
}

std::vector<double> ScriptedRun::messageTimes(const std::string& method, const std::string& event) const {
    std::vector<double> times;
    // An empty event matches by method alone and never looks at the arguments; a message without
    // "Event Name" compares as an empty string.
    for (const json& m : records("messages.jsonl"))
        if (m["method"] == method && (event.empty() || m["args"].value("Event Name", "") == event))
            times.push_back(m["time"].get<double>());
    return times;
}

Picture ScriptedRun::shot(const std::string& name) const {
    return Picture(out() / (name + ".png"));
}

} // namespace test
