#pragma once

#include "app/AppOptions.h"

#include <string>
#include <vector>

namespace app {

// Reads the program's options:
//   coral-parlour [--headless] [--size WxH] [--fullscreen] [--data-dir DIR] [--resources DIR]
//                 [--script FILE] [--out DIR] [--seed N] [--scene NAME] [--monkey S] [--help] [--version]
class CommandLine {
public:
    struct Result {
        AppOptions options;
        // Set when the program should stop at once: --help, --version or a bad option. `output`
        // is what to print (to standard output for help and version, to standard error otherwise).
        bool exit = false;
        int exitCode = 0;
        std::string output;
    };

    static Result parse(const std::vector<std::string>& arguments);
    static Result parse(int argc, const char* const* argv);
    static std::string version();
};

} // namespace app
