/*
 * Turns script text into a list of typed commands, or stops at the first bad line and keeps its
 * number and message. Each line loses its comment and is split on whitespace. Its first word is
 * looked up in a table, and one reader checks the other words for count, number syntax and range.
 * That reader reports through strings, where an empty one means success. Commands read before a
 * bad line stay in the list, so a caller has to check ok() before it plays them.
 */
#include "app/Script.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

namespace app {
namespace {

// Game time a script may ask for in one command; longer is surely a typo.
constexpr double kLongestSeconds = 24 * 3600;
// Points this far off the canvas are no touch anyone means; they would not fit a float either.
constexpr double kFarthestPoint = 1e6;

// OutOfRange is kept apart from NotANumber so that a well-formed but huge number gets its own
// message instead of the bare usage text.
enum class Number { Read, NotANumber, OutOfRange };

// A plain decimal: an optional sign, digits with at most one point, at least one digit. Checked by
// hand because a regular expression recurses once per character and a long word overflows the stack.
bool looksDecimal(std::string_view word) {
    // A sign counts only in first place; anywhere else it falls through to the refusal in the
    // loop.
    size_t i = (!word.empty() && (word[0] == '+' || word[0] == '-')) ? 1 : 0;
    bool digit = false, point = false;
    for (; i < word.size(); ++i) {
        if (word[i] >= '0' && word[i] <= '9') digit = true;
        else if (word[i] == '.' && !point) point = true;
        else return false;
    }
    // Words with no digit, such as "", "-" or ".", end here as false, while "5." and "-.5" pass.
    return digit;
}

// The syntax check has to come first: from_chars and strtod also take words such as "1e5", "inf"
// or "nan", which a script may not use. It also guarantees a non-empty word, which the look at
// word[0] relies on.
Number readNumber(const std::string& word, double& out) {
    if (!looksDecimal(word)) return Number::NotANumber;
#if defined(__cpp_lib_to_chars)
    // from_chars reads no leading '+'.
    const char* first = word.data() + (word[0] == '+' ? 1 : 0);
    auto [end, error] = std::from_chars(first, word.data() + word.size(), out);
    // from_chars leaves `out` untouched on a range error, so the error code has to be tested as
    // well as the value.
    if (error == std::errc::result_out_of_range || !std::isfinite(out)) return Number::OutOfRange;
    if (error != std::errc() || end != word.data() + word.size()) return Number::NotANumber;
#else
    // Older C++ libraries (the browser build's) convert only integers; the word is a plain decimal,
    // which strtod reads the same.
    errno = 0;
    // strtod reports a range error only through errno, which is why it is cleared just before the
    // call.
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    if (errno == ERANGE || !std::isfinite(out)) return Number::OutOfRange;
    if (end != word.c_str() + word.size()) return Number::NotANumber;
#endif
    return Number::Read;
}

// The name is later joined to the output folder and an extension. With no slash allowed and ".."
// refused anywhere, the result stays a direct child of that folder. A dot or dash may not come
// first: "a.b-1" passes, ".a" and "-a" do not.
bool plainName(const std::string& name) {
    auto allowed = [](char c, bool first) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
               (!first && (c == '.' || c == '-'));
    };
    if (name.empty() || name.size() > 128 || name.find("..") != std::string::npos) return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (!allowed(name[i], i == 0)) return false;
    return true;
}

// One row for each command word. `usage` is the text quoted back to the script's writer when the
// arguments do not fit.
struct Grammar {
    const char* word;
    ScriptCommand::Kind kind;
    const char* usage;
};

// A new command needs a row here, a case in readArguments() and a case in ScriptRunner::run(). The
// word and the kind may differ, as "key" and Back do.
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
    std::string numberError;
    // Reads exactly `count` numbers into `out`, which must have room for them. A wrong count or a
    // malformed word leaves numberError empty, so failed() gives the plain usage; a range error
    // fills it. A second number of 400 digits after "tap 5" gives "number 2 is out of range
    // (expected 'tap X Y')".
    auto numbers = [&](size_t count, double* out) {
        if (args.size() != count) return false;
        for (size_t i = 0; i < count; ++i) {
            switch (readNumber(args[i], out[i])) {
            case Number::Read: break;
            case Number::NotANumber: return false;
            case Number::OutOfRange:
                numberError = "number " + std::to_string(i + 1) + " is out of range";
                return false;
            }
        }
        return true;
    };
    auto failed = [&] { return numberError.empty() ? usage : numberError + " (" + usage + ")"; };
    auto seconds = [&](double s) -> std::string {
        // Both ends are allowed: 0 and 86400 pass. At 60 frames a second the upper end is
        // 5,184,000 frames.
        if (s < 0 || s > kLongestSeconds)
            return "seconds must be from 0 to " + std::to_string(int(kLongestSeconds));
        return {};
    };
    auto points = [](const double* v, size_t count) -> std::string {
        for (size_t i = 0; i < count; ++i)
            if (std::abs(v[i]) > kFarthestPoint) return "points must be within 1000000 of the canvas";
        return {};
    };
    // Five is the longest argument list, that of drag; a command with more numbers needs a larger
    // array.
    double v[5] = {};
    switch (g.kind) {
    case ScriptCommand::Kind::Wait:
        if (!numbers(1, v)) return failed();
        command.seconds = v[0];
        return seconds(v[0]);
    case ScriptCommand::Kind::Tap:
    case ScriptCommand::Kind::Down:
    case ScriptCommand::Kind::Move:
    case ScriptCommand::Kind::Up:
    case ScriptCommand::Kind::Cancel:
        if (!numbers(2, v)) return failed();
        command.point = {float(v[0]), float(v[1])};
        return points(v, 2);
    case ScriptCommand::Kind::Drag:
        if (!numbers(5, v)) return failed();
        command.point = {float(v[0]), float(v[1])};
        command.end = {float(v[2]), float(v[3])};
        command.seconds = v[4];
        // Only the first four values are coordinates. The fifth is a duration and has its own
        // limit, checked next.
        if (std::string error = points(v, 4); !error.empty()) return error;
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
    // Every kind has a case above, so this is reached only when a new kind gets a table row but no
    // case; its lines are then refused with their usage.
    return usage;
}

} // namespace

// Gives, for example, "demo.txt:3: tap: expected 'tap X Y'".
std::string Script::Error::describe(const std::string& file) const {
    return file + ":" + std::to_string(line) + ": " + message;
}

Script Script::parse(const std::string& text) {
    Script script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counted before any line is skipped, so blank and comment lines keep the numbers in step
        // with an editor's.
        ++number;
        // A '#' cuts the line even in the middle of a word: "shot a#b" is read as "shot a".
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> args;
        std::string word;
        // Splitting on whitespace also drops the '\r' that getline leaves on lines ending in CR
        // LF.
        while (words >> word)
            args.push_back(word);
        if (args.empty()) continue;
        std::string verb = args.front();
        args.erase(args.begin());

        const Grammar* g = nullptr;
        for (const Grammar& candidate : grammar) {
            // The match is exact and case-sensitive, so "Tap" is an unknown command.
            if (verb == candidate.word) g = &candidate;
        }
        if (!g) {
            script.error_ = Error{number, "unknown command '" + verb + "'"};
            return script;
        }
        ScriptCommand command;
        command.kind = g->kind;
        // Kept because a shot or dump can still fail while the script plays, and that message
        // names the line too.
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
    // An empty file inserts nothing and leaves an empty string, which parses to a valid script
    // with no commands.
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
