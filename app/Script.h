#pragma once

#include "engine/core/Vec2.h"

#include <optional>
#include <string>
#include <vector>

namespace app {

// One line of an automation script. Points are design points of the 640 by 960 canvas.
struct ScriptCommand {
    enum class Kind { Wait, Tap, Down, Move, Up, Cancel, Drag, Back, Shot, Dump, Quit };
    Kind kind = Kind::Wait;
    int line = 0;
    engine::Vec2 point; // tap, down, move, up, cancel; the drag's start
    engine::Vec2 end;   // the drag's end
    double seconds = 0; // wait, drag
    std::string name;   // shot, dump: a plain file name without extension
};

// A parsed script: one command a line, `#` starts a comment, blank lines are skipped.
class Script {
public:
    struct Error {
        int line = 0;
        std::string message;
        // "script.txt:3: tap wants X Y"
        std::string describe(const std::string& file) const;
    };

    // The commands, or the first bad line.
    static Script parse(const std::string& text);
    static Script load(const std::string& path);

    bool ok() const { return !error_; }
    const std::optional<Error>& error() const { return error_; }
    const std::vector<ScriptCommand>& commands() const { return commands_; }
    // True when any command writes a file into the output folder.
    bool writesFiles() const;

private:
    std::vector<ScriptCommand> commands_;
    std::optional<Error> error_;
};

} // namespace app
