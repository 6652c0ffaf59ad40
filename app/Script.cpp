#include "app/Script.h"

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

namespace app {
namespace {

// Game time a script may ask for in one command; longer is surely a typo.
constexpr double kLongestSeconds = 24 * 3600;

bool readNumber(const std::string& word, double& out) {
    static const std::regex number("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$");
    if (!std::regex_match(word, number)) return false;
    out = std::stod(word);
    return std::isfinite(out);
}

bool plainName(const std::string& name) {
    static const std::regex pattern("^[A-Za-z0-9_][A-Za-z0-9_.-]{0,127}$");
    return std::regex_match(name, pattern) && name.find("..") == std::string::npos;
}

struct Grammar {
    const char* word;
    ScriptCommand::Kind kind;
    const char* usage;
};

const Grammar grammar[] = {
    {"wait", ScriptCommand::Kind::Wait, "wait S"},
    {"tap", ScriptCommand::Kind::Tap, "tap X Y"},
    {"down", ScriptCommand::Kind::Down, "down X Y"},
    {"move", ScriptCommand::Kind::Move, "move X Y"},
    {"up", ScriptCommand::Kind::Up, "up X Y"},
    {"cancel", ScriptCommand::Kind::Cancel, "cancel X Y"},
    {"drag", ScriptCommand::Kind::Drag, "drag X1 Y1 X2 Y2 S"},
    {"key", ScriptCommand::Kind::Back, "key back"},
    {"shot", ScriptCommand::Kind::Shot, "shot NAME"},
    {"dump", ScriptCommand::Kind::Dump, "dump NAME"},
    {"quit", ScriptCommand::Kind::Quit, "quit"},
};

// Fills `command` from the words after the first; an error message when they do not fit.
std::string readArguments(const Grammar& g, const std::vector<std::string>& args, ScriptCommand& command) {
    const std::string usage = std::string("expected '") + g.usage + "'";
    auto numbers = [&](size_t count, double* out) {
        if (args.size() != count) return false;
        for (size_t i = 0; i < count; ++i) {
            if (!readNumber(args[i], out[i])) return false;
        }
        return true;
    };
    auto seconds = [&](double s) -> std::string {
        if (s < 0 || s > kLongestSeconds)
            return "seconds must be from 0 to " + std::to_string(int(kLongestSeconds));
        return {};
    };
    double v[5] = {};
    switch (g.kind) {
    case ScriptCommand::Kind::Wait:
        if (!numbers(1, v)) return usage;
        command.seconds = v[0];
        return seconds(v[0]);
    case ScriptCommand::Kind::Tap:
    case ScriptCommand::Kind::Down:
    case ScriptCommand::Kind::Move:
    case ScriptCommand::Kind::Up:
    case ScriptCommand::Kind::Cancel:
        if (!numbers(2, v)) return usage;
        command.point = {float(v[0]), float(v[1])};
        return {};
    case ScriptCommand::Kind::Drag:
        if (!numbers(5, v)) return usage;
        command.point = {float(v[0]), float(v[1])};
        command.end = {float(v[2]), float(v[3])};
        command.seconds = v[4];
        return seconds(v[4]);
    case ScriptCommand::Kind::Back:
        if (args.size() != 1 || args[0] != "back") return usage + " (back is the only key)";
        return {};
    case ScriptCommand::Kind::Shot:
    case ScriptCommand::Kind::Dump:
        if (args.size() != 1) return usage;
        if (!plainName(args[0])) return "'" + args[0] + "' is not a plain file name (letters, digits, _ . -)";
        command.name = args[0];
        return {};
    case ScriptCommand::Kind::Quit:
        if (!args.empty()) return usage;
        return {};
    }
    return usage;
}

} // namespace

std::string Script::Error::describe(const std::string& file) const {
    return file + ":" + std::to_string(line) + ": " + message;
}

Script Script::parse(const std::string& text) {
    Script script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> args;
        std::string word;
        while (words >> word)
            args.push_back(word);
        if (args.empty()) continue;
        std::string verb = args.front();
        args.erase(args.begin());

        const Grammar* g = nullptr;
        for (const Grammar& candidate : grammar) {
            if (verb == candidate.word) g = &candidate;
        }
        if (!g) {
            script.error_ = Error{number, "unknown command '" + verb + "'"};
            return script;
        }
        ScriptCommand command;
        command.kind = g->kind;
        command.line = number;
        if (std::string message = readArguments(*g, args, command); !message.empty()) {
            script.error_ = Error{number, verb + ": " + message};
            return script;
        }
        script.commands_.push_back(std::move(command));
    }
    return script;
}

Script Script::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Script script;
        script.error_ = Error{0, "cannot read the script"};
        return script;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str());
}

bool Script::writesFiles() const {
    for (const ScriptCommand& c : commands_) {
        if (c.kind == ScriptCommand::Kind::Shot || c.kind == ScriptCommand::Kind::Dump) return true;
    }
    return false;
}

} // namespace app
