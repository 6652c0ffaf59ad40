/*
 * Parses the command line, runs the app and returns its exit code. The clock is read first, so the
 * start time passed on includes the parsing.
 */
#include "app/CommandLine.h"
#include "app/DesktopApp.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    app::CommandLine::Result parsed = app::CommandLine::parse(argc, argv);
    if (parsed.exit) {
        std::fputs(parsed.output.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    int code = 1;
    try {
        code = app::DesktopApp::run(parsed.options, started);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "coral-parlour: stopped by an error: %s\n", e.what());
        code = 1;
    }
    // Exceptions caught above also lead here, so SDL is shut down after a failed run too.
    SDL_Quit();
    return code;
}
