#pragma once

#include "engine/audio/SoundCall.h"
#include "engine/platform/MessageValue.h"

#include <fstream>
#include <string>

namespace app {

// The --out folder's record of a run, one JSON object a line, written as things happen (so a run
// that stops early still leaves what it did): messages.jsonl, sounds.jsonl, scenes.jsonl,
// alerts.jsonl (message boxes and the grown-ups' gate) and links.jsonl (each page that opens, or
// would open when headless). Without a folder it records nothing.
class AutomationLog {
public:
    AutomationLog() = default;
    // Creates the folder; false (with the reason in `error`) when it cannot, or a file cannot open.
    bool open(const std::string& folder, std::string& error);
    bool isOpen() const { return !folder_.empty(); }
    // The folder with a trailing separator ("" when closed).
    const std::string& folder() const { return folder_; }

    void message(double time, const std::string& method, const engine::MessageArgs& args);
    void sound(double time, const engine::SoundCall& call);
    void scene(double time, const std::string& name, const std::string& transition);
    void alert(double time, const std::string& title, const std::string& text);
    void link(double time, const std::string& url);

private:
    std::string folder_;
    std::ofstream messages_, sounds_, scenes_, alerts_, links_;
};

} // namespace app
