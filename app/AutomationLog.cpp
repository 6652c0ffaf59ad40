/*
 * Appends each event of a run, as one JSON object, to the file for its kind. open() prepares the
 * files; the event methods then build a record and hand it to writeLine(), which drops it while
 * its file is closed, so callers need no check of their own.
 */
#include "app/AutomationLog.h"

#include "app/JsonRecords.h"

#include <filesystem>

namespace app {
namespace {

void writeLine(std::ofstream& file, const nlohmann::ordered_json& record) {
    if (!file.is_open()) return;
    file << record.dump() << '\n';
    // Without the flush, lines still in the stream's buffer would be lost if the process were
    // killed.
    file.flush();
}

} // namespace

bool AutomationLog::open(const std::string& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The folder itself is the test, so one that already exists passes. An empty name fails here,
    // which is why folder.back() below has a character to read.
    if (!std::filesystem::is_directory(folder, ec)) {
        error = "cannot make the output folder " + folder;
        return false;
    }
    std::string dir = folder.back() == '/' ? folder : folder + "/";
    struct {
        std::ofstream* file;
        const char* name;
    } files[] = {{&messages_, "messages.jsonl"},
                 {&sounds_, "sounds.jsonl"},
                 {&scenes_, "scenes.jsonl"},
                 {&alerts_, "alerts.jsonl"},
                 {&links_, "links.jsonl"}};
    for (auto& f : files) {
        f.file->open(dir + f.name, std::ios::out | std::ios::trunc);
        if (!f.file->is_open()) {
            error = "cannot write " + dir + f.name;
            return false;
        }
    }
    // Set last, so isOpen() stays false when a first open() fails part-way.
    folder_ = dir;
    return true;
}

void AutomationLog::message(double time, const std::string& method, const engine::MessageArgs& args) {
    writeLine(messages_, messageRecord(time, method, args));
}

void AutomationLog::sound(double time, const engine::SoundCall& call) {
    writeLine(sounds_, soundRecord(time, call));
}

void AutomationLog::scene(double time, const std::string& name, const std::string& transition) {
    writeLine(scenes_, sceneRecord(time, name, transition));
}

void AutomationLog::alert(double time, const std::string& title, const std::string& text) {
    writeLine(alerts_, alertRecord(time, title, text));
}

void AutomationLog::link(double time, const std::string& url) {
    writeLine(links_, linkRecord(time, url));
}

} // namespace app
